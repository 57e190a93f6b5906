/*
 * Functions for case and comparison in one language. FoldCase and CompareBytes go through
 * LowerCaseMap. UpperOf and OtherCase use the code page's classes and upper-case map. Unlike
 * Equivalence, they use the page's raw classes.
 */
#include "text/language_text.h"

#include "platform/code_page.h"
#include "settings/language_settings.h"

namespace tavrinel {

std::string FoldCase(const LanguageSettings& language, std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(language.LowerCaseMap[static_cast<unsigned char>(c)]);
    return out;
}

unsigned char UpperOf(const LanguageSettings& language, unsigned char b) {
    // In a double-byte language, bytes from 0x80 up are treated as having no case.
    if (language.IsDoubleByte && b >= 0x80)
        return b;
    return LanguageCodePageTable(language.Language).ToUpper(b);
}

unsigned char OtherCase(const LanguageSettings& language, unsigned char b) {
    const CodePage& page = LanguageCodePageTable(language.Language);
    if (language.IsDoubleByte && b >= 0x80)
        return 0;
    if (page.Is(b, ccUpper))
        return language.LowerCaseMap[b];
    if (page.Is(b, ccLower))
        return page.ToUpper(b);
    return 0;
}

int CompareBytes(std::string_view a, std::string_view b, bool foldCase,
                 const LanguageSettings& language) {
    // When case is not folded, a null table is passed, so the bytes are compared raw.
    return CompareBytes(a, b, foldCase ? &language.LowerCaseMap : nullptr);
}

int CompareBytes(std::string_view a, std::string_view b,
                 const std::array<unsigned char, 256>* lowerCaseMap) {
    auto at = [](std::string_view s, std::size_t i) {
        // Positions past the end read as 0. So "ab" against "abc" compares 0 with 'c' and is
        // negative, and "a\0x" equals "a".
        return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
    };
    for (std::size_t i = 0;; ++i) {
        unsigned char x = at(a, i), y = at(b, i);
        if (lowerCaseMap) {
            x = (*lowerCaseMap)[x];
            y = (*lowerCaseMap)[y];
        }
        // Both bytes are promoted to int, so the result lies between -255 and 255.
        if (x != y)
            return x - y;
        // Equal zero bytes mean both strings are exhausted or share a NUL, which ends the loop.
        if (x == 0)
            return 0;
    }
}

} // namespace tavrinel
