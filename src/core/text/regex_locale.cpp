#include "text/regex_locale.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctype.h>
#include <langinfo.h>
#include <regex.h>
#include <sys/types.h>

namespace tavrinel {
namespace {

/// The head of the C library's per-category locale data, as glibc 2.36 lays it out. It is read
/// only after `ValidLayout` has checked it against values the public interface reports.
struct LocaleData {
    const char* name;
    const char* filedata;
    off_t filesize;
    int alloc;
    void* privateData;
    unsigned int usageCount;
    int useTranslit;
    unsigned int nstrings;
    union Value {
        const unsigned int* wstr;
        const char* string;
        unsigned int word;
    } values[1];
};

constexpr std::size_t kValuesOffset = offsetof(LocaleData, values);

locale_t CLocale() {
    return newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
}

const LocaleData* CCtypeData() {
    return reinterpret_cast<const LocaleData*>(CLocale()->__locales[LC_CTYPE]);
}

const LocaleData::Value& ValueOf(const LocaleData* data, int item) {
    return (&data->values[0])[_NL_ITEM_INDEX(item)];
}

bool ValidLayout(const LocaleData* data) {
    locale_t c = CLocale();
    return data != nullptr && data->name != nullptr && std::strcmp(data->name, "C") == 0 &&
           data->nstrings == _NL_ITEM_INDEX(_NL_NUM_LC_CTYPE) &&
           ValueOf(data, CODESET).string == nl_langinfo_l(CODESET, c) &&
           ValueOf(data, _NL_CTYPE_CLASS).string == nl_langinfo_l(_NL_CTYPE_CLASS, c) &&
           ValueOf(data, _NL_CTYPE_MB_CUR_MAX).word == 1 &&
           ValueOf(data, _NL_CTYPE_MAP_TO_NONASCII).word == 0;
}

/// A copy of the C locale's character-type data that says ASCII bytes may be classified like any
/// other byte, or nullptr when the layout is not the one we know.
const LocaleData* MakeNonAsciiCtypeData() {
    const LocaleData* c = CCtypeData();
    if (!ValidLayout(c))
        return nullptr;
    std::size_t size = kValuesOffset + c->nstrings * sizeof(LocaleData::Value);
    auto* copy = static_cast<LocaleData*>(std::malloc(size)); // lives until exit
    if (copy == nullptr)
        return nullptr;
    std::memcpy(static_cast<void*>(copy), c, size);
    (&copy->values[0])[_NL_ITEM_INDEX(_NL_CTYPE_MAP_TO_NONASCII)].word = 1;
    return copy;
}

unsigned short CtypeBitsOf(std::uint16_t classes) {
    static constexpr std::pair<CharClass, unsigned short> kBits[] = {
        {ccUpper, _ISupper},   {ccLower, _ISlower}, {ccAlpha, _ISalpha}, {ccDigit, _ISdigit},
        {ccXDigit, _ISxdigit}, {ccSpace, _ISspace}, {ccPrint, _ISprint}, {ccGraph, _ISgraph},
        {ccBlank, _ISblank},   {ccCntrl, _IScntrl}, {ccPunct, _ISpunct}, {ccAlnum, _ISalnum}};
    unsigned short bits = 0;
    for (auto [cls, bit] : kBits)
        if (classes & cls)
            bits |= bit;
    return bits;
}

/// Makes `locale` a copy of the C locale that reads byte classes from `ctype` (indexed -128..255)
/// and its character-type data from `data`.
void InitLocale(__locale_struct& locale, const unsigned short* ctype, const LocaleData* data) {
    locale = *CLocale();
    locale.__ctype_b = ctype;
    locale.__locales[LC_CTYPE] = reinterpret_cast<__locale_data*>(const_cast<LocaleData*>(data));
}

/// With the hyphen a letter, "\Bb" must find the "b" of "-b"; it does only when the library
/// takes ASCII word characters from the table of a locale using `data`.
bool WordBoundaryFixWorks(const LocaleData* data) {
    std::array<unsigned short, 384> ctype{};
    ctype[128 + '-'] = ctype[128 + 'b'] = _ISlower | _ISalpha | _ISalnum;
    __locale_struct locale;
    InitLocale(locale, ctype.data() + 128, data);
    regex_t re;
    locale_t previous = uselocale(&locale);
    int status = regcomp(&re, "\\Bb", REG_EXTENDED | REG_NOSUB);
    uselocale(previous);
    if (status != 0)
        return false;
    bool works = regexec(&re, "-b", 0, nullptr, 0) == 0;
    regfree(&re);
    return works;
}

/// The character-type data every `RegexLocale` uses: the fixed copy when it works, else the C
/// locale's own.
const LocaleData* CtypeData() {
    static const LocaleData* const chosen = [] {
        const LocaleData* fixed = MakeNonAsciiCtypeData();
        if (fixed != nullptr && WordBoundaryFixWorks(fixed))
            return fixed;
        std::free(const_cast<LocaleData*>(fixed));
        return CCtypeData();
    }();
    return chosen;
}

} // namespace

RegexLocale::RegexLocale(const CharClassTable& classes) {
    for (int b = 0; b < 256; ++b)
        ctype_[128 + b] = CtypeBitsOf(classes[b]);
    InitLocale(locale_, ctype_.data() + 128, CtypeData());
}

RegexLocale::Use::Use(const RegexLocale& locale)
    : previous_(uselocale(const_cast<__locale_struct*>(&locale.locale_))) {}

RegexLocale::Use::~Use() {
    uselocale(previous_);
}

bool RegexLocale::WordBoundariesFollowLanguage() {
    static const bool follows = CtypeData() != CCtypeData();
    return follows;
}

} // namespace tavrinel
