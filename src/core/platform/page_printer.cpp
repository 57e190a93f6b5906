/*
 * Converts millimetres to printer pixels, lays out a page from the printer's metrics, and builds
 * the header and footer texts; `PassesBottom` uses the computed geometry to decide when a block
 * needs a new page.
 */
#include "platform/page_printer.h"

#include <algorithm>
#include <cmath>

namespace tavrinel {

int Millimetres(double mm, int dpiY) {
    // An inch is 25.4 mm, so 5 mm at 600 dpi gives 5 * 600 / 25.4 = 118.1, rounded to 118.
    return static_cast<int>(std::lround(mm * dpiY / 25.4));
}

PageGeometry ComputePageGeometry(const PageMetrics& metrics, int columns, int footerHeight) {
    PageGeometry page;
    const int dpi = metrics.DpiY;
    page.Gap = Millimetres(2, dpi);
    // Whichever is larger wins, so content never starts inside the printer's physical offset.
    page.Top = std::max(Millimetres(5, dpi), metrics.OffsetY);
    page.Left = std::max(metrics.OffsetX, Millimetres(25, dpi));
    page.Right = metrics.PrintableWidth - Millimetres(5, dpi);
    // The max with 1 keeps a zero or negative column count from dividing by zero.
    page.ColumnWidth = (page.Right - page.Left) / std::max(columns, 1);
    page.Bottom = metrics.PrintableHeight - footerHeight - page.Gap;
    return page;
}

std::string PrintTitle(const std::string& title, const std::string& languageName) {
    return title + ": " + languageName;
}

std::string PageNumberText(int page) {
    return "Page " + std::to_string(page);
}

std::string PrintFooter(const std::string& product, const std::string& date,
                        const std::string& time) {
    return "Printed by " + product + " on " + date + " at " + time;
}

bool PassesBottom(int y, int height, const PageGeometry& geometry) {
    // The gap counts too: with y 900, height 80, gap 47 and bottom 1000, 1027 passes.
    return y + height + geometry.Gap > geometry.Bottom;
}

} // namespace tavrinel
