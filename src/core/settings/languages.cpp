/*
 * Maps Windows locale ids to display names, ANSI code pages and BCP 47 tags, and maps texts back
 * to ids. The name table is the set of known languages: hex ids, ICU-mapped tags and installed
 * languages count only when their id is in it. LanguageFromText tries a hex id before the
 * lower-cased tag table, and the ICU functions fall back to it. A language is offered when
 * CodePage::Get yields tables for its code page, and a name shared by several ids is offered once,
 * for the first id that converts.
 */
#include "settings/languages.h"

#include "platform/code_page.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace tavrinel {
namespace {

struct NamedLanguage {
    LanguageId Id;
    const char* Name;
};

// Order matters: Offered lets the first convertible entry of a repeated name win, and
// GetLanguageName returns the first name found for an id.
constexpr NamedLanguage kLanguageNames[] = {
    {0x0401, "Arabic (Saudi Arabia)"},
    {0x0402, "Bulgarian"},
    {0x0403, "Catalan"},
    {0x0404, "Chinese (Taiwan)"},
    {0x0405, "Czech"},
    {0x0406, "Danish"},
    {0x0407, "German (Standard)"},
    {0x0408, "Greek"},
    {0x0409, "English (United States)"},
    {0x040A, "Spanish (Traditional Sort)"},
    {0x040B, "Finnish"},
    {0x040C, "French (Standard)"},
    {0x040D, "Hebrew"},
    {0x040E, "Hungarian"},
    {0x040F, "Icelandic"},
    {0x0410, "Italian (Standard)"},
    {0x0411, "Japanese"},
    {0x0412, "Korean"},
    {0x0413, "Dutch (Standard)"},
    {0x0414, "Norwegian (Bokmal)"},
    {0x0415, "Polish"},
    {0x0416, "Portuguese (Brazilian)"},
    {0x0418, "Romanian"},
    {0x0419, "Russian"},
    {0x041A, "Croatian"},
    {0x041B, "Slovak"},
    {0x041C, "Albanian"},
    {0x041D, "Swedish"},
    {0x041E, "Thai"},
    {0x041F, "Turkish"},
    {0x0421, "Indonesian"},
    {0x0422, "Ukrainian"},
    {0x0423, "Belarusian"},
    {0x0424, "Slovenian"},
    {0x0425, "Estonian"},
    {0x0426, "Latvian"},
    {0x0427, "Lithuanian"},
    {0x0429, "Farsi"},
    {0x042D, "Basque"},
    {0x0436, "Afrikaans"},
    {0x0438, "Faeroese"},
    {0x0801, "Arabic (Iraq)"},
    {0x0804, "Chinese (PRC)"},
    {0x0807, "German (Swiss)"},
    {0x0809, "English (United Kingdom)"},
    {0x080A, "Spanish (Mexican)"},
    {0x080C, "French (Belgian)"},
    {0x0810, "Italian (Swiss)"},
    {0x0812, "Korean (JoHab)"},
    {0x0813, "Dutch (Belgian)"},
    {0x0814, "Norwegian (Nynorsk)"},
    {0x0816, "Portuguese (Standard)"},
    {0x081A, "Serbian"},
    {0x081D, "Swedish (Finland)"},
    {0x0C01, "Arabic (Egypt)"},
    {0x0C04, "Chinese (Hong Kong)"},
    {0x0C07, "German (Austrian)"},
    {0x0C09, "English (Australian)"},
    {0x0C0A, "Spanish (Modern Sort)"},
    {0x0C0C, "French (Canadian)"},
    {0x0C1A, "Serbian"},
    {0x1001, "Arabic (Libya)"},
    {0x1004, "Chinese (Singapore)"},
    {0x1007, "German (Luxembourg)"},
    {0x1009, "English (Canadian)"},
    {0x100A, "Spanish (Guatemala)"},
    {0x100C, "French (Swiss)"},
    {0x1401, "Arabic (Algeria)"},
    {0x1407, "German (Liechtenstein)"},
    {0x1409, "English (New Zealand)"},
    {0x140A, "Spanish (Costa Rica)"},
    {0x140C, "French (Luxembourg)"},
    {0x1801, "Arabic (Morocco)"},
    {0x1809, "English (Ireland)"},
    {0x180A, "Spanish (Panama)"},
    {0x1C01, "Arabic (Tunisia)"},
    {0x1C09, "English (South Africa)"},
    {0x1C0A, "Spanish (Dominican Republic)"},
    {0x2001, "Arabic (Oman)"},
    {0x2009, "English (Jamaica)"},
    {0x200A, "Spanish (Venezuela)"},
    {0x2401, "Arabic (Yemen)"},
    {0x2409, "English (Caribbean)"},
    {0x240A, "Spanish (Colombia)"},
    {0x2801, "Arabic (Syria)"},
    {0x2809, "English (Belize)"},
    {0x280A, "Spanish (Peru)"},
    {0x2C01, "Arabic (Jordan)"},
    {0x2C09, "English (Trinidad)"},
    {0x2C0A, "Spanish (Argentina)"},
    {0x3001, "Arabic (Lebanon)"},
    {0x300A, "Spanish (Ecuador)"},
    {0x3401, "Arabic (Kuwait)"},
    {0x340A, "Spanish (Chile)"},
    {0x3801, "Arabic (U.A.E.)"},
    {0x380A, "Spanish (Uruguay)"},
    {0x3C01, "Arabic (Bahrain)"},
    {0x3C0A, "Spanish (Paraguay)"},
    {0x4001, "Arabic (Qatar)"},
    {0x400A, "Spanish (Bolivia)"},
    {0x440A, "Spanish (El Salvador)"},
    {0x480A, "Spanish (Honduras)"},
    {0x4C0A, "Spanish (Nicaragua)"},
    {0x500A, "Spanish (Puerto Rico)"},
};

/// Tags accepted on the command line and read from the environment's locale.
constexpr struct {
    // Lower case and hyphenated, since FindTag compares exactly and LanguageFromText lowers the
    // input and turns '_' into '-' before looking here.
    const char* Tag;
    LanguageId Id;
} kLanguageTags[] = {
    {"en", 0x0409},    {"en-us", 0x0409}, {"en-gb", 0x0809}, {"en-au", 0x0C09}, {"en-ca", 0x1009},
    {"en-nz", 0x1409}, {"en-ie", 0x1809}, {"en-za", 0x1C09}, {"es", 0x0C0A},    {"es-es", 0x0C0A},
    {"es-mx", 0x080A}, {"es-ar", 0x2C0A}, {"fr", 0x040C},    {"fr-be", 0x080C}, {"fr-ca", 0x0C0C},
    {"fr-ch", 0x100C}, {"de", 0x0407},    {"de-ch", 0x0807}, {"de-at", 0x0C07}, {"it", 0x0410},
    {"it-ch", 0x0810}, {"pt", 0x0816},    {"pt-pt", 0x0816}, {"pt-br", 0x0416}, {"nl", 0x0413},
    {"nl-be", 0x0813}, {"sv", 0x041D},    {"sv-fi", 0x081D}, {"da", 0x0406},    {"no", 0x0414},
    {"nb", 0x0414},    {"nn", 0x0814},    {"fi", 0x040B},    {"pl", 0x0415},    {"cs", 0x0405},
    {"sk", 0x041B},    {"hu", 0x040E},    {"ro", 0x0418},    {"hr", 0x041A},    {"sl", 0x0424},
    {"sr", 0x081A},    {"bg", 0x0402},    {"ru", 0x0419},    {"uk", 0x0422},    {"be", 0x0423},
    {"el", 0x0408},    {"tr", 0x041F},    {"he", 0x040D},    {"ar", 0x0401},    {"fa", 0x0429},
    {"th", 0x041E},    {"ja", 0x0411},    {"ko", 0x0412},    {"zh", 0x0804},    {"zh-cn", 0x0804},
    {"zh-tw", 0x0404}, {"zh-hk", 0x0C04}, {"zh-sg", 0x1004}, {"et", 0x0425},    {"lv", 0x0426},
    {"lt", 0x0427},    {"ca", 0x0403},    {"eu", 0x042D},    {"id", 0x0421},    {"is", 0x040F},
    {"sq", 0x041C},    {"af", 0x0436},    {"fo", 0x0438},
};

// Linear scan; ParseHexId and LanguageFromTag refuse any id this does not find.
bool InNameTable(LanguageId id) {
    return std::any_of(std::begin(kLanguageNames), std::end(kLanguageNames),
                       [id](const NamedLanguage& l) { return l.Id == id; });
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    // Each byte goes through unsigned char first, since std::tolower is undefined for negative
    // values other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<LanguageId> ParseHexId(std::string_view text) {
    // What follows the optional prefix must be one to four hex digits naming a table id: "0x0C0A"
    // gives 0x0C0A, "10409" fails the size check and "0x" alone fails from_chars.
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    LanguageId id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id, 16);
    if (ec != std::errc() || end != text.data() + text.size() || text.size() > 4)
        return std::nullopt;
    // Short tags such as "de" or "fa" also parse as hex (0xDE, 0xFA), but those are not table ids,
    // so LanguageFromText goes on to the tag table.
    return InNameTable(id) ? std::optional(id) : std::nullopt;
}

