/*
 * Case and comparison helpers that go through a language's case table and code page, and the
 * equal-character test that uses the session's equal-character classes.
 */
#include "config/language_text.h"

#include "config/session.h"
#include "platform/code_page.h"

namespace tavrinel {

std::string FoldCase(const ConcordConfig& language, std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(language.LowerCaseMap[static_cast<unsigned char>(c)]);
    return out;
}

unsigned char UpperOf(const ConcordConfig& language, unsigned char b) {
    // In double-byte languages, bytes 0x80 and up are returned unchanged.
    if (language.IsDoubleByte && b >= 0x80)
        return b;
    return LanguageCodePageTable(language.Language).ToUpper(b);
}

unsigned char OtherCase(const ConcordConfig& language, unsigned char b) {
    const CodePage& page = LanguageCodePageTable(language.Language);
    // 0 means the byte has no other case.
    if (language.IsDoubleByte && b >= 0x80)
        return 0;
    if (page.Is(b, ccUpper))
        return language.LowerCaseMap[b];
    if (page.Is(b, ccLower))
        return page.ToUpper(b);
    return 0;
}

int CompareBytes(std::string_view a, std::string_view b, bool foldCase,
                 const ConcordConfig& language) {
    return CompareBytes(a, b, foldCase ? &language.LowerCaseMap : nullptr);
}

int CompareBytes(std::string_view a, std::string_view b,
                 const std::array<unsigned char, 256>* lowerCaseMap) {
    // Bytes past the end read as 0, so "ab" orders before "abc". A 0 byte inside both texts ends
    // the comparison as equal.
    auto at = [](std::string_view s, std::size_t i) {
        return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
    };
    for (std::size_t i = 0;; ++i) {
        unsigned char x = at(a, i), y = at(b, i);
        if (lowerCaseMap) {
            x = (*lowerCaseMap)[x];
            y = (*lowerCaseMap)[y];
        }
        // The sign of the mapped byte difference gives the order.
        if (x != y)
            return x - y;
        if (x == 0)
            return 0;
    }
}

bool SameClass(unsigned char a, unsigned char b, const Session& session, int language) {
    if (a == b)
        return true;
    // With UseSkipEqualChars off, only identical bytes count as the same class.
    if (!session.CommonConfig.UseSkipEqualChars)
        return false;
    // Any one class holding both bytes is enough.
    for (const auto& cls : session.Language(language).EqualCharClasses)
        if (cls.test(a) && cls.test(b))
            return true;
    return false;
}

} // namespace tavrinel
