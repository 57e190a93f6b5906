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
    const char* Name;
    const char* Filedata;
    off_t Filesize;
    int Alloc;
    void* PrivateData;
    unsigned int UsageCount;
    int UseTranslit;
    unsigned int Nstrings;
    union Value {
        const unsigned int* Wstr;
        const char* String;
        unsigned int Word;
    } Values[1];
};

constexpr std::size_t kValuesOffset = offsetof(LocaleData, Values);

locale_t CLocale() {
    return newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
}

const LocaleData* CCtypeData() {
    return reinterpret_cast<const LocaleData*>(CLocale()->__locales[LC_CTYPE]);
}

const LocaleData::Value& ValueOf(const LocaleData* data, int item) {
    return (&data->Values[0])[_NL_ITEM_INDEX(item)];
}

bool ValidLayout(const LocaleData* data) {
    locale_t c = CLocale();
    return data != nullptr && data->Name != nullptr && std::strcmp(data->Name, "C") == 0 &&
           data->Nstrings == _NL_ITEM_INDEX(_NL_NUM_LC_CTYPE) &&
           ValueOf(data, CODESET).String == nl_langinfo_l(CODESET, c) &&
           ValueOf(data, _NL_CTYPE_CLASS).String == nl_langinfo_l(_NL_CTYPE_CLASS, c) &&
           ValueOf(data, _NL_CTYPE_MB_CUR_MAX).Word == 1 &&
           ValueOf(data, _NL_CTYPE_MAP_TO_NONASCII).Word == 0;
}

/// A copy of the C locale's character-type data that says ASCII bytes may be classified like any
/// other byte, or nullptr when the layout is not the one we know.
const LocaleData* MakeNonAsciiCtypeData() {
    const LocaleData* c = CCtypeData();
    if (!ValidLayout(c))
        return nullptr;
    std::size_t size = kValuesOffset + c->Nstrings * sizeof(LocaleData::Value);
    auto* copy = static_cast<LocaleData*>(std::malloc(size)); // lives until exit
    if (copy == nullptr)
        return nullptr;
    std::memcpy(static_cast<void*>(copy), c, size);
    (&copy->Values[0])[_NL_ITEM_INDEX(_NL_CTYPE_MAP_TO_NONASCII)].Word = 1;
    return copy;
}

unsigned short CtypeBitsOf(std::uint16_t classes) {
    static constexpr std::pair<CharClass::Mask, unsigned short> kBits[] = {
        {CharClass::Upper, _ISupper}, {CharClass::Lower, _ISlower},   {CharClass::Alpha, _ISalpha},
        {CharClass::Digit, _ISdigit}, {CharClass::XDigit, _ISxdigit}, {CharClass::Space, _ISspace},
        {CharClass::Print, _ISprint}, {CharClass::Graph, _ISgraph},   {CharClass::Blank, _ISblank},
        {CharClass::Cntrl, _IScntrl}, {CharClass::Punct, _ISpunct},   {CharClass::Alnum, _ISalnum}};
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
