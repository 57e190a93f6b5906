#pragma once
/// \file
/// Small text and path helpers shared by every subsystem.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

/// The thousands separator of the user's locale; "," when the locale has none.
const std::string& ThousandsSeparator();

/// n in decimal with the thousands separator every three digits from the right; with
/// `withWord` followed by " word" or " words".
std::string FormatCount(std::int64_t n, bool withWord = false);

/// Removes leading and trailing space bytes (only the space byte).
std::string TrimSpaces(std::string_view text);
/// Removes every space byte.
std::string RemoveSpaces(std::string_view text);
/// Each CR, LF or CR LF / LF CR pair becomes one space; other bytes below 32 are removed.
std::string OneLine(std::string_view text);
/// The word tags of a comma text: split at commas, each trimmed, empty ones dropped.
std::vector<std::string> SplitWordTags(const std::string& text);
/// Word tags as a comma text, joined with ", ".
std::string JoinWordTags(const std::vector<std::string>& tags);
/// Removes one leading `tagStart` and one trailing `tagStop` character.
std::string StripTagChars(std::string_view text, char tagStart, char tagStop);
/// The non-empty parts of a comma-separated list ("a,,b" gives a and b).
std::vector<std::string> SplitCommas(const std::string& text);
/// The decimal value of the text; 0 when it is empty or not a number.
int IntOrZero(std::string_view text);
/// Number of decimal digits of |n| (1 for 0).
int DigitCount(std::int64_t n);

/// A file path whose name gets `extension` (given without the period) when it has no period,
/// loses a final period, and loses characters not allowed in file names; the folder is made
/// absolute.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

} // namespace tavrinel
