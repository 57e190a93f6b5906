#pragma once
/// \file
/// The page machinery of printed output, shared by every window that prints: a document of
/// pages with a header (title, page number, a rule) and a footer, filled block by block.
/// Core computes the page geometry and the texts here and drives a `PagePrinter`; the desktop
/// program paints on a real printer or a PDF file.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

/// The orientation a print asks for; `Current` keeps the one the printer is set to.
enum class PageOrientation : std::uint8_t { Portrait, Landscape, Current };

/// What a printer tells of its page, in printer pixels.
struct PageMetrics {
    int PrintableWidth = 0;
    int PrintableHeight = 0;
    /// Physical offsets of the printable area.
    int OffsetX = 0;
    int OffsetY = 0;
    /// Vertical dots per inch.
    int DpiY = 0;
};

/// Where things go on a page, in printer pixels.
struct PageGeometry {
    int Gap = 0;
    int Top = 0;
    int Left = 0;
    int Right = 0;
    /// The lowest place a block may reach: above the footer and a gap.
    int Bottom = 0;
    /// Width of one language's column when the languages are printed side by side.
    int ColumnWidth = 0;
};

/// Millimetres in printer pixels at `dpiY` vertical dots per inch, rounded.
int Millimetres(double mm, int dpiY);

/// The geometry of a page: a 2 mm gap, at least 5 mm at the top, 25 mm at the left and 5 mm
/// at the right, `columns` columns (at least 1), and a footer `footerHeight` high.
PageGeometry ComputePageGeometry(const PageMetrics& metrics, int columns, int footerHeight);

/// The title in the header: "%s: %s" of the title and the language name ("All" for all).
std::string PrintTitle(const std::string& title, const std::string& languageName);
/// "Page %d".
std::string PageNumberText(int page);
/// "Printed by %s on %s at %s" of the product, the date and the time.
std::string PrintFooter(const std::string& product, const std::string& date,
                        const std::string& time);

/// A block `height` high placed at `y` would pass the bottom of the page.
bool PassesBottom(int y, int height, const PageGeometry& geometry);

/// A printer that core fills with blocks of text lines, all texts in UTF-8.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    /// Starts the document in `orientation` (remembering the printer's own), titled with
    /// `PrintTitle` of `title` and language `language` (-1 all), and draws the first page's
    /// header and footer.
    virtual void BeginPrint(PageOrientation orientation, int language,
                            const std::string& title) = 0;
    /// Prints `lines` word-wrapped across the page in `language`'s system font, on a new page
    /// when they do not fit below what came before; a block taller than a page continues on
    /// the next. With `separator` a short rule follows.
    virtual void PrintBlock(const std::vector<std::string>& lines, int language,
                            bool separator) = 0;
    /// Prints one row of columns, part i in language i's column, on a new page when it does
    /// not fit.
    virtual void PrintColumns(const std::vector<std::string>& parts) = 0;
    /// Ends the page and starts the next with its header and footer.
    virtual void NewPage() = 0;
    /// Ends the document and restores the printer's orientation.
    virtual void EndPrint() = 0;
};

} // namespace tavrinel
