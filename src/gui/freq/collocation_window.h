#pragma once
/// \file
/// The collocation window ("Frequency Statistics") of a result window: per language shown, a
/// table of the words at each position around the search term with their counts.

#include "results/collocation.h"

#include <QWidget>

class QTableWidget;

namespace tavrinel {
class Session;
}

namespace tavrinel::gui {

class ResultWindow;

class CollocationWindow : public QWidget {
    Q_OBJECT
public:
    /// The window of `language` (-1: all) over `result`, one table per entry of `tables`.
    CollocationWindow(Session& session, ResultWindow& result, int language,
                      const std::vector<CollocTable>& tables, QWidget* parent = nullptr);

    int Language() const { return language_; }
    const ResultWindow* Result() const { return result_; }
    QTableWidget* Table(int n) const { return tables_.at(n); }

private:
    /// A read-only table of `table`'s rows: a count and a word column per position.
    QTableWidget* NewTable(int language, const CollocTable& table);
    /// The language's label: its name and its label in the result window.
    std::string Label(int language) const;

    Session& session_;
    ResultWindow* result_;
    int language_;
    QList<QTableWidget*> tables_;
};

} // namespace tavrinel::gui
