// The alignment from marks on arbitrary corpus bytes. The first byte chooses the format (new
// lines, delimiter tags, start/stop tags), the identifier attribute and the tag stop
// character; the rest is split into a pivot and an other text. Every aligned item must lie in
// its file (an empty item may end one byte before it starts).

#include "align/marks_align.h"
#include "corpus/file_synchro_stream.h"
#include "corpus/tags_collection.h"
#include "settings/common_config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tavrinel;

namespace {

/// The indexes the scanner would build, approximately: line starts, and a tag named up to the
/// next blank or ">" at every "<".
struct Indexes {
    IntegerList Lines;
    TagsCollection Tags;
    explicit Indexes(const std::string& text) {
        Lines.Add(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n')
                Lines.Add(static_cast<std::int32_t>(i + 1));
            if (text[i] == '<') {
                std::size_t end = text.find_first_of(" \t\r\n>", i + 1);
                end = end == std::string::npos ? text.size() : end;
                Tags.AddPosition(text.substr(i + 1, end - i - 1), static_cast<std::int32_t>(i));
            }
        }
    }
};

void CheckInside(const AlignIndex& index, std::int32_t size) {
    for (std::int32_t k = 0; k < index.Count(); ++k) {
        AlignRec r = index.GetItem(k);
        if (r.StartPos < 0 || r.StartPos > size || r.EndPos < -1 || r.EndPos > size)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::uint8_t selector = data[0];
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t half = bytes.size() / 2;
    std::string texts[2] = {bytes.substr(0, half), bytes.substr(half)};

    CommonConcordConfig common;
    common.AlignFormat = static_cast<AlignFormatKind>(1 + selector % 3);
    common.AlignAttrib = (selector & 4) ? "id" : "";
    common.TagStop = (selector & 8) ? '#' : '>';
    common.AlignDelimiter = common.AlignStart = "s";
    common.AlignStop = "/s";

    MemorySynchroStream pivotStream(texts[0]), otherStream(texts[1]);
    Indexes pivotIndexes(texts[0]), otherIndexes(texts[1]);
    auto pair = AlignMarkedFiles(common, {pivotStream, &pivotIndexes.Lines, &pivotIndexes.Tags},
                                 {otherStream, &otherIndexes.Lines, &otherIndexes.Tags});
    if (!pair)
        std::abort();
    CheckInside(*pair->PivotIndex, pivotStream.Size());
    CheckInside(*pair->OtherIndex, otherStream.Size());
    if (common.AlignAttrib.empty() && pair->PivotIndex->Count() != pair->OtherIndex->Count())
        std::abort();
    return 0;
}
