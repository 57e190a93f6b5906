#pragma once
/// \file
/// Closing a child window of the main window's area.

#include <QMdiSubWindow>
#include <QWidget>

namespace tavrinel::gui {

/// Closes `window` through its frame in the main window's area, or itself when it has none.
inline void CloseChildWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

} // namespace tavrinel::gui
