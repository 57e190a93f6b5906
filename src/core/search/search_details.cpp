/*
 * Turns a prepared request into the name/value rows of the details panel. Four rows are always
 * present, and each further group of rows is appended only when its option bit is set, in a fixed
 * order.
 */
#include "search/search_details.h"

#include "settings/search_rec.h"

#include <string>

namespace tavrinel {

std::vector<DetailRow> SearchDetails(const SearchRec& request, bool sentenceMode) {
    // The ignore-case row shows the inverse of the case-sensitive bit.
    std::vector<DetailRow> rows{
        {"Search:", SyntaxName(request.Syntax)},
        {"Ignore case:", OnOff(!request.Has(soCaseSensitive))},
        {"Sent. mode:", OnOff(sentenceMode)},
        {"Freq. of hits:", std::to_string(request.FrequencyOfHits)},
    };
    // One option covers both strings, so both rows appear or neither does. Each value is shown as
    // stored, empty or not.
    if (request.Has(soSkipEqual)) {
        rows.emplace_back("Skipping characters:", request.SkipChars);
        rows.emplace_back("Equal characters:", request.SearchEqualChars);
    }
    if (request.Has(soHeading)) {
        rows.emplace_back("Heading start:", request.HeadStart);
        rows.emplace_back("Heading stop:", request.HeadStop);
        rows.emplace_back("Heading match:", request.HeadingPattern);
        rows.emplace_back("Text start:", request.TextStart);
        rows.emplace_back("Text stop:", request.TextStop);
    }
    if (request.Has(soContext)) {
        rows.emplace_back("Left context:", request.LeftContext);
        rows.emplace_back("Right context:", request.RightContext);
    }
    return rows;
}

} // namespace tavrinel
