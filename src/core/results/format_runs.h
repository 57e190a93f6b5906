#pragma once
/// \file
/// Formatting runs of a displayed text line: which bytes of the line are drawn in which font
/// and colour, which run is the anchor that a key-word-in-context display centres, and the
/// label shown beside a line. Core builds them when it renders a line; the text-lines view
/// draws them.

#include "settings/font_spec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

/// A font as a run or label asks for it. Every field that is empty or zero (no name, size 0,
/// colour 0, no style bits) keeps the value of the view's own font.
struct FontInfo {
    std::string Name;
    /// FontStyle bits.
    int Style = 0;
    /// 0x00BBGGRR, as FontSpec keeps colours.
    std::uint32_t Color = 0;
    /// Points.
    int Size = 0;

    FontInfo() = default;
    /// The display font of a language's settings, charset aside.
    explicit FontInfo(const FontSpec& setting)
        : Name(setting.Name), Style(setting.Style), Color(setting.Color), Size(setting.Size) {}

    bool operator==(const FontInfo&) const = default;
};

/// One formatting run of a line. Start and Length count bytes of the line text in its
/// language's code page; Start is 1-based.
struct FormatInfo {
    std::int32_t Start = 1;
    std::int32_t Length = 0;
    /// The key-word run of a key-word-in-context line: the run a centred view centres.
    bool Anchor = false;
    /// The run of the main hit.
    bool Hit = false;
    FontInfo Font;

    bool operator==(const FormatInfo&) const = default;
};

/// The runs of one line, in increasing start order and not overlapping.
using FormatArray = std::vector<FormatInfo>;

/// The fonts a view measures its lines with.
using FontsArray = std::vector<FontInfo>;

/// Horizontal placement of lines in a view, and of a label in its column.
enum class Alignment : std::uint8_t { Left = 0, Right = 1, Center = 2 };

/// The label of a line, shown in the view's left-hand column. The text is in the line's code
/// page like the line itself.
struct LabelInfo {
    std::string Text;
    tavrinel::Alignment Alignment = Alignment::Left;
    FontInfo Font;

    bool operator==(const LabelInfo&) const = default;
};

} // namespace tavrinel
