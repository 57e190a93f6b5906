/*
 * Converts settings values to and from settings-file text, one ReadValue and WriteValue overload
 * per field type, chosen by the type of the fallback or value so KeyReader and KeyWriter treat
 * every field alike. Numbers and flags use the file's integer calls, fonts a comma list, string
 * lists a Count key plus numbered keys, and sort options named keys under a prefix. Writers
 * produce the forms their readers parse.
 */
#include "settings/settings_values.h"

#include "base/text_utils.h"
#include "settings/sort_key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace tavrinel {
namespace {

/// The whole text as a decimal integer.
template <class Int> std::optional<Int> ParseInt(std::string_view text) {
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text and trailing characters are refused, and std::from_chars refuses a leading '+' or
    // blank: "12" gives 12, "12a" and " 12" nothing.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// Splits at any of `separators`, dropping empty pieces.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> tokens;
    while (!text.empty()) {
        // npos when no separator remains, and substr(0, npos) takes the rest; pieces between
        // adjacent separators are skipped, so ",8,,0" gives "8" and "0".
        auto end = text.find_first_of(separators);
        if (end != 0)
            tokens.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return tokens;
}

/// A list entry key: the base name followed by digits only.
bool IsListKey(std::string_view key, std::string_view base) {
    // The base matches case-insensitively and digits must follow, so for "Markers", "markers03"
    // matches while "Markers" and "MarkersCount" do not.
    if (key.size() <= base.size())
        return false;
    for (std::size_t i = 0; i < base.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(key[i])) !=
            std::tolower(static_cast<unsigned char>(base[i])))
            return false;
    return key.substr(base.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

struct SortKeyFields {
    const char* Name;
    SortKey AdvancedSortColOptions::*Key;
    std::uint8_t AdvancedSortColOptions::*Reverse;
};

constexpr SortKeyFields kSortKeyFields[] = {
    {"First", &AdvancedSortColOptions::Key1, &AdvancedSortColOptions::Reverse1},
    {"Second", &AdvancedSortColOptions::Key2, &AdvancedSortColOptions::Reverse2},
    {"Third", &AdvancedSortColOptions::Key3, &AdvancedSortColOptions::Reverse3},
};

} // namespace

std::string ListKey(std::string_view base, int i, int count) {
    // Padded to one digit when DigitCount gives 1, else to two digits below index 100 and to
    // DigitCount digits from 100; with DigitCount 3, index 7 gives base + "07" and 150 gives base
    // + "150". Reader and writer pass the same count, so keys agree.
    int digits = DigitCount(count - 1);
    int width = digits == 1 || i >= 100 ? digits : 2;
    char number[16];
    std::snprintf(number, sizeof number, "%0*d", width, i);
    return std::string(base) + number;
}

std::string FontText(const FontSpec& font) {
    char numbers[64];
    // Color goes out as a signed 32-bit number, which ParseFont's 64-bit read and uint32 cast turn
    // back into the same bits; the default FontSpec gives "MS Sans Serif,8,0,0,0".
    std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,%d", font.Size, font.Style,
                  static_cast<std::int32_t>(font.Color), font.Charset);
    return font.Name + numbers;
}

FontSpec ParseFont(std::string_view text, const FontSpec& fallback) {
    if (text.empty())
        return fallback;
    // The name ends at the first ',', ':' or ';'; a missing or non-numeric number reads as 0, not
    // as the fallback, so "Arial,10" gives size 10 and style, colour and charset 0.
    auto nameEnd = std::min(text.find_first_of(",:;"), text.size());
    auto tokens = Tokens(text.substr(nameEnd), " ,:;");
    auto number = [&](std::size_t i) -> std::int64_t {
        return i < tokens.size() ? ParseInt<std::int64_t>(tokens[i]).value_or(0) : 0;
    };
    FontSpec font;
    font.Name = text.substr(0, nameEnd);
    font.Size = static_cast<int>(number(0));
    font.Style = static_cast<int>(number(1));
    font.Color = static_cast<std::uint32_t>(number(2));
    font.Charset = static_cast<int>(number(3));
    return font;
}

SortKey ParseSortKey(std::string_view text, bool collocation) {
    if (auto n = ParseInt<std::int32_t>(text)) {
        // Older files stored numbers of a key order without the fourth words.
        std::int64_t key = *n <= 0 ? *n : *n <= 6 ? *n + 1 : std::int64_t{*n} + 2;
        return key >= 0 && key <= Underlying(SortKey::TrackedTag) ? static_cast<SortKey>(key)
                                                                  : SortKey::None;
    }
    // Other text is taken as a key's display name for the mode; an unknown name gives None.
    return SortKeyFromDisplayName(text, collocation).value_or(SortKey::None);
}

std::int32_t ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                       std::int32_t fallback) {
    return ini.ReadInteger(section, key, fallback);
}

