/*
 * Converts between the settings' font description and QFont, starting from the application font so
 * that unset fields keep the system's values. ToQFont and ToFontSpec carry face, point size and
 * style bits in both directions. ModifiedFont lays a run's font over a base font, and colours
 * decode from an integer.
 */
#include "gui/ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace tavrinel::gui {
namespace {

/// Sets the face when this desktop has it, and the size when it is positive.
void SetFaceAndSize(QFont& font, const std::string& name, int size) {
    if (!name.empty() && QFontDatabase::hasFamily(QString::fromStdString(name)))
        font.setFamily(QString::fromStdString(name));
    if (size > 0)
        font.setPointSize(size);
}

void SetStyle(QFont& font, int style) {
    // Each flag follows its bit, so a style of 0 clears all four.
    font.setBold(style & FontStyle::Bold);
    font.setItalic(style & FontStyle::Italic);
    font.setUnderline(style & FontStyle::Underline);
    font.setStrikeOut(style & FontStyle::StrikeOut);
}

} // namespace

QFont ToQFont(const FontSpec& setting) {
    QFont font = QApplication::font();
    SetFaceAndSize(font, setting.Name, setting.Size);
    SetStyle(font, setting.Style);
    return font;
}

FontSpec ToFontSpec(const QFont& font, const FontSpec& before) {
    FontSpec chosen = before;
    chosen.Name = font.family().toStdString();
    // pointSize is -1 for a font sized in pixels; the earlier size is kept then.
    chosen.Size = font.pointSize() > 0 ? font.pointSize() : before.Size;
    chosen.Style = (font.bold() ? FontStyle::Bold : 0) | (font.italic() ? FontStyle::Italic : 0) |
                   (font.underline() ? FontStyle::Underline : 0) |
                   (font.strikeOut() ? FontStyle::StrikeOut : 0);
    return chosen;
}

QFont ModifiedFont(const QFont& base, const FontInfo& info) {
    QFont font = base;
    SetFaceAndSize(font, info.Name, info.Size);
    // A style of 0 means the run sets no style, so the base's bold, italic and the rest stay as
    // they are.
    if (info.Style != 0)
        SetStyle(font, info.Style);
    return font;
}

QColor ModifiedColor(const QColor& base, const FontInfo& info) {
    return info.Color != 0 ? ToQColor(info.Color) : base;
}

QColor ToQColor(std::uint32_t color) {
    // The low byte is red: 0x0000FF00 gives (0, 255, 0), pure green.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont DialogFont() {
    FontSpec setting;
    QFont font = ToQFont(setting);
    // A stand-in family at 8 points is hard to read on today's screens; keep the system size.
    if (!QFontDatabase::hasFamily(QString::fromStdString(setting.Name)))
        font.setPointSizeF(QApplication::font().pointSizeF());
    return font;
}

} // namespace tavrinel::gui
