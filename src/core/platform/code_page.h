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

/// Classes of one byte, as bits.
enum CharClass : std::uint16_t {
    ccUpper = 1 << 0,
    ccLower = 1 << 1,
    ccAlpha = 1 << 2,
    ccDigit = 1 << 3,
    ccXDigit = 1 << 4,
    ccSpace = 1 << 5,
    ccPrint = 1 << 6,
    ccGraph = 1 << 7,
    ccBlank = 1 << 8,
    ccCntrl = 1 << 9,
    ccPunct = 1 << 10,
    ccAlnum = 1 << 11,
};

class CodePage {
public:
    /// The shared table of a Windows code page number (1250..1258, 874, 932, 936, 949, 950),
    /// or nullptr when ICU cannot open it. Tables are built once and live until exit.
    static const CodePage* Get(int number);
    /// ICU's converter name for a Windows code page number, or nullptr if we know none.
    static const char* IcuName(int number);

    int Number() const { return number_; }
    bool IsDoubleByte() const { return doubleByte_; }

    std::uint16_t Classes(unsigned char b) const { return classes_[b]; }
    bool Is(unsigned char b, CharClass c) const { return (classes_[b] & c) != 0; }
    /// Lower/upper case image of a byte; the byte itself when it has none in one byte.
    unsigned char ToLower(unsigned char b) const { return lower_[b]; }
    unsigned char ToUpper(unsigned char b) const { return upper_[b]; }
    /// The byte starts a two-byte character (double-byte pages only).
    bool IsLeadByte(unsigned char b) const { return lead_[b]; }

    /// Converts text in this code page to UTF-8; undecodable bytes become U+FFFD.
    std::string ToUtf8(std::string_view bytes) const;
    /// Converts UTF-8 to this code page; characters it lacks become its substitution byte.
    std::string FromUtf8(std::string_view utf8) const;

private:
    explicit CodePage(int number);
    bool Build();

    int number_;
    bool doubleByte_ = false;
    std::array<std::uint16_t, 256> classes_{};
    std::array<unsigned char, 256> lower_{};
    std::array<unsigned char, 256> upper_{};
    std::array<bool, 256> lead_{};
};

} // namespace tavrinel
