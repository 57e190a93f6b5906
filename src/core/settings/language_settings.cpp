/*
 * Keeps a per-language case table: it starts as the identity map, and SetLanguage writes each
 * upper-case byte's lower-case form from the language's code page, except for double-byte
 * languages.
 */
#include "settings/language_settings.h"

#include "platform/code_page.h"

#include <numeric>

namespace tavrinel {

bool HeadRecord::IsComplete() const {
    return !HeadStart.empty() && !HeadStop.empty() && !TextStart.empty() && !TextStop.empty();
}

std::array<unsigned char, 256> LanguageSettings::IdentityCaseMap() {
    std::array<unsigned char, 256> map{};
    std::iota(map.begin(), map.end(), 0);
    return map;
}

void LanguageSettings::SetLanguage(LanguageId locale, const std::string& name) {
    if (locale == Language && name == LanguageName)
        return;
    Language = locale;
    LanguageName = name;
    IsDoubleByte = IsDoubleByteLanguage(locale);
    // Reset before any lookup, so no lower-casing of the previous language survives; a double-byte
    // language returns with this identity map.
    LowerCaseMap = IdentityCaseMap();
    if (IsDoubleByte)
        return;
    const CodePage& page = LanguageCodePageTable(locale);
    // Byte 0 is never looked up and stays mapped to itself.
    for (int b = 1; b < 256; ++b)
        if (page.Is(static_cast<unsigned char>(b), ccUpper))
            LowerCaseMap[b] = page.ToLower(static_cast<unsigned char>(b));
}

} // namespace tavrinel
