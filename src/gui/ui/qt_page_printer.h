#pragma once
/// \file
/// The page machinery painted on a Qt printer (a real one or a PDF file): header, footer, page
/// breaks and word-wrapped blocks, placed by the geometry core computes.

#include "platform/page_printer.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>

class QPrinter;
class QWidget;

namespace tavrinel {
class Session;
namespace gui {

/// A PDF printer without an output file asks for one, starting in `folder`; false when none was
/// chosen.
bool ReadyToPrint(QPrinter& printer, QWidget* parent, const std::string& folder);

class QtPagePrinter : public PagePrinter {
public:
    /// Prints on `printer`; blocks in each language's system font, the footer in `footerFont`
    /// made italic.
    QtPagePrinter(QPrinter& printer, const Session& session, QFont footerFont);
    ~QtPagePrinter() override;

    void BeginPrint(PageOrientation orientation, int language, const std::string& title) override;
    void PrintBlock(const std::vector<std::string>& lines, int language, bool separator) override;
    void PrintColumns(const std::vector<std::string>& parts) override;
    void NewPage() override;
    void EndPrint() override;

    /// The page printed on now, 1 for the first.
    int Page() const { return page_; }

private:
    void DrawHeaderAndFooter();
    QFont SystemFont(int language) const;

    QPrinter& printer_;
    const Session& session_;
    QFont footerFont_;
    QPainter painter_;
    QPageLayout::Orientation savedOrientation_ = QPageLayout::Portrait;
    PageGeometry geometry_;
    QString title_, footer_;
    int page_ = 0;
    int y_ = 0;
};

} // namespace gui
} // namespace tavrinel
