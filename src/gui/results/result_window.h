#pragma once
/// \file
/// The result window of a search: one text-lines view per language, the searched language's
/// on top and the aligned segments of the others below, every line of every view belonging to
/// the same hit. It runs the search that fills it, keeps the views in step, and offers the
/// "&Display" commands: fonts, context type, suppressing, concealing, collocates, wrapping,
/// line numbers and letters, deleting and copying lines.

#include "gui/ui/notification_target.h"
#include "results/concordance.h"
#include "results/hot_word_options.h"
#include "results/hot_words.h"
#include "results/result_output.h"
#include "results/result_window_rules.h"
#include "settings/search_rec.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QPrinter;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;

namespace tavrinel {
class Search;
class Session;
namespace gui {

class DistributionWindow;
class LargerContextWindow;
class StringsView;

/// The commands of a result window, named after their captions.
struct ResultActions {
    QAction *ChangeFont, *ChangeHighlightFont, *ChangeCollocateFont, *ChangeHotWordsFont;
    QAction *ContextType, *SuppressNormalTags, *SuppressSpecialTags, *SuppressWords;
    QAction *HighlightCollocates, *WordWrap, *ShowLineNumbers, *ConcealHits, *ConcealCollocates;
    QAction *Distribution, *DeleteItems, *CopyToClipboard;
    QAction *SearchQuery, *ClearSearchQuery, *HotWords, *Translations, *ClearHotWords;
    QAction *QueryItemsEnd, *RemoveLetter, *RemoveAllLetters, *KwicSort, *DisplayInfo;
    /// "S&ort": the items of its submenus, the fixed key pairs and "&Advanced Sort...".
    std::vector<QAction*> SortItems;
    QAction* AdvancedSort;
    /// "&a" to "&z".
    std::array<QAction*, 26> Letters;
};

class ResultWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    /// An empty result of every language, searched in `mainLanguage`; notifications to other
    /// windows and the main window's status text go through `hub`.
    ResultWindow(Session& session, NotificationHub& hub, int mainLanguage,
                 QWidget* parent = nullptr);
    /// The same with the languages 0 to `languageCount` - 1 only (a parallel search's).
    ResultWindow(Session& session, NotificationHub& hub, int mainLanguage, int languageCount,
                 QWidget* parent = nullptr);
    ~ResultWindow() override;

    /// Runs a search request into the window, adding to the lines it has. With the append bit
    /// the request's first term joins the window's caption. Errors are raised; the lines
    /// found before stay.
    void RunSearch(const SearchRec& request);

    /// Runs a parallel search into the window: the first request over its language, the
    /// others inside the aligned text of each hit. Errors are raised; the lines found stay.
    void RunParallelSearch(const std::vector<SearchRec>& requests);
    /// "&Search Query" for a language other than the searched one: the query dialog, then
    /// `ApplyQuery` with its request.
    void RunQuery(int language);
    /// Searches `request` inside the aligned text of every line of `language` and highlights
    /// what it finds; earlier query hits stay. A failure shows its message.
    void ApplyQuery(int language, const SearchRec& request);
    /// "&Clear Search Query": the query hits of `language` go.
    void ClearQuery(int language);
    /// The request last applied to a language: its parallel search request or its query.
    const std::optional<SearchRec>& Query(int language) const {
        return queries_[static_cast<std::size_t>(language)];
    }

    /// "&Hot Words...": the chooser of the candidates of `language`, then the chosen words
    /// applied.
    void ChooseHotWords(int language);
    /// "Translations": the passes (their options asked the first time), the chooser of the
    /// words found, then the chosen words applied.
    void ChooseTranslations(int language);
    /// "C&lear Hot Words".
    void ClearHotWords(int language);
    /// The window's hot words and their copies of the settings.
    ResultHotWords& HotWords() { return hotWords_; }
    const ResultHotWords& HotWords() const { return hotWords_; }

    int MainLanguage() const { return result_.MainLanguage(); }
    Concordance& Result() { return result_; }
    const Concordance& Result() const { return result_; }
    const SearchRec& Request() const { return request_; }
    StringsView* View(int language) const { return views_[static_cast<std::size_t>(language)]; }
    const ResultActions& Actions() const { return actions_; }
    QMenu* DisplayMenu() const { return displayMenu_; }
    QMenu* SortMenu() const { return sortMenu_; }
    QMenu* PopupMenu() const { return popup_; }
    /// The text of status panel 0 (hits), 1 (sort) or 2 (search text).
    QString StatusText(int panel) const;
    const ResultSortState& SortState() const { return sort_; }

