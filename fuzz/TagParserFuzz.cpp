// The tag parser and the reader's classifier on arbitrary bytes. The first byte chooses the tag
// stop character and the word-tag mode, so every branch of the classifier is reached.

#include "corpus/buf_stream.h"
#include "corpus/file_synchro_stream.h"
#include "corpus/tag.h"
#include "settings/common_config.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tavrinel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::uint8_t selector = data[0];
    char stop = (selector & 1) ? '#' : '>';

    Tag tag('<', text, stop);
    (void)tag.AttributeValue("id");

    CommonConcordConfig common;
    common.TagStop = stop;
    common.WordTag = static_cast<std::uint8_t>((selector >> 1) % 3);
    common.wTagStarts = {"<w", "<w >", "["};
    common.wTagStop = (selector & 8) ? '#' : '>';
    MemorySynchroStream source(text);
    BufStream reader(source);
    reader.Configure(common, ".,;:<>");
    while (reader.ReadClassified().Type != ctNone) {
    }
    std::int32_t end = static_cast<std::int32_t>(text.size());
    reader.ClassifyRange(0, end);
    reader.Seek(end);
    while (!reader.PrevWord().empty()) {
    }
    reader.Seek(0);
    (void)reader.FindRange("<", ">", "w", true, false, true);
    return 0;
}
