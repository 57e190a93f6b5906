#pragma once
/// \file
/// What the word list and collocation windows share: grids in a language's frequency font,
/// the grid the user works in, and the "&Display" menu that changes that font.

#include <QList>

#include <functional>

class QTableWidget;
class QWidget;

namespace tavrinel {
class Session;
}

namespace tavrinel::gui {

/// Shows `grid` in `language`'s frequency font, each row as high as a line of it plus 4.
void ApplyFrequencyFont(QTableWidget* grid, const Session& session, int language);

/// The index of the grid of `grids` in `window` that has, or last had, the focus; 0 when none.
int FocusedGrid(const QWidget* window, const QList<QTableWidget*>& grids);

/// Lays `window` out as a menu bar with "&Display" / "Change &Font...", which calls
/// `changeFont`, above `body`.
void LayOutWithDisplayMenu(QWidget* window, QWidget* body, const std::function<void()>& changeFont);

} // namespace tavrinel::gui
