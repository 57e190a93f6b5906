#include "gui/ui/file_dialogs.h"

#include <QFileDialog>
#include <QPrinter>

namespace tavrinel::gui {

QStringList NameFilters(const QString& filter) {
    QStringList names;
    const QStringList parts = filter.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i];
    return names;
}

bool ReadyToPrint(QPrinter& printer, QWidget* parent, const QString& folder) {
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    const QString pdf =
        QFileDialog::getSaveFileName(parent, "Print to PDF", folder, "PDF Files (*.pdf)");
    if (pdf.isEmpty())
        return false;
    printer.setOutputFileName(pdf);
    return true;
}

} // namespace tavrinel::gui
