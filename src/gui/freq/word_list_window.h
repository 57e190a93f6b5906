#pragma once
/// \file
/// The word list window: a language's corpus word list (or every language's, side by side) in
/// frequency or alphabetical order, or the word clusters of an advanced collocation, as grids
/// of count, share and word that can be copied, saved and printed.

#include "gui/freq/word_list_output_dialog.h"
#include "gui/ui/notification_target.h"
#include "platform/notification.h"
#include "scan/word_list.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPrinter;
class QTableWidget;

namespace tavrinel {
class Session;
}

namespace tavrinel::gui {

class NotificationHub;

enum class WordListKind : std::uint8_t { Frequency, Alphabetical, AdvancedCollocation };

/// What an advanced collocation window belongs to and shows.
struct ClusterLists {
    /// The result window whose hits were counted; none for a corpus word list.
    std::optional<ResultWindowId> Result;
    /// The window caption (UTF-8).
    std::string Caption;
    /// Per list its column title (UTF-8) and its total of counts.
    std::vector<std::string> Labels;
    std::vector<std::int32_t> Totals;
    /// The rows shown at most ("Show first"; 0: all).
    std::int32_t Limit = 0;

    /// The same clusters of the same result window (the totals follow from them).
    bool operator==(const ClusterLists& other) const {
        return Result == other.Result && Caption == other.Caption && Labels == other.Labels &&
               Limit == other.Limit;
    }
};

class WordListWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    /// The corpus word list window of `language` (-1: all) in the order asked, for `lists`
    /// (one per language shown); `Fill` shows them.
    WordListWindow(Session& session, NotificationHub& hub, int language, bool alphabetical,
                   const std::vector<WordListRecords>& lists, QWidget* parent = nullptr);
    /// The advanced collocation window of `language` (-1: all) for `lists` (one per language);
    /// `Fill` shows them.
    WordListWindow(Session& session, NotificationHub& hub, int language,
                   const ClusterLists& clusters, const std::vector<WordListRecords>& lists,
                   QWidget* parent = nullptr);

    /// Fills the grids with the lists, with the caption "Filling list(s)..." meanwhile and, for
    /// a long list, a progress window. False when the user stopped it: the window then empties
    /// and closes.
    bool Fill();

    WordListKind Kind() const { return kind_; }
    int Language() const { return language_; }
    bool Alphabetical() const { return kind_ == WordListKind::Alphabetical; }
    /// What an advanced collocation window shows.
    const ClusterLists& Clusters() const { return clusters_; }
    /// The grid of the `n`-th language shown.
    QTableWidget* Grid(int n) const { return grids_.at(n); }
    /// Saving or printing is under way.
    bool Busy() const { return busy_; }

    /// Copies the selected cells of the focused grid (the first grid when none has the focus):
    /// per row its cells joined by tabs, then CR LF.
    void Copy();
    /// Asks for the options and a file name (in "ConcordancePath") and saves.
    void Save();
    /// Saves with `choice` into `path`; a failed write keeps an existing file as it was.
    void SaveTo(const std::string& path, const WordListOutputChoice& choice);
    /// Asks for the options and prints on `printer`; "Printer..." calls `printerSetup`.
    void Print(QPrinter& printer, const std::function<void()>& printerSetup);
    /// Prints with `choice`.
    void PrintTo(QPrinter& printer, const WordListOutputChoice& choice);

    /// Lets the user choose the frequency font of the focused grid's language.
    void ChangeFont();

    /// Grids show a new frequency font of their language. Corpus lists fill again when the
    /// frequency limits or the lines of a language shown change and close when its frequency list
    /// is dropped; advanced collocation windows close with their result window and when its hits
    /// change.
    void Notify(const Notification& note) override;

private:
    WordListWindow(Session& session, NotificationHub& hub, WordListKind kind, int language,
                   QWidget* parent);
    /// Empty labelled grids for `lists`, titled `labels` in the all-languages layout, under
    /// the window's caption `caption` (UTF-8).
    void Build(const std::string& caption, const std::vector<WordListRecords>& lists,
               const std::vector<std::string>& labels);
    /// Shows `grid` in `language`'s frequency font, its number columns as wide as 6 and 8
    /// digits.
    void ApplyFont(QTableWidget* grid, int language);
    /// Puts the `n`-th list into its grid in its language's code page; false when the user
    /// stopped it.
    bool FillGrid(int n);
    /// The corpus lists again from the languages' frequency lists; closes when one is gone.
    void Refill();
    /// Empties every grid and closes: a stopped fill leaves no part of a list.
    void Discard();
    /// The language of the `n`-th grid.
    int Shown(int n) const { return language_ < 0 ? n : language_; }
    bool ShowsLanguage(int language) const { return language_ < 0 || language == language_; }
    /// The grids' records as saving and printing take them.
    std::vector<WordListTable> Tables(bool withPct) const;
    /// "Corpus Frequency List", "Alphabetical Word List" or "Advanced Collocation".
    std::string Title() const;

    Session& session_;
    NotificationHub& hub_;
    WordListKind kind_;
    int language_;
    /// The window's caption and each grid's label (UTF-8), as the progress windows show them.
    std::string caption_;
    std::vector<std::string> labels_;
    ClusterLists clusters_;
    std::vector<WordListRecords> records_;
    QList<QTableWidget*> grids_;
    WordListOutputChoice saveChoice_, printChoice_;
    bool busy_ = false;
};

} // namespace tavrinel::gui
