/*
 * Turns a SearchRec into the texts a results window shows: the syntax name, the terms joined for
 * display and a one-line summary.
 */
#include "settings/search_rec.h"

namespace tavrinel {

const char* SyntaxName(std::uint8_t syntax) {
    switch (syntax) {
    case synRegex:
        return "Regex";
    case synTag:
        return "Tag";
    // Any value other than synRegex and synTag reads as Text.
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
    // Ignore Case is ON when soCaseSensitive is clear: synRegex, no options and one hit give
    // "Syntax: Regex, Ignore Case: ON, Freq of Hits: 1".
    return std::string("Syntax: ") + SyntaxName(request.Syntax) +
           ", Ignore Case: " + OnOff(!request.Has(soCaseSensitive)) +
           ", Freq of Hits: " + std::to_string(request.FrequencyOfHits);
}

} // namespace tavrinel