std::optional<LanguageId> FindTag(const std::string& tag) {
    // Exact match, first entry wins; "es" and "es-es" both give 0x0C0A.
    for (const auto& t : kLanguageTags)
        if (tag == t.Tag)
            return t.Id;
    return std::nullopt;
}

/// An ICU call that fills a locale buffer; "" on failure.
template <class Fill> std::string IcuLocaleText(Fill&& fill) {
    // Zeroed and offered one byte short of its size, so the text stays NUL-terminated even when
    // ICU fills every byte it is given.
    char buffer[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    fill(buffer, static_cast<std::int32_t>(sizeof buffer - 1), &status);
    // An error status gives "", so each later step sees a failed ICU call as an empty text.
    return U_SUCCESS(status) ? std::string(buffer) : std::string();
}

/// The locale without the script when language and region alone imply it (zh_Hant_TW is
/// zh_TW, sr_Latn_CS stays).
std::string WithoutImpliedScript(const std::string& locale) {
    std::string script = IcuLocaleText([&](char* b, std::int32_t n, UErrorCode* s) {
        return uloc_getScript(locale.c_str(), b, n, s);
    });
    if (script.empty())
        return locale;
    std::string plain = IcuLocaleText([&](char* b, std::int32_t n, UErrorCode* s) {
                            return uloc_getLanguage(locale.c_str(), b, n, s);
                        }) +
                        "_" + IcuLocaleText([&](char* b, std::int32_t n, UErrorCode* s) {
                            return uloc_getCountry(locale.c_str(), b, n, s);
                        });
    std::string likely = IcuLocaleText([&](char* b, std::int32_t n, UErrorCode* s) {
        return uloc_addLikelySubtags(plain.c_str(), b, n, s);
    });
    // If expanding the script-less language_country form with likely subtags gives back the input,
    // the script adds nothing and the short form is returned; any other result keeps the script.
    return likely == locale ? plain : locale;
}

} // namespace

