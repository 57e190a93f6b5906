#pragma once
/// \file
/// Byte-level text rules of one language: case folding, case images and comparison.

#include <array>
#include <string>
#include <string_view>

namespace tavrinel {

struct LanguageSettings;

/// Every byte mapped through the language's `LowerCaseMap`.
std::string FoldCase(const LanguageSettings& language, std::string_view text);
/// The upper-case image of one byte in the language's code page.
unsigned char UpperOf(const LanguageSettings& language, unsigned char b);
/// The other-case image of a cased byte; 0 for a byte that has no case.
unsigned char OtherCase(const LanguageSettings& language, unsigned char b);
/// Byte-wise comparison up to the first NUL, through the case map when `foldCase`: the
/// difference of the first unequal pair, 0 when equal.
int CompareBytes(std::string_view a, std::string_view b, bool foldCase,
                 const LanguageSettings& language);
/// The same through any case table; null compares the bytes as they are.
int CompareBytes(std::string_view a, std::string_view b,
                 const std::array<unsigned char, 256>* lowerCaseMap);

} // namespace tavrinel
