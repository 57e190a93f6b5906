#pragma once
/// \file
/// Small pieces of the file dialogs that saving windows share.

#include <QString>
#include <QStringList>

namespace tavrinel::gui {

/// The filters of a file dialog from "Name (*.x)|*.x|..." pairs: Qt reads the names with
/// their patterns.
QStringList NameFilters(const QString& filter);

} // namespace tavrinel::gui