std::string LanguageTag(LanguageId id) {
    // The LCID's ICU locale may carry keywords such as a sort order; uloc_getBaseName below drops
    // them.
    std::string locale = IcuLocaleText(
        [&](char* b, std::int32_t n, UErrorCode* s) { return uloc_getLocaleForLCID(id, b, n, s); });
    std::string base = IcuLocaleText([&](char* b, std::int32_t n, UErrorCode* s) {
        return uloc_getBaseName(locale.c_str(), b, n, s);
    });
    // An id ICU cannot map leaves this empty, and "" is returned before the script and tag steps.
    if (base.empty())
        return {};
    std::string plain = WithoutImpliedScript(base);
    // With strict set, an ICU error here also ends in "".
    return IcuLocaleText([&](char* b, std::int32_t n, UErrorCode* s) {
        return uloc_toLanguageTag(plain.c_str(), b, n, true, s);
    });
}

std::optional<LanguageId> LanguageFromTag(std::string_view tag) {
    // Copied because the ICU call needs a NUL-terminated text.
    std::string text(tag);
    std::string locale = IcuLocaleText([&](char* b, std::int32_t n, UErrorCode* s) {
        return uloc_forLanguageTag(text.c_str(), b, n, nullptr, s);
    });
    if (!locale.empty()) {
        // ICU's answer counts only for an id of the name table; any other id goes to the fallbacks
        // below.
        LanguageId id = uloc_getLCID(locale.c_str());
        if (InNameTable(id))
            return id;
    }
    // Fallbacks: the whole text, then its primary subtag; if ICU gave no table id for "fr-XX",
    // "fr-xx" would miss the tag table and "fr" would give 0x040C.
    if (auto id = LanguageFromText(text))
        return id;
    return LanguageFromText(text.substr(0, text.find_first_of("-_")));
}

std::string GetLanguageName(LanguageId id) {
    for (const auto& l : kLanguageNames)
        if (l.Id == id)
            return l.Name;
    return {};
}

namespace {

/// Entry `k` of the name table is offered: its code page converts, and no entry of the same
/// name before it converts (the first convertible id of a name wins).
bool Offered(std::size_t k) {
    // A null from CodePage::Get leaves the entry out.
    const NamedLanguage& entry = kLanguageNames[k];
    if (!CodePage::Get(LanguageCodePage(entry.Id)))
        return false;
    // An earlier convertible entry of the same name takes precedence: for "Serbian" at 0x081A
    // (1250) and 0x0C1A (1251), 0x0C1A is offered only when 1250 does not convert and 1251 does.
    for (std::size_t j = 0; j < k; ++j)
        if (std::string_view(kLanguageNames[j].Name) == entry.Name &&
            CodePage::Get(LanguageCodePage(kLanguageNames[j].Id)))
            return false;
    return true;
}

} // namespace

