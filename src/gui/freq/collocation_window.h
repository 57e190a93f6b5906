#pragma once
/// \file
/// The collocation window ("Frequency Statistics") of a result window: per language shown, a
/// table of the words at each position around the search term with their counts.

#include "gui/ui/notification_target.h"
#include "results/collocation.h"

#include <QWidget>

class QTableWidget;

namespace tavrinel {
class Session;
}

namespace tavrinel::gui {

class ResultWindow;

/// `language`'s label in the windows over `result`: its name and, in brackets, its label in
/// the result window (the search term for the searched language), in its code page.
std::string ResultLanguageLabel(const Session& session, const ResultWindow& result, int language);

class CollocationWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    /// The window of `language` (-1: all) over `result`, one table per entry of `tables`.
    CollocationWindow(Session& session, ResultWindow& result, int language,
                      const std::vector<CollocTable>& tables, QWidget* parent = nullptr);

    int Language() const { return language_; }
    const ResultWindow* Result() const { return result_; }
    QTableWidget* Table(int n) const { return tables_.at(n); }

    /// Copies the selected rows of the focused table (the first when none has the focus), or
    /// all of its rows when exactly one is selected.
    void Copy();

    /// Closes with its result window; fills its tables again when its hits or a frequency
    /// setting of a language it shows changed, counting again when the span, the case rule,
    /// the stop list or the language's frequency data changed.
    void Notify(const Notification& note) override;

private:
    /// A read-only table for `language`.
    QTableWidget* NewTable(int language);
    /// Puts `table`'s rows into `grid`: a count and a word column per position.
    void FillTable(QTableWidget* grid, int language, const CollocTable& table);
    /// Counts where needed and fills every table again; closes when the count is cancelled.
    void Refill();
    /// The language of the `n`-th table.
    int Shown(int n) const { return language_ < 0 ? n : language_; }
    void CloseWindow();
    /// Drops the counts of `language`'s hits, so that the next fill counts them again.
    void DropCounts(int language);

    Session& session_;
    ResultWindow* result_;
    int language_;
    QList<QTableWidget*> tables_;
    /// What each table shows.
    std::vector<CollocTable> shown_;
};

} // namespace tavrinel::gui
