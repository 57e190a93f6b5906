/*
 * An equal-characters text is read in two steps. ParseEqualCharClasses strips spaces and splits
 * the text at each ";". ParseGroup turns each group into a byte set, and one bad group rejects the
 * whole text.
 */
#include "text/equal_chars.h"

#include "settings/language_settings.h"

#include <string>

namespace tavrinel {
namespace {

constexpr unsigned char kLowestEqualChar = 'A';

/// One group between semicolons: characters separated by single "=", possibly ending in "=".
std::optional<std::bitset<256>> ParseGroup(std::string_view group) {
    // An empty group, as in "a;;b" or a text of only ";", makes the whole text invalid.
    if (group.empty())
        return std::nullopt;
    std::bitset<256> members;
    for (std::size_t i = 0; i < group.size(); ++i) {
        auto c = static_cast<unsigned char>(group[i]);
        bool wantChar = i % 2 == 0;
        // Even positions need a byte from 'A' up other than "=", and odd positions need "=".
        // "a=b=" gives {a, b}. "a==b" fails at index 2, and "ab" fails at index 1.
        if (wantChar ? (c == '=' || c < kLowestEqualChar) : c != '=')
            return std::nullopt;
        if (wantChar)
            members.set(c);
    }
    return members;
}

} // namespace

std::optional<EqualCharClassList> ParseEqualCharClasses(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != ' ')
            compact += c;
    // An empty text, or one of only spaces, is valid and gives no classes.
    if (compact.empty())
        return EqualCharClassList{};
    // With a final ";", find never returns npos in the loop, and end + 1 also consumes each
    // separator.
    if (compact.back() != ';')
        compact += ';';
    EqualCharClassList classes;
    std::string_view rest = compact;
    while (!rest.empty()) {
        std::size_t end = rest.find(';');
        std::optional<std::bitset<256>> members = ParseGroup(rest.substr(0, end));
        if (!members)
            return std::nullopt;
        classes.push_back(*members);
        rest.remove_prefix(end + 1);
    }
    return classes;
}

bool ParseEqualChars(LanguageSettings& config) {
    std::optional<EqualCharClassList> classes = ParseEqualCharClasses(config.EqualChars);
    if (!classes)
        return false;
    config.EqualCharClasses = std::move(*classes);
    return true;
}

} // namespace tavrinel
