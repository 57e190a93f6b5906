/*
 * Builds per-byte tables for a Windows code page from ICU's converter and converts text between
 * that page and UTF-8. Get builds each page once under a lock and keeps it until exit. Build
 * decodes every byte alone to fill the class masks and case maps, and for one-byte pages records
 * each byte's UTF-8 text. AppendUtf8 copies ASCII runs whole and looks up the other bytes in that
 * table, or converts through ICU when there is no table; FromUtf8 always uses ICU.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrinel {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Null both for a number IcuName does not know and for a name ICU fails to open.
Converter OpenConverter(int number) {
    const char* name = CodePage::IcuName(number);
    if (!name)
        return nullptr;
    UErrorCode err = U_ZERO_ERROR;
    Converter conv(ucnv_open(name, &err));
    if (U_FAILURE(err))
        return nullptr;
    return conv;
}

/// The code point of a one-byte character, or -1 when the byte alone is not a character.
UChar32 DecodeByte(UConverter* conv, unsigned char b) {
    // Reset clears any state left by the previous call, so each byte is decoded on its own.
    ucnv_reset(conv);
    UChar out[4];
    char in = static_cast<char>(b);
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, out, 4, &in, 1, &err);
    // A result of U+FFFD or 0x1A counts as no character, except for byte 0x1A itself, which
    // decodes to that same value.
    if (U_FAILURE(err) || n != 1 || out[0] == 0xFFFD || out[0] == 0x1A)
        return b == 0x1A ? 0x1A : -1;
    return out[0];
}

/// The single byte that encodes a code point, or -1 when it takes none or more than one.
int EncodeToByte(UConverter* conv, UChar32 cp) {
    // Only one UTF-16 unit is passed to ICU, so code points above the BMP are refused before the
    // cast.
    if (cp > 0xFFFF)
        return -1;
    ucnv_reset(conv);
    UChar in = static_cast<UChar>(cp);
    char out[4];
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(conv, out, 4, &in, 1, &err);
    if (U_FAILURE(err) || n != 1)
        return -1;
    return static_cast<unsigned char>(out[0]);
}

std::uint16_t ClassesOf(UChar32 cp) {
    std::uint16_t c = 0;
    if (u_isupper(cp))
        c |= CharClass::Upper;
    if (u_islower(cp))
        c |= CharClass::Lower;
    if (u_isalpha(cp))
        c |= CharClass::Alpha;
    if (u_isdigit(cp))
        c |= CharClass::Digit;
    if (u_isxdigit(cp))
        c |= CharClass::XDigit;
    if (u_isspace(cp))
        c |= CharClass::Space;
    if (u_isprint(cp))
        c |= CharClass::Print;
    if (u_isgraph(cp))
        c |= CharClass::Graph;
    if (u_isblank(cp))
        c |= CharClass::Blank;
    if (u_iscntrl(cp))
        c |= CharClass::Cntrl;
    // Besides ICU's punctuation, every ASCII graphic character that is not alphanumeric counts, so
    // symbols such as '$' and '+' also get Punct.
    if (u_ispunct(cp) || (cp < 0x80 && u_isgraph(cp) && !u_isalnum(cp)))
        c |= CharClass::Punct;
    if (c & (CharClass::Alpha | CharClass::Digit))
        c |= CharClass::Alnum;
    return c;
}

/// `text` converted by ICU from the code page of `from` to that of `to`, where one input byte
/// makes at most `growth` output bytes; empty when the conversion fails.
std::string IcuConvert(const Converter& to, const Converter& from, std::string_view text,
                       std::size_t growth) {
    UErrorCode err = U_ZERO_ERROR;
    // Four spare bytes are added to the worst case: 10 input bytes with growth 3 give a 34-byte
    // buffer.
    std::string out(text.size() * growth + 4, '\0');
    char* target = out.data();
    const char* source = text.data();
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source,
                   text.data() + text.size(), nullptr, nullptr, nullptr, nullptr, true, true, &err);
    // On any failure, a full buffer included, the result is cut to empty rather than left partial.
    out.resize(U_SUCCESS(err) ? static_cast<std::size_t>(target - out.data()) : 0);
    return out;
}

Converter OpenUtf8() {
    UErrorCode err = U_ZERO_ERROR;
    return Converter(ucnv_open("UTF-8", &err));
}

/// ICU's conversion of text in code page `number` to UTF-8; empty when it fails.
std::string IcuToUtf8(int number, std::string_view bytes) {
    return IcuConvert(OpenUtf8(), OpenConverter(number), bytes, 3);
}

/// Index of the first byte of `bytes` from `i` on that is not ASCII; the size when there is
/// none. Sixteen bytes are tested at a time where SSE2 allows.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t i) {
#if defined(__SSE2__)
    // The movemask gathers the high bit of each of 16 bytes. If byte 5 of a block is 0xC3, high is
    // 0x20, ctz gives 5, and i + 5 is returned.
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        if (const int high = _mm_movemask_epi8(block))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    }
#endif
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

const char* CodePage::IcuName(int number) {
    switch (number) {
    case 874:
        return "windows-874-2000";
    case 932:
        return "ibm-943_P15A-2003";
    case 936:
        return "windows-936-2000";
    case 949:
        return "windows-949-2000";
    case 950:
        return "windows-950-2000";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1252:
        return "windows-1252";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    default:
        return nullptr;
    }
}

// A page whose Build fails is stored as null, so later calls return null without retrying. Entries
// are never removed, so returned pointers stay valid.
const CodePage* CodePage::Get(int number) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard lock(mutex);
    auto it = pages.find(number);
    if (it == pages.end()) {
        std::unique_ptr<CodePage> page(new CodePage(number));
        if (!page->Build())
            page.reset();
        it = pages.emplace(number, std::move(page)).first;
    }
    return it->second.get();
}

CodePage::CodePage(int number) : number_(number) {}

bool CodePage::Build() {
    Converter conv = OpenConverter(number_);
    if (!conv)
        return false;
    // Unmappable bytes and characters must fail instead of turning into substitutes.
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    // A page whose characters can take more than one byte counts as double-byte; only then are
    // lead bytes read.
    doubleByte_ = ucnv_getMaxCharSize(conv.get()) > 1;
    if (doubleByte_) {
        UBool starters[256];
        UErrorCode err = U_ZERO_ERROR;
        ucnv_getStarters(conv.get(), starters, &err);
        if (U_SUCCESS(err))
            for (int b = 0; b < 256; ++b)
                lead_[b] = starters[b] != 0;
    }
    // Each byte first maps to itself in both case tables; that stays for lead bytes, undecodable
    // bytes and case images without a single byte.
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        lower_[b] = upper_[b] = byte;
        if (lead_[b])
            continue;
        UChar32 cp = DecodeByte(conv.get(), byte);
        if (cp < 0)
            continue;
        classes_[b] = ClassesOf(cp);
        if (int lo = EncodeToByte(conv.get(), u_tolower(cp)); lo >= 0)
            lower_[b] = static_cast<unsigned char>(lo);
        if (int up = EncodeToByte(conv.get(), u_toupper(cp)); up >= 0)
            upper_[b] = static_cast<unsigned char>(up);
    }
    utf8Table_ = !doubleByte_ && BuildUtf8Table();
    return true;
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
    std::string utf8;
    AppendUtf8(bytes, utf8);
    return utf8;
}

void CodePage::AppendUtf8(std::string_view bytes, std::string& utf8) const {
    if (!utf8Table_) {
        if (!bytes.empty())
            utf8 += IcuToUtf8(number_, bytes);
        return;
    }
    // Runs of ASCII bytes, which most text is made of, are copied whole.
    for (std::size_t i = 0; i < bytes.size();) {
        // Without asciiAsIs_, ascii equals i and every byte goes through the table. For "ab\xE9"
        // with it, "ab" is copied, 0xE9's entry appended, i becomes 3.
        const std::size_t ascii = asciiAsIs_ ? AsciiRunEnd(bytes, i) : i;
        utf8.append(bytes.data() + i, ascii - i);
        if (ascii == bytes.size())
            return;
        const Utf8Char& u = utf8_[static_cast<unsigned char>(bytes[ascii])];
        utf8.append(u.Bytes.data(), u.Size);
        i = ascii + 1;
    }
}

// Each byte is converted alone with a freshly opened converter, not with the stop callbacks Build
// set on its own.
bool CodePage::BuildUtf8Table() {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const std::string utf8 = IcuToUtf8(number_, std::string_view(&byte, 1));
        if (utf8.empty() || utf8.size() > utf8_[b].Bytes.size())
            return false;
        std::copy(utf8.begin(), utf8.end(), utf8_[b].Bytes.begin());
        utf8_[b].Size = static_cast<std::uint8_t>(utf8.size());
    }
    asciiAsIs_ = true;
    // Each of the 128 ASCII bytes must convert to exactly that one byte.
    for (int b = 0; b < 0x80; ++b)
        asciiAsIs_ = asciiAsIs_ && utf8_[b].Size == 1 && utf8_[b].Bytes[0] == static_cast<char>(b);
    return true;
}

std::string CodePage::FromUtf8(std::string_view utf8) const {
    if (utf8.empty())
        return {};
    return IcuConvert(OpenConverter(number_), OpenUtf8(), utf8, 2);
}

} // namespace tavrinel
