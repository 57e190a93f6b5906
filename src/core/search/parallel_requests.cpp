/*
 * Works out a parallel search's sections without a window: the section counts offered, each
 * section's fresh request and summaries, the OK checks and how many languages the result shows.
 */
#include "search/parallel_requests.h"

#include <algorithm>

namespace tavrinel {

std::vector<int> ParallelSectionCounts(int languagesCount) {
    std::vector<int> counts;
    // Empty when languagesCount is below 2; with 4 languages the counts are 2, 3 and 4.
    for (int count = kMinParallelSections; count <= languagesCount; ++count)
        counts.push_back(count);
    return counts;
}

SearchRec SectionRequest(int section) {
    SearchRec request;
    request.LanguageIndex = section;
    return request;
}

void SetSectionLanguage(SearchRec& request, int language) {
    request.LanguageIndex = language;
    request.Terms.clear();
    request.Patterns.clear();
}

std::string PatternSummary(const SearchRec& request) {
    return request.Terms.empty() ? kNoPatternSummary : TermsDisplay(request);
}

std::string ParameterSummary(const SearchRec& request) {
    return request.Terms.empty() ? kNoParameterSummary : SearchDescription(request);
}

std::optional<ParallelFault> CheckParallelRequests(const std::vector<SearchRec>& requests) {
    const int count = static_cast<int>(requests.size());
    // Languages are compared before terms are looked at, so a repeated language is reported first,
    // at the later section, even when a term is also empty.
    for (int i = 0; i < count; ++i)
        for (int later = i + 1; later < count; ++later)
            if (requests[i].LanguageIndex == requests[later].LanguageIndex)
                return ParallelFault{later, SectionPlace::Language, kLanguageMustDiffer};
    for (int i = 0; i < count; ++i)
        if (requests[i].Terms.empty())
            return ParallelFault{i, SectionPlace::Pattern, kEmptySearchTerm};
    return std::nullopt;
}

int ParallelLanguageCount(const std::vector<SearchRec>& requests) {
    int highest = 0;
    for (const SearchRec& request : requests)
        highest = std::max(highest, request.LanguageIndex);
    // One past the highest index, so requests for languages 0 and 3 give 4, counting languages
    // that no section asked for.
    return highest + 1;
}

} // namespace tavrinel
