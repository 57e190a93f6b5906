#pragma once
/// \file
/// Closing a document window together with its frame in the main window's child area.

#include <QWidget>

namespace tavrinel::gui {

/// Closes the frame that holds `window`, or the window itself when it has none.
inline void CloseWithFrame(QWidget* window) {
    if (QWidget* frame = window->parentWidget())
        frame->close();
    else
        window->close();
}

} // namespace tavrinel::gui
