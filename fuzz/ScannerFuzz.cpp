// Random bytes as a corpus file, scanned with every index and the frequency list built. The
// first byte picks the text format and sentence rules, so every branch of the pass is reached.

#include "platform/scripted_ui.h"
#include "scan/scanner.h"
#include "session/session.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tavrinel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static ScriptedUi ui;
    static Session session(ui, Folders{"/tmp/", "/tmp/", "/tmp/"});
    std::uint8_t pick = data[0];
    ConcordConfig& c = session.Language(0);
    c.ParagraphFormat = pick & 3;
    c.SentenceFormat = (pick >> 2) & 1;
    c.SmartAbbrDetect = (pick >> 3) & 1;
    c.includeTrailingQuotes = (pick >> 4) & 1;
    c.HeadingFormat = (pick >> 5) & 1 ? hfPattern : hfMarkers;
    c.HPattern = "%d.";
    c.SentExceptions = {"etc", "dr"};
    session.CommonConfig.AlignFormat = static_cast<std::uint8_t>((pick >> 6) & 3);
    session.CommonConfig.PageSeparator = "pb";
    session.CommonConfig.TagStop = (pick & 0x80) && (pick & 1) ? '#' : '>';

    MemorySynchroStream stream(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    IntegerList lines, pages;
    TagsCollection tags;
    AlignIndex sections, paragraphs, sentences;
    FreqList freq;
    std::int32_t words = 0;
    ScanFile(session, 0, stream, "fuzz",
             {&lines, &pages, &tags, &sections, &paragraphs, &sentences, &freq}, words);
    for (const AlignIndex* spans : {&sections, &paragraphs, &sentences})
        for (std::int32_t i = 0; i < spans->Count(); ++i) {
            AlignRec r = spans->GetItem(i);
            if (r.StartPos >= r.EndPos || r.EndPos > stream.Size() ||
                r.Length > r.EndPos - r.StartPos)
                __builtin_trap();
        }
    return 0;
}
