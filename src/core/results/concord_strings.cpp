#include "results/concord_strings.h"

#include "platform/error.h"
#include "session/session.h"
#include "settings/languages.h"

#include <algorithm>
#include <new>

namespace tavrinel {
namespace {

/// The line, or "<out of memory>" when rendering it ran out of memory.
template <class Render> std::string Guarded(Render render) {
    try {
        return render();
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryLine;
    }
}

} // namespace

RunBytes BytesOfRun(const FormatInfo& run, std::size_t lineSize) {
    std::size_t first = std::min(lineSize, static_cast<std::size_t>(std::max(run.Start - 1, 0)));
    std::size_t count =
        std::min(lineSize - first, static_cast<std::size_t>(std::max(run.Length, 0)));
    return {first, count};
}

std::string ConcordStrings::KeyWordLine(int index) const {
    std::string line = items_.RenderLine(index);
    for (const FormatInfo& run : items_.Item(index).Format) {
        bool collocate = !run.Hit && !IsSecondaryHitRun(run);
        if ((run.Hit && items_.ConcealHits) || (collocate && items_.ConcealCollocates)) {
            RunBytes bytes = BytesOfRun(run, line.size());
            line.replace(bytes.First, bytes.Count, bytes.Count, '-');
        }
    }
    return line;
}

std::string ConcordStrings::Get(int index) const {
    return Guarded([&] { return KeyWordLine(index); });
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

std::string ParallelConcordStrings::Get(int index) const {
    return Guarded([&] {
        const ConcordItem& item = items_.Item(index);
        if (item.HasKeyWord())
            return KeyWordLine(index);
        return item.HasSegment() ? items_.RenderLine(index) : std::string(kNoSegmentLine);
    });
}

} // namespace tavrinel
