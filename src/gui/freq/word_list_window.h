#pragma once
/// \file
/// The word list window: a language's corpus word list (or every language's, side by side) in
/// frequency or alphabetical order, as grids of count, share and word.

#include "gui/ui/notification_target.h"
#include "scan/word_list.h"

#include <QWidget>

class QTableWidget;

namespace tavrinel {
class Session;
}

namespace tavrinel::gui {

class WordListWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    /// The window of `language` (-1: all) in the order asked, its grids filled with `lists`
    /// (one per language shown).
    WordListWindow(Session& session, int language, bool alphabetical,
                   const std::vector<WordListRecords>& lists, QWidget* parent = nullptr);

    int Language() const { return language_; }
    bool Alphabetical() const { return alphabetical_; }
    /// The grid of the `n`-th language shown.
    QTableWidget* Grid(int n) const { return grids_.at(n); }

    /// Closes when the frequency list of a language it shows is dropped.
    void Notify(const Notification& note) override;

private:
    /// A grid with the rows of one list, in the language's frequency font.
    QTableWidget* NewGrid(int language, const WordListRecords& rows);

    Session& session_;
    int language_;
    bool alphabetical_;
    QList<QTableWidget*> grids_;
};

} // namespace tavrinel::gui
