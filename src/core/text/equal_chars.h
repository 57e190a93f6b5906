#pragma once
/// \file
/// The equal-characters text of a language ("a=á=à;e=é=è"): classes of characters that a search
/// treats as one character, read into character sets.

#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrinel {

struct LanguageSettings;

using EqualCharClassList = std::vector<std::bitset<256>>;

/// The classes of an equal-characters text in text order, or nothing when its syntax is wrong.
/// Spaces are ignored; groups end with ";" (the last one may omit it); in a group, characters
/// (each from "A" = 65 up) and "=" alternate, beginning with a character.
std::optional<EqualCharClassList> ParseEqualCharClasses(std::string_view text);

/// Fills the language's `EqualCharClasses` from its `EqualChars`; false, and the classes left as
/// they were, when the text is wrong.
bool ParseEqualChars(LanguageSettings& config);

} // namespace tavrinel