std::uint8_t ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                       std::uint8_t fallback) {
    std::int32_t value = ini.ReadInteger(section, key, fallback);
    // A value outside 0..255, such as 300, gives the fallback rather than a wrapped byte.
    return value >= 0 && value <= 255 ? static_cast<std::uint8_t>(value) : fallback;
}

bool ReadValue(const IniFile& ini, std::string_view section, std::string_view key, bool fallback) {
    return ini.ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

char ReadValue(const IniFile& ini, std::string_view section, std::string_view key, char fallback) {
    auto text = ini.Value(section, key);
    if (!text)
        return fallback;
    // A present but empty key gives '\0', which WriteValue writes back as an empty text.
    return text->empty() ? '\0' : text->front();
}

std::string ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                      const std::string& fallback) {
    return ini.ReadString(section, key, fallback);
}

long double ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                      long double fallback) {
    // Files written under a locale with a decimal comma are read as well.
    return ParseDecimal(ini.ReadString(section, key, "")).value_or(fallback);
}

FontSpec ReadValue(const IniFile& ini, std::string_view section, std::string_view key,
                   const FontSpec& fallback) {
    return ParseFont(ini.ReadString(section, key, ""), fallback);
}

std::vector<std::string> ReadValue(const IniFile& ini, std::string_view section,
                                   std::string_view key, const std::vector<std::string>&) {
    std::string base(key);
    // Clamped to [0, kMaxListEntries], with kDefaultListCount when no Count key is given; empty
    // entries are dropped, so the list can be shorter than the count.
    int count =
        std::clamp(ini.ReadInteger(section, base + "Count", kDefaultListCount), 0, kMaxListEntries);
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) {
        std::string value = ini.ReadString(section, ListKey(base, i, count), "");
        if (!value.empty())
            list.push_back(std::move(value));
    }
    return list;
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key, std::int32_t value) {
    ini.WriteInteger(section, key, value);
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key, std::uint8_t value) {
    ini.WriteInteger(section, key, value);
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key, bool value) {
    ini.WriteInteger(section, key, value ? 1 : 0);
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key, char value) {
    ini.WriteString(section, key, value ? std::string(1, value) : std::string());
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key,
                const std::string& value) {
    ini.WriteString(section, key, value);
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key, long double value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // std::to_chars without a format writes the shortest text that reads back to the same value;
    // on failure an empty text is written.
    ini.WriteString(section, key, std::string_view(text, ec == std::errc() ? end : text));
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key,
                const FontSpec& value) {
    ini.WriteString(section, key, FontText(value));
}

void WriteValue(IniFile& ini, std::string_view section, std::string_view key,
                const std::vector<std::string>& value) {
    // Old entries go first, so a shorter list or narrower key width leaves no stale numbered keys.
    ini.EraseKeysIf(section, [&](std::string_view k) { return IsListKey(k, key); });
    std::string base(key);
    // Longer lists are truncated to the count the reader would clamp to.
    int count = static_cast<int>(std::min<std::size_t>(value.size(), kMaxListEntries));
    ini.WriteInteger(section, base + "Count", count);
    for (int i = 0; i < count; ++i)
        ini.WriteString(section, ListKey(base, i, count), value[static_cast<std::size_t>(i)]);
}

AdvancedSortColOptions ReadSortOptions(const IniFile& ini, std::string_view section,
                                       const std::string& prefix, bool collocation) {
    AdvancedSortColOptions options;
    for (const auto& f : kSortKeyFields) {
        std::string name = prefix + f.Name;
        // Only a present key replaces the default; it may be a number or a display name, and the
        // flag is read from the same name plus "Reverse".
        if (auto text = ini.Value(section, name))
            options.*f.Key = ParseSortKey(*text, collocation);
        options.*f.Reverse = ReadValue(ini, section, name + "Reverse", options.*f.Reverse != 0);
    }
    options.Customised = ReadValue(ini, section, prefix + "Custom", options.Customised);
    options.CustomText = ReadValue(ini, section, prefix + "CustomText", options.CustomText);
    options.ShowFirst = ReadValue(ini, section, prefix + "MaxItems", options.ShowFirst);
    return options;
}

void WriteSortOptions(IniFile& ini, std::string_view section, const std::string& prefix,
                      const AdvancedSortColOptions& options, bool collocation) {
    for (const auto& f : kSortKeyFields) {
        std::string name = prefix + f.Name;
        // Keys are always written as display names, so the numeric form is met only in files this
        // function did not write.
        ini.WriteString(section, name, SortKeyDisplayName(options.*f.Key, collocation));
        WriteValue(ini, section, name + "Reverse", options.*f.Reverse != 0);
    }
    WriteValue(ini, section, prefix + "Custom", options.Customised);
    WriteValue(ini, section, prefix + "CustomText", options.CustomText);
    WriteValue(ini, section, prefix + "MaxItems", options.ShowFirst);
}

} // namespace tavrinel