    /// The language whose view the commands act on: the focused view's, else the searched one.
    int FocusedLanguage() const { return focused_; }
    /// Makes a language's view the one the commands act on, and updates the menus for it.
    void FocusLanguage(int language);

    /// Deletes the selected lines of the focused view from every language.
    void DeleteSelected();
    /// Copies the selected lines of the focused view, key words in [[ ]].
    void CopyToClipboard();
    /// Gives every selected item of the focused view a letter ('a' to 'z').
    void AssignLetter(char letter);
    /// Takes the letter from the focused view's current item.
    void RemoveLetter();
    /// Takes every letter from the focused view's list.
    void RemoveAllLetters();

    /// Sorts every line by the focused view's language (the "S&ort" menu); nothing while the
    /// window's search runs.
    void Sort(const AdvancedSortColOptions& options, const SortColumnList& columns = {});
    /// "&KWIC Sort": by key word and first right word, then the lines as words in context.
    void KwicSortFocused();
    /// "&Advanced Sort...": the dialog on the focused language's sort options, then the sort.
    void AdvancedSort();
    /// "Sa&ve as File..": the options dialog, the file dialog, then the save.
    void SaveResults();
    /// "&Print...": the options dialog (with "Printer..." for `printerSetup`), then the print
    /// on `printer`.
    void PrintResults(QPrinter& printer, const std::function<void()>& printerSetup);
    /// Saves the lines to `path` as `options` ask; the old file stays when anything fails.
    void SaveTo(const std::string& path, const OutputOptions& options);
    /// Prints the lines on `printer` as `options` ask.
    void PrintTo(QPrinter& printer, const OutputOptions& options);
    /// A save or a print is under way: the window neither closes nor deletes lines meanwhile.
    bool Busy() const { return busy_; }
    OutputOptions& SaveOptions() { return saveOptions_; }
    OutputOptions& PrintOptions() { return printOptions_; }

    /// Opens the larger context of line `index` of a language, or brings its open window to the
    /// front; nothing for a line without corpus file.
    LargerContextWindow* ShowLargerContext(int language, int index);
    /// "&Display Info...": the match information of the focused view's current line.
    void DisplayInfo();

    /// "Distri&bution...": shows the result's distribution window, creating it when there is
    /// none (beside this window in the main window's child area, when it has one).
    DistributionWindow* ShowDistribution();
    /// The open distribution window, or null.
    DistributionWindow* Distribution() const;
    /// The printer the distribution window prints on (the main window's); null for a PDF
    /// file of its own.
    void SetPrinter(QPrinter* printer) { printer_ = printer; }

    /// Identifies this window in the notifications it sends.
    ResultWindowId Id() const { return id_; }

