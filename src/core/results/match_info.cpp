/*
 * Gathers the match information for one concordance item. It builds a one-line rendering without
 * tags to cut out the hit's text, then adds the file name, the absolute line, page and relative
 * line, and each watched tag's value at the hit. MatchInfoRows flattens the result into labelled
 * rows.
 */
#include "results/match_info.h"

#include "results/concord_item.h"
#include "results/concord_strings.h"
#include "scan/scanner.h"
#include "session/session.h"

namespace tavrinel {
namespace {

std::string NumberOrNA(std::int32_t number, bool shown) {
    // A negative number, or a figure the settings hide, reads as kNoTagValue.
    return shown && number >= 0 ? std::to_string(number) : std::string(kNoTagValue);
}

} // namespace

MatchInfo MatchInfoOf(const Session& session, ConcordItem& item) {
    const ConcordConfig& language = session.Language(item.LangIndex);
    LineOptions options;
    options.ContextType = ContextKind::Lines;
    options.ContextSize = 1;
    // Suppressing both kinds of tag but not words leaves only the words, so the hit's text carries
    // no tags.
    options.Admitted = AdmittedUnless(true, true, false);
    const std::string line = item.BuildLine(language, session.CommonConfig, options);
    MatchInfo info;
    // If several runs are hits, the last one's text is kept.
    for (const FormatInfo& run : item.Format)
        if (run.Hit) {
            const RunBytes bytes = BytesOfRun(run, line.size());
            info.Match = line.substr(bytes.First, bytes.Count);
        }
    if (info.Match.empty())
        info.Match = kNoTagValue;
    const bool hasFile = item.FileIndex >= 0 && item.FileIndex < language.FileCount();
    if (hasFile)
        info.File = language.Files[static_cast<std::size_t>(item.FileIndex)].Entry.Name;
    const LinePage where = LinePageInfo(session, item.LangIndex, item.FileIndex, item.HitStart);
    const CommonConcordConfig& common = session.CommonConfig;
    info.AbsoluteLine = NumberOrNA(where.Line, true);
    info.Page = NumberOrNA(where.Page, common.ShowPages);
    info.Line = NumberOrNA(where.RelativeLine, common.ShowPages && common.RelativeLines);
    for (std::size_t t = 0; t < session.WatchedTags.size(); ++t)
        info.Tags.emplace_back(session.WatchedTags[t].Name,
                               t < where.TagValues.size() ? where.TagValues[t] : kNoTagValue);
    return info;
}

std::vector<std::pair<std::string, std::string>> MatchInfoRows(const MatchInfo& info) {
    std::vector<std::pair<std::string, std::string>> rows = {
        {"Match", info.Match}, {"File", info.File}, {"Absolute Line", info.AbsoluteLine},
        {"Page", info.Page},   {"Line", info.Line}, {"Segment", info.Segment}};
    // Tag rows follow the six fixed rows in the order of WatchedTags. Segment is never filled
    // here, so its row is empty.
    rows.insert(rows.end(), info.Tags.begin(), info.Tags.end());
    return rows;
}

} // namespace tavrinel
