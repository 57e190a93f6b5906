#pragma once
/// \file
/// The character classification a language's regular expressions see: the code page's classes
/// of every byte, adjusted by the language's word delimiters so that "\w", "[[:alpha:]]" and
/// word boundaries agree with what the language counts as a word.

#include "platform/code_page.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrinel {

/// `CharClass` bits for every byte value.
using CharClassTable = std::array<std::uint16_t, 256>;

/// The classes of every byte in a language: the code page's classes, then every byte of
/// `nonWordChars` becomes punctuation only and every other punctuation byte becomes a letter
/// (upper and lower case at once). Letters are the bytes with an upper, lower or letter class;
/// alphanumerics add the digits.
CharClassTable LanguageCharClasses(const CodePage& page, std::string_view nonWordChars);

} // namespace tavrinel
