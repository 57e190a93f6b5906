#pragma once
/// \file
/// A display font as the settings keep it: face, size, style bits, colour and character set.
/// The GUI turns it into a real font; core only stores and compares it.

#include <cstdint>
#include <string>

namespace tavrinel {

enum FontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

/// Colours are 0x00BBGGRR.
constexpr std::uint32_t kColorBlack = 0x000000;
constexpr std::uint32_t kColorBlue = 0xFF0000;
constexpr std::uint32_t kColorRed = 0x0000FF;
constexpr std::uint32_t kColorNavy = 0x800000;

struct FontSpec {
    /// The variable-pitch ANSI font every display font starts as.
    std::string Name = "MS Sans Serif";
    int Size = 8;
    int Style = 0;
    std::uint32_t Color = kColorBlack;
    int Charset = 0;

    bool operator==(const FontSpec&) const = default;
};

} // namespace tavrinel
