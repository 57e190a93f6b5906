#pragma once
/// \file
/// The match information of a concordance line ("Info"): the hit's text without tags, where it
/// lies in its file, and the tracked tags' values there.

#include <string>
#include <utility>
#include <vector>

namespace tavrinel {

class ConcordItem;
class Session;

struct MatchInfo {
    /// The hit as the corpus shows it without tags; "N/A" when nothing is left.
    std::string Match;
    std::string File;
    std::string AbsoluteLine;
    /// "N/A" unless the settings show pages.
    std::string Page;
    /// The line within the page; "N/A" unless the settings show pages and relative lines.
    std::string Line;
    /// Shown empty.
    std::string Segment;
    /// Name and value of every tracked tag at the hit.
    std::vector<std::pair<std::string, std::string>> Tags;
};

/// The match information of an item with a key word.
MatchInfo MatchInfoOf(const Session& session, ConcordItem& item);

/// The rows as the CLI prints them: "Match", "File", "Absolute Line", "Page", "Line",
/// "Segment", then one per tracked tag.
std::vector<std::pair<std::string, std::string>> MatchInfoRows(const MatchInfo& info);

} // namespace tavrinel
