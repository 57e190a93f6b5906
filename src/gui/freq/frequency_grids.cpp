/*
 * Helpers the word list and collocation windows share. They set a grid's font and row height from
 * a language's frequency font slot, find which grid holds the focus, and place a window's body
 * under a Display menu whose one action calls back into the window.
 */
#include "gui/freq/frequency_grids.h"

#include "gui/ui/child_window.h"
#include "gui/ui/fonts.h"
#include "session/session.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

namespace tavrinel::gui {

void ApplyFrequencyFont(QTableWidget* grid, const Session& session, int language) {
    grid->setFont(ToQFont(session.Language(language).Fonts[Index(FontSlot::Frequency)]));
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
}

int FocusedGrid(const QWidget* window, const QList<QTableWidget*>& grids) {
    const QWidget* focus = window->focusWidget();
    // A focus widget nested inside a grid counts for that grid. With no focus, or the focus
    // outside every grid, the result is 0, the first grid.
    for (int n = 0; n < grids.size(); ++n)
        if (focus && (focus == grids[n] || grids[n]->isAncestorOf(focus)))
            return n;
    return 0;
}

void LayOutWithDisplayMenu(QWidget* window, QWidget* body,
                           const std::function<void()>& changeFont) {
    auto* display = new QMenu("&Display", window);
    QObject::connect(display->addAction("Change &Font..."), &QAction::triggered, window,
                     changeFont);
    LayOutWithMenu(window, display, body);
}

} // namespace tavrinel::gui
