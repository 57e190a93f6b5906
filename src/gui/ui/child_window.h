#pragma once
/// \file
/// Laying out and closing a child window of the main window's area.

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

namespace tavrinel::gui {

/// Lays out `window` as its menu bar holding `menu` above `body`, which fills the rest.
inline void LayOutWithMenu(QWidget* window, QMenu* menu, QWidget* body) {
    auto* menus = new QMenuBar;
    menus->addMenu(menu);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(body);
}

/// Closes `window` through its frame in the main window's area, or itself when it has none.
inline void CloseChildWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

} // namespace tavrinel::gui
