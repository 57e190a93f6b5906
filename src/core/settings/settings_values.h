#pragma once
/// \file
/// How values are written in the settings file: numbers, flags, single characters, fonts,
/// string lists with numbered keys, and sort choices. Each type has one reader, which falls
/// back to a given default when the stored text is missing or cannot be used, and one writer.

#include "platform/ini_file.h"
#include "settings/advanced_sort_options.h"
#include "settings/font_spec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

/// Lists are read and written up to this many entries.
constexpr int kMaxListEntries = 10000;
/// The number of entries read when a list's count key is missing.
constexpr int kDefaultListCount = 20;

/// The key of entry i of a list of `count` entries stored under `base`: two digits at least,
/// one when every index has one, as many as the largest index has from index 100 on.
std::string ListKey(std::string_view base, int i, int count);

/// "%s,%d,%d,%d,%d": face, point size, style bits, colour, character set.
std::string FontText(const FontSpec& font);
/// The face is the text before the first of ",:;"; the numbers follow, separated by any of
/// " ,:;", and one that cannot be read counts as 0. Empty text gives `fallback`.
FontSpec ParseFont(std::string_view text, const FontSpec& fallback);

/// A stored sort key: a display name of the mode's table or an old key number; anything else
/// gives no sort.
std::uint8_t ParseSortKey(std::string_view text, bool collocation);

/// Typed reading: missing keys give `fallback`, and so does text that is not a value of the
/// type (a number out of the byte range, a non-finite float).
std::int32_t ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                       std::int32_t fallback);
std::uint8_t ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                       std::uint8_t fallback);
bool ReadValue(const IniFile& ini, std::string_view section, std::string_view key, bool fallback);
/// The first character; an empty value gives NUL, which switches a wildcard off.
char ReadValue(const IniFile& ini, std::string_view section, std::string_view key, char fallback);
std::string ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                      const std::string& fallback);
long double ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                      long double fallback);
FontSpec ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                   const FontSpec& fallback);
/// A list stored under the base name `key`; empty entries are skipped. Lists have no default.
std::vector<std::string> ReadValue(const IniFile& ini, std::string_view section,
                                   std::string_view key, const std::vector<std::string>& unused);

void WriteValue(IniFile& ini, std::string_view section, std::string_view key, std::int32_t value);
void WriteValue(IniFile& ini, std::string_view section, std::string_view key, std::uint8_t value);
void WriteValue(IniFile& ini, std::string_view section, std::string_view key, bool value);
void WriteValue(IniFile& ini, std::string_view section, std::string_view key, char value);
void WriteValue(IniFile& ini, std::string_view section, std::string_view key,
                const std::string& value);
void WriteValue(IniFile& ini, std::string_view section, std::string_view key, long double value);
void WriteValue(IniFile& ini, std::string_view section, std::string_view key,
                const FontSpec& value);
/// Replaces the list stored under the base name `key`, old entries included.
void WriteValue(IniFile& ini, std::string_view section, std::string_view key,
                const std::vector<std::string>& value);

/// Sort choices under the key prefix ("" or "Col"); keys are stored by their display names.
AdvancedSortColOptions ReadSortOptions(const IniFile& ini, std::string_view section,
                                       const std::string& prefix, bool collocation);
void WriteSortOptions(IniFile& ini, std::string_view section, const std::string& prefix,
                      const AdvancedSortColOptions& options, bool collocation);

} // namespace tavrinel
