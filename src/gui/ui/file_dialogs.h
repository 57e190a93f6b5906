#pragma once
/// \file
/// Small pieces of the file dialogs that saving and printing windows share.

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace tavrinel::gui {

/// The filters of a file dialog from "Name (*.x)|*.x|..." pairs: Qt reads the names with
/// their patterns.
QStringList NameFilters(const QString& filter);

/// A printer that writes PDF without a file name asks for one ("Print to PDF", starting in
/// `folder`); false when the user cancels.
bool ReadyToPrint(QPrinter& printer, QWidget* parent, const QString& folder);

} // namespace tavrinel::gui