const std::vector<InstalledLanguage>& InstalledLanguages() {
    // Built once, on the first call, and shared by all later calls.
    static const std::vector<InstalledLanguage> installed = [] {
        std::vector<InstalledLanguage> list;
        for (std::size_t k = 0; k < std::size(kLanguageNames); ++k)
            if (Offered(k))
                list.push_back({kLanguageNames[k].Name, kLanguageNames[k].Id});
        // Byte-wise std::string order; Offered leaves each name once, so no two entries compare
        // equal.
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.Name < b.Name; });
        return list;
    }();
    return installed;
}

// Gives the same answer as a search of InstalledLanguages, since an id is listed exactly when one
// of its entries is offered.
bool IsInstalled(LanguageId id) {
    // Only the code pages of this language's name are built: building every one of them
    // for the whole list costs more than opening a workspace otherwise does.
    for (std::size_t k = 0; k < std::size(kLanguageNames); ++k)
        if (kLanguageNames[k].Id == id && Offered(k))
            return true;
    return false;
}

int LanguageCodePage(LanguageId id) {
    // Ids whose primary language alone would pick the wrong page come first: Chinese 0x0404 has
    // primary language 0x04, which the switch below would turn into 1252, and Serbian 0x0C1A
    // shares 0x1A with Croatian, which gives 1250.
    switch (id & 0xFFFF) {
    case 0x0404: // Chinese (Taiwan), (Hong Kong)
    case 0x0C04:
        return 950;
    case 0x0804: // Chinese (PRC), (Singapore)
    case 0x1004:
        return 936;
    case 0x0C1A: // Serbian (Cyrillic)
        return 1251;
    default:
        break;
    }
    // The low ten bits are the primary language, so regional variants share a page; 0x2C0A
    // (Spanish, Argentina) gives 0x0A, unlisted, hence 1252.
    switch (id & 0x3FF) {
    case 0x01: // Arabic
    case 0x29: // Farsi
        return 1256;
    case 0x02: // Bulgarian
    case 0x19: // Russian
    case 0x22: // Ukrainian
    case 0x23: // Belarusian
        return 1251;
    case 0x05: // Czech
    case 0x0E: // Hungarian
    case 0x15: // Polish
    case 0x18: // Romanian
    case 0x1A: // Croatian, Serbian (Latin)
    case 0x1B: // Slovak
    case 0x1C: // Albanian
    case 0x24: // Slovenian
        return 1250;
    case 0x08: // Greek
        return 1253;
    case 0x0D: // Hebrew
        return 1255;
    case 0x11: // Japanese
        return 932;
    case 0x12: // Korean
        return 949;
    case 0x1E: // Thai
        return 874;
    case 0x1F: // Turkish
        return 1254;
    case 0x25: // Estonian
    case 0x26: // Latvian
    case 0x27: // Lithuanian
        return 1257;
    case 0x2A: // Vietnamese
        return 1258;
    default:
        return 1252;
    }
}

const CodePage& LanguageCodePageTable(LanguageId id) {
    // When this machine has no tables for the language's page, the 1252 tables stand in.
    if (const CodePage* page = CodePage::Get(LanguageCodePage(id)))
        return *page;
    return *CodePage::Get(1252);
}

bool IsDoubleByteLanguage(LanguageId id) {
    // Matches the whole id, not the primary language, so each Chinese and Korean variant of the
    // name table is listed separately.
    switch (id) {
    case 0x404:
    case 0x804:
    case 0xC04:
    case 0x1004:
    case 0x411:
    case 0x412:
    case 0x812:
    case 0x41E:
        return true;
    default:
        return false;
    }
}

bool IsLeadByte(int codePage, unsigned char b) {
    const CodePage* page = CodePage::Get(codePage);
    return page && page->IsLeadByte(b);
}

std::optional<LanguageId> LanguageFromText(std::string_view text) {
    // A hex id is tried first, so "0409" is read as an id; otherwise "zh_TW" becomes "zh-tw" and
    // gives 0x0404.
    if (auto id = ParseHexId(text))
        return id;
    std::string tag = Lowered(text);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return FindTag(tag);
}

LanguageId UserDefaultLanguage() {
    // The first non-empty variable decides alone: its charset or modifier after '.' or '@' is cut,
    // the whole locale and then its language part are looked up, and if both fail English (US) is
    // returned without reading later variables.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value)
            continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        // "en_GB.UTF-8" becomes "en_GB", read as "en-gb", giving 0x0809; "pt_XX" fails whole but
        // "pt" gives 0x0816; "C" fails both.
        if (auto id = LanguageFromText(locale))
            return *id;
        if (auto id = LanguageFromText(locale.substr(0, locale.find('_'))))
            return *id;
        return kEnglishUS;
    }
    return kEnglishUS;
}

const std::vector<std::string>& ContextTypeNames() {
    static const std::vector<std::string> names = {"Characters", "Words", "Lines", "Sentence",
                                                   "Segment"};
    return names;
}

} // namespace tavrinel
