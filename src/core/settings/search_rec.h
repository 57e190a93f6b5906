#pragma once
/// \file
/// One search request as the query dialogs hand it to a results window.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

enum class SearchSyntax : std::uint8_t { Text = 0, Regex = 1, Tag = 2 };

/// Bits of `SearchRec::SearchOptions`, combined into a mask.
namespace SearchOption {
using Mask = std::uint8_t;
inline constexpr Mask Context = 1 << 0;
inline constexpr Mask Heading = 1 << 1;
inline constexpr Mask SkipEqual = 1 << 2;
inline constexpr Mask Append = 1 << 3;
inline constexpr Mask CaseSensitive = 1 << 4;
inline constexpr Mask SentenceMode = 1 << 5;
} // namespace SearchOption

/// A plain value: copying it is the request's `Assign`.
struct SearchRec {
    std::int32_t LanguageIndex = 0;
    SearchSyntax Syntax = SearchSyntax::Text;
    SearchOption::Mask SearchOptions = 0;
    std::vector<std::string> Terms;
    std::vector<std::string> Patterns;
    std::string LeftContext, RightContext;
    std::string HeadStart, HeadingPattern, HeadStop, TextStart, TextStop;
    std::string SkipChars;
    std::string SearchEqualChars;
    std::uint32_t FrequencyOfHits = 1;
    bool Negated = false;

    bool Has(SearchOption::Mask option) const { return (SearchOptions & option) != 0; }
    void Assign(const SearchRec& other) { *this = other; }
    bool operator==(const SearchRec&) const = default;
};

/// "Text", "Regex" or "Tag".
const char* SyntaxName(SearchSyntax syntax);
/// "ON" or "OFF".
const char* OnOff(bool value);
/// The terms joined by " / ".
std::string TermsDisplay(const SearchRec& request);
/// "Syntax: %s, Ignore Case: %s, Freq of Hits: %d".
std::string SearchDescription(const SearchRec& request);

} // namespace tavrinel
