#pragma once
/// \file
/// One search request as the query dialogs hand it to a results window.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

enum SearchSyntax : std::uint8_t { synText = 0, synRegex = 1, synTag = 2 };

/// Bits of `SearchRec::SearchOptions`.
enum SearchOption : std::uint8_t {
    soContext = 1 << 0,
    soHeading = 1 << 1,
    soSkipEqual = 1 << 2,
    soAppend = 1 << 3,
    soCaseSensitive = 1 << 4,
    soSentenceMode = 1 << 5,
};

/// A plain value: copying it is the request's `Assign`.
struct SearchRec {
    std::int32_t LanguageIndex = 0;
    std::uint8_t Syntax = synText;
    std::uint8_t SearchOptions = 0;
    std::vector<std::string> Terms;
    std::vector<std::string> Patterns;
    std::string LeftContext, RightContext;
    std::string HeadStart, HeadingPattern, HeadStop, TextStart, TextStop;
    std::string SkipChars;
    std::string SearchEqualChars;
    std::uint32_t FrequencyOfHits = 1;
    bool Negated = false;

    bool Has(SearchOption option) const { return (SearchOptions & option) != 0; }
    void Assign(const SearchRec& other) { *this = other; }
    bool operator==(const SearchRec&) const = default;
};

/// "Text", "Regex" or "Tag".
const char* SyntaxName(std::uint8_t syntax);
/// "ON" or "OFF".
const char* OnOff(bool value);
/// The terms joined by " / ".
std::string TermsDisplay(const SearchRec& request);
/// "Syntax: %s, Ignore Case: %s, Freq of Hits: %d".
std::string SearchDescription(const SearchRec& request);

} // namespace tavrinel
