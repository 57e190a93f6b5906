#pragma once
/// \file
/// The named heading definitions of a language as the heading dialogs edit them, and the
/// heading and context restriction that the "Headings/Contexts Search" dialog puts on a request.

#include "session/concord_config.h"
#include "settings/search_rec.h"

#include <optional>
#include <string>

namespace tavrinel {

/// The index of the definition called `name` (compared without regard to case through the
/// language's case table), or -1.
int FindHeading(const ConcordConfig& config, const std::string& name);

/// What the heading editor holds: the name and the four markers, as typed.
struct HeadingEntry {
    std::string Name;
    HeadRecord Markers;
};

/// The entry with every box trimmed of spaces at both ends.
HeadingEntry TrimmedHeading(const HeadingEntry& entry);
/// OK is possible only while all five boxes hold something besides spaces.
bool HeadingEntryComplete(const HeadingEntry& entry);
/// "Heading with name \"%s\" already exists." when a definition other than `editedIndex`
/// (-1 for a new one) has the trimmed name.
std::optional<std::string> HeadingNameProblem(const ConcordConfig& config,
                                              const HeadingEntry& entry, int editedIndex);
/// Appends the trimmed definition (`editedIndex` -1) or replaces the name and markers of
/// definition `editedIndex` in place.
void StoreHeading(ConcordConfig& config, const HeadingEntry& entry, int editedIndex);
/// "Remove \"%s\"?".
std::string RemoveHeadingQuestion(const std::string& name);

/// The choices of the "Headings/Contexts Search" dialog.
struct RestrictionChoice {
    bool Heading = false;
    std::string HeadingPattern;
    /// The selected heading definition; -1 when there is none.
    int Definition = -1;
    bool Context = false;
    std::string Left, Right;
};

/// Removes the heading and context restriction of a request: both bits, the heading pattern,
/// the four markers and both context patterns.
void ClearRestrictions(SearchRec& request);

/// The dialog's close: with heading search, the heading bit, the trimmed pattern and the
/// markers of the chosen definition (whose name becomes `LastHeading`); without it, none of
/// them. Likewise the context bit with the trimmed left and right patterns. Heading search
/// without a definition to take the markers from is not kept.
void ApplyRestrictions(ConcordConfig& config, SearchRec& request, const RestrictionChoice& choice);

/// The index of the definition the dialog preselects: the one named `LastHeading`, else the
/// first; -1 when there is none.
int PreselectedHeading(const ConcordConfig& config);

} // namespace tavrinel
