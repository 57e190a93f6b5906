#pragma once
/// \file
/// Turns the fonts the settings name into real fonts of this desktop.

#include "results/format_runs.h"
#include "settings/font_spec.h"

#include <QColor>
#include <QFont>

namespace tavrinel::gui {

/// The font of the settings' face name and size, falling back to the system font's family
/// when the face is not installed; style bits applied.
QFont ToQFont(const FontSpec& setting);
/// The setting of a font the user chose, keeping the setting's colour and character set.
FontSpec ToFontSpec(const QFont& font, const FontSpec& before);
/// The font colour (stored as 0x00BBGGRR).
QColor ToQColor(std::uint32_t color);
/// `base` changed by a run's or label's font: each field that is set replaces the base's.
QFont ModifiedFont(const QFont& base, const FontInfo& info);
/// The run's or label's colour, or `base` when it sets none.
QColor ModifiedColor(const QColor& base, const FontInfo& info);
/// The font message dialogs use: "MS Sans Serif" at 8 points, or its stand-in.
QFont DialogFont();

} // namespace tavrinel::gui