    void Notify(const Notification& note) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateViews();
    void CreateActions();
    void CreateMenus();
    void CreateSortMenu();
    /// Lines were sorted: the views and the sort panel show the new order.
    void ShowSorted();
    void ConnectCommands();
    QAction* AddAction(const QString& caption, bool checkable = false,
                       const QKeySequence& key = {});
    /// Sets a view's fonts and colours from its language's settings.
    void ApplyFonts(int language);
    /// Aligns and wraps a view after its list's context type and its word wrap.
    void ApplyLayout(int language);
    /// Shows or hides a view's label column and sizes it.
    void ApplyLabels(int language);
    void UpdateMenus();
    /// A text holding search terms, which are bytes of the searched language's code page.
    QString SearchedText(const std::string& bytes) const;
    void UpdateStatus();
    void RefreshAll();
    void CountsChanged();
    void OnHitAdded(bool collocatesSwitchedOn);
    /// Takes the search caption from the first term of `request` (joined to the old one when
    /// appending) and shows it in the window title.
    void SetCaption(const SearchRec& request, bool appending);
    /// Runs a search with the sort commands disabled and the views filled on a timer,
    /// enabling the commands again and showing every line found however it ends.
    void RunWhileSearching(const std::function<void()>& run);
    /// After a search run: collocates, labels, the current line, the views, status and menus.
    void SearchEnded();
    /// The hits of one language changed: its view, the menus and the other windows follow.
    void QueryHitsChanged(int language);
    /// While a search runs: the views and the hit count show the lines found so far. Paced by
    /// a timer rather than shown per hit, so that a search of many hits costs what the
    /// search costs.
    void ShowLinesFound();
    void OnCurrentChanged(int language);
    void OnSelection(int language, int index, bool selected);
    void ChangeFont(FontSlot slot);
    void ChooseContextType();
    void ToggleCollocates();
    /// Forgets the collocates of a language: not wanted, not highlighted, counts freed.
    void DropCollocates(int language);
    /// Closes the window (its frame, when it has one).
    void CloseWindow();
    /// Runs a command, showing its error message instead of letting it escape.
    void RunCommand(const std::function<void()>& command);
    /// Lines went from the result: the views drop their selections and learn the new count,
    /// the labels, the status and the other windows follow. The focused view's current line
    /// stays current and selected when `keepCurrent`; otherwise no line is current.
    void LinesDeleted(bool keepCurrent);
    /// Hits of this window changed (of one language, or of all): the distribution window is
    /// counted again and every window learns of it.
    void NotifyHitsChanged(std::optional<int> language = std::nullopt);
    /// Closes the distribution window, which reads the lists, before they go.
    void CloseDistribution();
    /// The open distribution window's frame in the child area, or the window itself.
    QWidget* DistributionFrame() const;
    /// One frequency setting of a language changed: collocates are dropped or re-ranked.
    void OnFreqSettingChanged(const FreqSettingChanged& change);
    /// The chooser over `fill` with the caption and label of hot words or translations; the
    /// chosen words are applied. `options` opens the options and answers whether accepted.
    void RunChooser(int language, const QString& caption, const QString& label,
                    const std::function<CandidateList()>& fill,
                    const std::function<bool()>& options);
    /// Applies the hot words just chosen; the view, menus and sort follow.
    void ApplyChosen(int language);
    /// After a file of `language` was removed: its hot words applied again, or cleared when
    /// none is left.
    void ReapplyHotWords(int language);
    /// The options dialog in `mode` on the window's values of `language`; accepted values
    /// become the window's.
    bool ShowHotWordsOptions(int language, HotWordsOptionsMode mode);
    /// The hot words of a language changed: view, menus and the other windows follow, and
    /// when `changed` the sort is no longer known.
    void HotWordsShown(int language, bool changed);
    /// Closes the larger-context windows whose item `closes` picks.
    void CloseContextWindows(const std::function<bool(const ConcordItem&)>& closes);
    /// The language is one of this window's.
    bool Shows(int language) const { return language >= 0 && language < result_.LanguageCount(); }

    Session& session_;
    NotificationHub& hub_;
    const ResultWindowId id_;
    Concordance result_;
    SearchRec request_;
    std::array<std::optional<SearchRec>, kMaxLanguages> queries_;
    std::string caption_;
    ResultSortState sort_;
    std::vector<StringsView*> views_;
    std::array<bool, kMaxLanguages> wordWrap_{};
    bool showLineNumbers_ = false;
    int focused_;
    /// Set while a view follows another, so that the echo is not echoed back.
    bool syncing_ = false;
    bool sized_ = false;
    /// A search of this window runs: nothing is sorted meanwhile.
    bool searching_ = false;
    ResultHotWords hotWords_;
    /// A hot-word dialog of this window is open: changed defaults leave the hot words alone.
    bool hotWordsDialogOpen_ = false;
    bool busy_ = false;
    std::vector<QPointer<LargerContextWindow>> contextWindows_;
    /// Forgotten by itself when the distribution window is destroyed.
    QPointer<DistributionWindow> distribution_;
    QPrinter* printer_ = nullptr;
    OutputOptions saveOptions_, printOptions_;

    QSplitter* splitter_;
    QTimer* fillTimer_;
    QMenu *displayMenu_ = nullptr, *sortMenu_ = nullptr, *popup_ = nullptr;
    ResultActions actions_{};
    std::array<QLabel*, 3> panels_{};
};

} // namespace gui
} // namespace tavrinel
