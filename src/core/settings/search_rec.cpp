#include "settings/search_rec.h"

namespace tavrinel {

const char* SyntaxName(SearchSyntax syntax) {
    switch (syntax) {
    case SearchSyntax::Regex:
        return "Regex";
    case SearchSyntax::Tag:
        return "Tag";
    default:
        return "Text";
    }
}

const char* OnOff(bool value) {
    return value ? "ON" : "OFF";
}

std::string TermsDisplay(const SearchRec& request) {
    std::string out;
    for (const auto& term : request.Terms) {
        if (!out.empty())
            out += " / ";
        out += term;
    }
    return out;
}

std::string SearchDescription(const SearchRec& request) {
    return std::string("Syntax: ") + SyntaxName(request.Syntax) +
           ", Ignore Case: " + OnOff(!request.Has(SearchOption::CaseSensitive)) +
           ", Freq of Hits: " + std::to_string(request.FrequencyOfHits);
}

} // namespace tavrinel
