#include "gui/ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace tavrinel::gui {

QFont ToQFont(const FontSpec& spec) {
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(QString::fromStdString(spec.Name)))
        font.setFamily(QString::fromStdString(spec.Name));
    if (spec.Size > 0)
        font.setPointSize(spec.Size);
    font.setBold(spec.Style & fsBold);
    font.setItalic(spec.Style & fsItalic);
    font.setUnderline(spec.Style & fsUnderline);
    font.setStrikeOut(spec.Style & fsStrikeOut);
    return font;
}

QColor ToQColor(std::uint32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont DialogFont() {
    FontSpec spec;
    QFont font = ToQFont(spec);
    // A stand-in family at 8 points is hard to read on today's screens; keep the system size.
    if (!QFontDatabase::hasFamily(QString::fromStdString(spec.Name)))
        font.setPointSizeF(QApplication::font().pointSizeF());
    return font;
}

} // namespace tavrinel::gui
