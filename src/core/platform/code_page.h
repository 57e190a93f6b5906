#pragma once
/// \file
/// Windows ANSI code pages as the corpus bytes use them: per-byte character classes, the
/// one-byte case maps, lead bytes of double-byte pages, and conversion to and from UTF-8.
/// Everything is read from ICU's converter tables, so the results match what the bytes mean.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrinel {

/// Classes of one byte, as bits of a mask: a byte has several at once, and the tables hold the
/// mask itself so that a test is one `&`.
namespace CharClass {
using Mask = std::uint16_t;
inline constexpr Mask Upper = 1 << 0;
inline constexpr Mask Lower = 1 << 1;
inline constexpr Mask Alpha = 1 << 2;
inline constexpr Mask Digit = 1 << 3;
inline constexpr Mask XDigit = 1 << 4;
inline constexpr Mask Space = 1 << 5;
inline constexpr Mask Print = 1 << 6;
inline constexpr Mask Graph = 1 << 7;
inline constexpr Mask Blank = 1 << 8;
inline constexpr Mask Cntrl = 1 << 9;
inline constexpr Mask Punct = 1 << 10;
inline constexpr Mask Alnum = 1 << 11;
} // namespace CharClass

class CodePage {
public:
    /// The shared table of a Windows code page number (1250..1258, 874, 932, 936, 949, 950),
    /// or nullptr when ICU cannot open it. Tables are built once and live until exit.
    static const CodePage* Get(int number);
    /// ICU's converter name for a Windows code page number, or nullptr if we know none.
    static const char* IcuName(int number);

    int Number() const { return number_; }
    bool IsDoubleByte() const { return doubleByte_; }

    CharClass::Mask Classes(unsigned char b) const { return classes_[b]; }
    /// The byte has some class of the mask `c`.
    bool Is(unsigned char b, CharClass::Mask c) const { return (classes_[b] & c) != 0; }
    /// Lower/upper case image of a byte; the byte itself when it has none in one byte.
    unsigned char ToLower(unsigned char b) const { return lower_[b]; }
    unsigned char ToUpper(unsigned char b) const { return upper_[b]; }
    /// The byte starts a two-byte character (double-byte pages only).
    bool IsLeadByte(unsigned char b) const { return lead_[b]; }

    /// Converts text in this code page to UTF-8; undecodable bytes become U+FFFD. A one-byte page
    /// converts through its table of each byte's UTF-8 text; ICU converts double-byte pages.
    std::string ToUtf8(std::string_view bytes) const;
    /// Appends `ToUtf8(bytes)` to `utf8`.
    void AppendUtf8(std::string_view bytes, std::string& utf8) const;
    /// Converts UTF-8 to this code page; characters it lacks become its substitution byte.
    std::string FromUtf8(std::string_view utf8) const;

private:
    /// The UTF-8 text of one byte of a one-byte page.
    struct Utf8Char {
        std::array<char, 3> Bytes{};
        std::uint8_t Size = 0;
    };

    explicit CodePage(int number);
    bool Build();
    /// Fills `utf8_` with ICU's conversion of each byte; false when a byte does not convert
    /// to at most three bytes of UTF-8 (the page then converts through ICU).
    bool BuildUtf8Table();

    int number_;
    bool doubleByte_ = false;
    std::array<std::uint16_t, 256> classes_{};
    std::array<unsigned char, 256> lower_{};
    std::array<unsigned char, 256> upper_{};
    std::array<bool, 256> lead_{};
    bool utf8Table_ = false;
    std::array<Utf8Char, 256> utf8_{};
    /// Every ASCII byte converts to itself (the table's runs of them are copied whole).
    bool asciiAsIs_ = false;
};

} // namespace tavrinel
