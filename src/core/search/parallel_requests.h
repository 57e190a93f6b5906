#pragma once
/// \file
/// The requests of a parallel search as the "Parallel Search" dialog collects them: one section
/// per language taking part, each with its request, its summaries and the checks of OK.

#include "settings/search_rec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {

/// The fewest sections of a parallel search: the searched language and one more.
constexpr int kMinParallelSections = 2;
inline constexpr const char* kLanguageMustDiffer = "This language must be different.";
inline constexpr const char* kEmptySearchTerm = "Empty search term.";
/// The pattern summary of a section without terms.
inline constexpr const char* kNoPatternSummary = "N/A";
/// The parameter summary of a section without terms.
inline constexpr const char* kNoParameterSummary = "Search parameters N/A";

/// The section counts the dialog offers: 2 up to the session's languages.
std::vector<int> ParallelSectionCounts(int languagesCount);

/// The fresh request of section `section`: for the language at the same position.
SearchRec SectionRequest(int section);
/// A section's language changed: its pattern no longer applies and goes.
void SetSectionLanguage(SearchRec& request, int language);

/// The terms joined by " / ", or "N/A" without terms.
std::string PatternSummary(const SearchRec& request);
/// "Syntax: %s, Ignore Case: %s, Freq of Hits: %d", or "Search parameters N/A" without terms.
std::string ParameterSummary(const SearchRec& request);

/// Which control of a section a refusal points at.
enum class SectionPlace : std::uint8_t { Language, Pattern };

/// Why the requests were refused, and where the focus goes.
struct ParallelFault {
    int Section = 0;
    SectionPlace Place = SectionPlace::Language;
    std::string Message;
};

/// The checks of OK, in order: no language is taken by a later section ("This language must be
/// different.", at the later section's language), then every section has a term ("Empty
/// search term.", at its pattern). Nothing when the requests can run.
std::optional<ParallelFault> CheckParallelRequests(const std::vector<SearchRec>& requests);

/// The languages a parallel result shows: every language up to the highest requested.
int ParallelLanguageCount(const std::vector<SearchRec>& requests);

} // namespace tavrinel
