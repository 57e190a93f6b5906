/*
 * Keeps the named heading definitions of a ConcordConfig and copies a chosen one into a search
 * request. Names compare without case through the config's LowerCaseMap. Entries are trimmed of
 * spaces before their completeness is checked, duplicate names are looked for, or they are stored.
 * ApplyRestrictions clears the heading and context restrictions from the request, then sets the
 * ones the choice asks for. It records the heading's name as LastHeading, which PreselectedHeading
 * later looks up.
 */
#include "search/heading_definitions.h"

#include "base/text_utils.h"

#include <algorithm>

namespace tavrinel {

int FindHeading(const ConcordConfig& config, const std::string& name) {
    // The cast keeps bytes above 127 from indexing the map with a negative value.
    auto fold = [&config](char c) { return config.LowerCaseMap[static_cast<unsigned char>(c)]; };
    auto sameName = [&](const auto& definition) {
        // Names of different lengths never match; "Part" equals "PART" only if the map folds both
        // cases to the same letter.
        return std::ranges::equal(definition.first, name,
                                  [&](char a, char b) { return fold(a) == fold(b); });
    };
    // The first matching definition wins; -1 when there is none.
    auto found = std::ranges::find_if(config.HeadingDefinitions, sameName);
    return found == config.HeadingDefinitions.end()
               ? -1
               : static_cast<int>(found - config.HeadingDefinitions.begin());
}

HeadingEntry TrimmedHeading(const HeadingEntry& entry) {
    const HeadRecord& m = entry.Markers;
    return {TrimSpaces(entry.Name),
            {TrimSpaces(m.HeadStart), TrimSpaces(m.HeadStop), TrimSpaces(m.TextStart),
             TrimSpaces(m.TextStop)}};
}

bool HeadingEntryComplete(const HeadingEntry& entry) {
    HeadingEntry trimmed = TrimmedHeading(entry);
    // A name made only of spaces counts as missing.
    return !trimmed.Name.empty() && trimmed.Markers.IsComplete();
}

std::optional<std::string> HeadingNameProblem(const ConcordConfig& config,
                                              const HeadingEntry& entry, int editedIndex) {
    std::string name = TrimSpaces(entry.Name);
    int found = FindHeading(config, name);
    // An entry that keeps its own name is not a duplicate. For example, editing index 2 named
    // "Chapter" into "chapter " finds index 2 and passes; a new entry (index -1) fails on any
    // match.
    if (found < 0 || found == editedIndex)
        return std::nullopt;
    return "Heading with name \"" + name + "\" already exists.";
}

void StoreHeading(ConcordConfig& config, const HeadingEntry& entry, int editedIndex) {
    HeadingEntry trimmed = TrimmedHeading(entry);
    // A negative index appends; any other index must name an existing definition, which is
    // replaced in place.
    if (editedIndex < 0)
        config.HeadingDefinitions.emplace_back(trimmed.Name, trimmed.Markers);
    else
        config.HeadingDefinitions[editedIndex] = {trimmed.Name, trimmed.Markers};
}

std::string RemoveHeadingQuestion(const std::string& name) {
    return "Remove \"" + name + "\"?";
}

void ClearRestrictions(SearchRec& request) {
    // Only the heading and context bits are cleared; the other option bits stay.
    request.SearchOptions &=
        static_cast<std::uint8_t>(~(SearchOption::Heading | SearchOption::Context));
    request.HeadingPattern.clear();
    request.HeadStart.clear();
    request.HeadStop.clear();
    request.TextStart.clear();
    request.TextStop.clear();
    request.LeftContext.clear();
    request.RightContext.clear();
}

void ApplyRestrictions(ConcordConfig& config, SearchRec& request, const RestrictionChoice& choice) {
    // The heading applies only when it is chosen and its index is in range; otherwise the request
    // ends up with no heading restriction.
    bool heading = choice.Heading && choice.Definition >= 0 &&
                   choice.Definition < static_cast<int>(config.HeadingDefinitions.size());
    // Clearing first keeps strings from an earlier request from surviving a restriction that is
    // switched off.
    ClearRestrictions(request);
    if (heading) {
        const auto& [name, markers] = config.HeadingDefinitions[choice.Definition];
        request.SearchOptions |= SearchOption::Heading;
        request.HeadingPattern = TrimSpaces(choice.HeadingPattern);
        request.HeadStart = markers.HeadStart;
        request.HeadStop = markers.HeadStop;
        request.TextStart = markers.TextStart;
        request.TextStop = markers.TextStop;
        // LastHeading changes only when a heading is applied.
        config.LastHeading = name;
    }
    if (choice.Context) {
        request.SearchOptions |= SearchOption::Context;
        request.LeftContext = TrimSpaces(choice.Left);
        request.RightContext = TrimSpaces(choice.Right);
    }
}

int PreselectedHeading(const ConcordConfig& config) {
    if (config.HeadingDefinitions.empty())
        return -1;
    // An unknown LastHeading falls back to the first definition; -1 only when there are none.
    return std::max(0, FindHeading(config, config.LastHeading));
}

} // namespace tavrinel
