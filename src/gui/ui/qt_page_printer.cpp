/*
 * Prints on a QPrinter through a QPainter. BeginPrint sets the orientation, opens the painter,
 * computes the page geometry and draws the first header. PrintBlock and PrintColumns then place
 * text at the running y_ and call NewPage when it would pass the bottom. EndPrint closes the
 * painter and restores the orientation. Fonts come from each language's System slot in the
 * session, and the destructor ends a print still in progress.
 */
#include "gui/ui/qt_page_printer.h"

#include "gui/ui/fonts.h"
#include "platform/error.h"
#include "session/session.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>

namespace tavrinel::gui {

bool ReadyToPrint(QPrinter& printer, QWidget* parent, const std::string& folder) {
    // Only PDF output with no file name needs asking; a real printer or a named file prints as it
    // is.
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    const QString pdf = QFileDialog::getSaveFileName(
        parent, "Print to PDF", QString::fromStdString(folder), "PDF Files (*.pdf)");
    // An empty name means the save dialog was cancelled; false tells the caller not to print.
    if (pdf.isEmpty())
        return false;
    printer.setOutputFileName(pdf);
    return true;
}

namespace {

/// The lines of `text` word-wrapped to `width` in `font`, laid out one below the other.
std::unique_ptr<QTextLayout> WrappedLayout(const QString& text, const QFont& font,
                                           QPaintDevice* device, int width) {
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    // A long word with no space still breaks, anywhere, so no line exceeds the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        // Each line is stacked under the one before, so boundingRect gives the height of the whole
        // block.
        line.setPosition({0, y});
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

} // namespace

QtPagePrinter::QtPagePrinter(QPrinter& printer, const Session& session, QFont footerFont)
    : printer_(printer), session_(session), footerFont_(std::move(footerFont)) {
    footerFont_.setItalic(true);
}

QtPagePrinter::~QtPagePrinter() {
    if (painter_.isActive())
        EndPrint();
}

QFont QtPagePrinter::SystemFont(int language) const {
    return ToQFont(session_.Language(language).Fonts[Index(FontSlot::System)]);
}

void QtPagePrinter::BeginPrint(PageOrientation orientation, int language,
                               const std::string& title) {
    // Saved before any change, so that EndPrint, or a failed begin, can put it back.
    savedOrientation_ = printer_.pageLayout().orientation();
    if (orientation != PageOrientation::Current)
        printer_.setPageOrientation(orientation == PageOrientation::Landscape
                                        ? QPageLayout::Landscape
                                        : QPageLayout::Portrait);
    // A negative language prints every language side by side: the title says "All" and the
    // geometry gets one column per language.
    const std::string name = language < 0 ? "All" : session_.Language(language).LanguageName;
    title_ = QString::fromStdString(PrintTitle(title, name));
    // The orientation is restored before throwing, because EndPrint is never reached when begin
    // fails.
    if (!painter_.begin(&printer_)) {
        printer_.setPageOrientation(savedOrientation_);
        throw Error("The printer could not start the document.");
    }
    const QRect printable = printer_.pageLayout().paintRectPixels(printer_.resolution());
    PageMetrics metrics{printable.width(), printable.height(), printable.left(), printable.top(),
                        printer_.logicalDpiY()};
    const QDateTime now = QDateTime::currentDateTime();
    footer_ = QString::fromStdString(PrintFooter(
        kProductName, QLocale().toString(now.date(), QLocale::ShortFormat).toStdString(),
        QLocale().toString(now.time(), QLocale::ShortFormat).toStdString()));
    const int footerHeight = QFontMetrics(footerFont_, &printer_).height();
    geometry_ =
        ComputePageGeometry(metrics, language < 0 ? session_.LanguagesCount : 1, footerHeight);
    page_ = 1;
    DrawHeaderAndFooter();
}

void QtPagePrinter::DrawHeaderAndFooter() {
    const PageGeometry& g = geometry_;
    y_ = g.Top;
    QFont header("Arial", 10);
    header.setBold(true);
    painter_.setFont(header);
    const int height = QFontMetrics(header, &printer_).height();
    const QRect band(g.Left, y_, g.Right - g.Left, height);
    painter_.drawText(band, Qt::AlignLeft | Qt::AlignTop, title_);
    painter_.drawText(band, Qt::AlignRight | Qt::AlignTop,
                      QString::fromStdString(PageNumberText(page_)));
    y_ += height + g.Gap;
    painter_.drawLine(g.Left, y_, g.Right, y_);
    y_ += g.Gap;
    painter_.setFont(footerFont_);
    // The footer baseline sits one gap plus the font's ascent below g.Bottom, outside the body
    // area.
    painter_.drawText(
        QPoint(g.Left, g.Bottom + g.Gap + QFontMetrics(footerFont_, &printer_).ascent()), footer_);
}

void QtPagePrinter::NewPage() {
    printer_.newPage();
    ++page_;
    DrawHeaderAndFooter();
}

void QtPagePrinter::PrintBlock(const std::vector<std::string>& lines, int language,
                               bool separator) {
    const PageGeometry& g = geometry_;
    const QFont font = SystemFont(language);
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    int height = 0;
    for (const std::string& line : lines) {
        layouts.push_back(
            WrappedLayout(QString::fromStdString(line), font, &printer_, g.Right - g.Left));
        height += static_cast<int>(layouts.back()->boundingRect().height());
    }
    const int top = y_;
    // A block that does not fit starts a new page, unless it already starts at the page top, where
    // a new page would not help.
    if (PassesBottom(y_, height, g) && top > g.Top)
        NewPage();
    painter_.setFont(font);
    // A block taller than a page goes on over the next pages, line by line.
    for (const auto& layout : layouts)
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineHeight = static_cast<int>(line.height());
            // Breaks inside a block one line at a time; the y_ test keeps a line near the top from
            // moving to yet another page.
            if (PassesBottom(y_, lineHeight, g) && y_ > geometry_.Top + lineHeight)
                NewPage();
            // Subtracting line.y() cancels the offset WrappedLayout gave the line, so it is drawn
            // at y_.
            line.draw(&painter_, QPointF(g.Left, y_ - line.y()));
            y_ += lineHeight;
        }
    if (separator) {
        // A 5 mm rule at the left margin marks the end of the block.
        painter_.drawLine(g.Left, y_, g.Left + Millimetres(5, printer_.logicalDpiY()), y_);
        y_ += g.Gap;
    }
}

void QtPagePrinter::PrintColumns(const std::vector<std::string>& parts) {
    const PageGeometry& g = geometry_;
    int height = 0;
    for (std::size_t i = 0; i < parts.size(); ++i)
        height =
            std::max(height, QFontMetrics(SystemFont(static_cast<int>(i)), &printer_).height());
    if (PassesBottom(y_, height, g))
        NewPage();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int language = static_cast<int>(i);
        painter_.setFont(SystemFont(language));
        // Column i is language i: with ColumnWidth 300 and Gap 20, column 2 starts at Left + 640.
        const QRect column(g.Left + language * (g.ColumnWidth + g.Gap), y_, g.ColumnWidth, height);
        QString text = QString::fromStdString(parts[i]);
        text.replace('\t', "    ");
        painter_.drawText(column, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    y_ += height;
}

void QtPagePrinter::EndPrint() {
    painter_.end();
    // Restores the orientation BeginPrint saved, so the printer keeps the user's setting.
    printer_.setPageOrientation(savedOrientation_);
}

} // namespace tavrinel::gui
