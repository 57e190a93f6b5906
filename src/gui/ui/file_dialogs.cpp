/*
 * Keeps each even-indexed piece of a "|"-separated filter as a dialog name; a final name with no
 * pattern after it is dropped.
 */
#include "gui/ui/file_dialogs.h"

#include <QFileDialog>

namespace tavrinel::gui {

QStringList NameFilters(const QString& filter) {
    QStringList names;
    const QStringList parts = filter.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i];
    return names;
}

} // namespace tavrinel::gui
