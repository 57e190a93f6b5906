/*
 * Supplies the text-lines view with one language's lines, rendering each from its item only when
 * asked for. After rendering, key-word and collocate runs are overwritten with dashes when the
 * item list asks for them to be concealed. Rendering runs inside a guard that turns running out of
 * memory into a placeholder line. The parallel variant renders key-word items the same way, shows
 * an aligned segment as it stands, and uses a fixed placeholder for an item with neither.
 */
#include "results/concord_strings.h"

#include "platform/error.h"
#include "session/session.h"
#include "settings/languages.h"

#include <algorithm>
#include <new>

namespace tavrinel {
namespace {

/// Renders the line into `line`, or "<out of memory>" when rendering it ran out of memory.
template <class Render> void Guarded(std::string& line, Render render) {
    try {
        render();
    } catch (const std::bad_alloc&) {
        line = kOutOfMemoryLine;
    }
}

} // namespace

RunBytes BytesOfRun(const FormatInfo& run, std::size_t lineSize) {
    // Run columns are 1-based, so column 1 is byte 0. Both ends are clamped to the line: Start 8
    // and Length 10 on a 12-byte line give first 7 and count 5.
    std::size_t first = std::min(lineSize, static_cast<std::size_t>(std::max(run.Start - 1, 0)));
    std::size_t count =
        std::min(lineSize - first, static_cast<std::size_t>(std::max(run.Length, 0)));
    return {first, count};
}

void ConcordStrings::KeyWordLine(int index, std::string& line) const {
    items_.RenderLine(index, line);
    for (const FormatInfo& run : items_.Item(index).Format) {
        // Any run that is neither the hit nor a navy secondary-hit run counts as a collocate.
        bool collocate = !run.Hit && !IsSecondaryHitRun(run);
        if ((run.Hit && items_.ConcealHits) || (collocate && items_.ConcealCollocates)) {
            RunBytes bytes = BytesOfRun(run, line.size());
            // Each covered byte is replaced by one dash, so the line keeps its length and the
            // later runs' columns still match.
            line.replace(bytes.First, bytes.Count, bytes.Count, '-');
        }
    }
}

std::string ConcordStrings::Get(int index) const {
    std::string line;
    Render(index, line);
    return line;
}

void ConcordStrings::Render(int index, std::string& line) const {
    Guarded(line, [&] { KeyWordLine(index, line); });
}

const CodePage& ConcordStrings::TextCodePage() const {
    return LanguageCodePageTable(items_.session().Language(items_.LangIndex).Language);
}

void ConcordStrings::Clear() {
    throw Error(kConcordStringsClear);
}

void ConcordStrings::Insert(int, const std::string&) {
    throw Error(kConcordStringsInsert);
}

void ParallelConcordStrings::Render(int index, std::string& line) const {
    Guarded(line, [&] {
        const ConcordItem& item = items_.Item(index);
        if (item.HasKeyWord())
            KeyWordLine(index, line);
        else if (item.HasSegment())
            items_.RenderLine(index, line);
        else
            line = kNoSegmentLine;
    });
}

} // namespace tavrinel
