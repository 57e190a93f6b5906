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

class NotificationHub;
class ResultWindow;

/// `language`'s label in the windows over `result`: its name and, in brackets, its label in
/// the result window (the search term for the searched language), in its code page.
std::string ResultLanguageLabel(const Session& session, const ResultWindow& result, int language);

class CollocationWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    /// The window of `language` (-1: all) over `result`, its tables empty until `Fill`.
    CollocationWindow(Session& session, NotificationHub& hub, ResultWindow& result, int language,
                      QWidget* parent = nullptr);

    /// Fills one table per entry of `tables`, with the caption "Filling list(s)..." meanwhile
    /// and, for a long table, a progress window. False when the user stopped it: the window
    /// then empties and closes.
    bool Fill(const std::vector<CollocTable>& tables);

    int Language() const { return language_; }
    const ResultWindow* Result() const { return result_; }
    QTableWidget* Table(int n) const { return tables_.at(n); }

    /// Copies the selected rows of the focused table (the first when none has the focus), or
    /// all of its rows when exactly one is selected.
    void Copy();

    /// Lets the user choose the frequency font of the focused table's language.
    void ChangeFont();

    /// Closes with its result window; shows a new frequency font of a language it shows; fills its
    /// tables again when its hits or a frequency setting of a language it shows changed, counting
    /// again when the span, the case rule, the stop list or the language's frequency data changed.
    void Notify(const Notification& note) override;

protected:
    /// Empties the tables, a long one under the progress window "Clearing list...".
    void closeEvent(QCloseEvent* event) override;

private:
    /// A read-only table for `language`.
    QTableWidget* NewTable(int language);
    /// Puts `table`'s rows into the `n`-th table: a count and a word column per position.
    /// False when the user stopped it.
    bool FillTable(int n, const CollocTable& table);
    /// The title of the `n`-th table's progress windows.
    std::string ProgressTitle(int n) const;
    /// Counts where needed and fills every table again; closes when the count is cancelled.
    void Refill();
    /// The language of the `n`-th table.
    int Shown(int n) const { return language_ < 0 ? n : language_; }
    /// Empties every table and closes: a stopped fill leaves no part of a list.
    void Discard();
    /// Drops the counts of `language`'s hits, so that the next fill counts them again.
    void DropCounts(int language);

    Session& session_;
    NotificationHub& hub_;
    ResultWindow* result_;
    int language_;
    /// The window's caption and each table's label (UTF-8), as the progress windows show them.
    std::string caption_;
    std::vector<std::string> labels_;
    QList<QTableWidget*> tables_;
    /// What each table shows.
    std::vector<CollocTable> shown_;
};

} // namespace tavrinel::gui
