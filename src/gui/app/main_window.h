#pragma once
/// \file
/// The main frame window: menus, commands and their enabling rules, the two status panels,
/// the child windows and the start-up and close order.

#include "app/command_states.h"
#include "gui/corpus/load_dialog.h"
#include "gui/ui/notification_target.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;

namespace tavrinel {

class Session;
struct SearchRec;

namespace gui {

class AlignmentWindows;
class ResultWindow;
class WordListWindow;

/// The commands of the main window, named as in the command list.
struct MainActions {
    QAction *LoadCorpusFile, *LoadCorpusURL, *ViewCorpusFile, *ExportCorpus, *UnloadCorpus,
        *AlignCorpus, *Language, *OpenWorkspace, *SaveWorkspace, *SaveWorkspaceAs, *SaveOnExit,
        *RecentWorkspaces, *NormalTags, *PartofSpeechTags, *CollectTags, *Search, *AdvancedSearch,
        *ParallelSearch, *SearchOptions, *SearchSaveToFile, *SearchPrintToFile, *FrequencyOptions,
        *FrequencySave, *FrequencyPrint, *FrequencyCopyToCB, *Help, *About, *Exit, *PrintSetup,
        *TileHorizontal, *Cascade, *Arrange;
};

/// The settings section that keeps the main window's position, size and state.
constexpr const char* kPlacementSection = "MainForm";

class MainWindow : public QMainWindow, public NotificationHub {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainActions& Actions() const { return actions_; }
    QMenu* SearchMenu() const { return searchMenu_; }
    QMenu* FrequencyMenu() const { return frequencyMenu_; }
    QMenu* WindowMenu() const { return windowMenu_; }
    /// The language submenus of the Frequency menu, in menu order.
    const QList<QMenu*>& LanguageSubmenus() const { return languageMenus_; }
    QString StatusPanel1() const;
    QString StatusPanel2() const;
    QMdiArea* ChildArea() const { return mdi_; }

    /// Re-evaluates which commands are available; runs whenever the program becomes idle.
    void UpdateCommands();
    /// Refreshes the left (file count, hint or override) and right (word totals) panels.
    void RefreshStatusPanel1();
    void RefreshStatusPanel2();
    /// Rebuilds the "All" / per-language submenus of the Frequency menu.
    void RebuildLanguageSubmenus();
    /// The first-activation steps of start-up; runs once, shortly after the window is shown.
    void FirstActivation();
    /// What the enabling rules need to know about the child windows.
    WindowFacts Facts() const;
    /// Records that a workspace was opened or saved under a name: title and recent list.
    void SetWorkspaceOpen(const std::string& path);
    /// Open Workspace after its file dialog: closes the child windows, releases the languages,
    /// loads the workspace and scans what it did not keep. False when it could not be opened.
    bool OpenWorkspaceFile(const std::string& path);
    /// Save Workspace As after its file dialog: refused onto the open workspace, else the
    /// options dialog and the save.
    void SaveWorkspaceAs(const std::string& path);
    /// Saves the workspace under a new name and makes it the open one.
    bool SaveWorkspaceTo(const std::string& path);
    bool WorkspaceOpen() const { return workspaceOpen_; }

    void NotifyMain(const Notification& note) override;
    void NotifyChildren(const Notification& note) override;
    void PostStatusText(const QString* text) override;

    /// Runs a command, showing its error message instead of letting it escape.
    void RunCommand(const std::function<void()>& command);

    /// Runs a search into a new result window, or into the active one when the request asks
    /// to append and that window searched the same language. A new window whose search fails
    /// is closed; the error is shown.
    void RunSearchRequest(const SearchRec& request);
    /// Runs the requests of a parallel search into a new result window showing the languages
    /// up to the highest requested. A window whose search fails before finding a line is
    /// closed; the error is shown.
    void RunParallelRequests(const std::vector<SearchRec>& requests);
    /// The result window of the active child, or null.
    ResultWindow* ActiveResultWindow() const;
    /// The alignment editor and sections window.
    AlignmentWindows* Alignment() const { return alignment_; }
    /// Brings the corpus text window of a file to the front, or opens one.
    void ShowCorpusText(int language, int file);
    /// Opens the parallel view of file `file` of every language.
    void ShowParallelView(int file);
    /// The printer every print of this session uses (a PDF file when none is installed).
    QPrinter& Printer() const { return *printer_; }
    /// "&Print Setup...": the page set-up of the session's printer.
    void PrintSetup();

signals:
    void StatusTextPosted(QString text, bool clear);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateActions();
    QAction* AddAction(const char* name, const QString& caption, const QString& category,
                       const QKeySequence& key = {});
    void CreateMenus();
    void CreateStatusBar();
    void ConnectCommands();
    void ApplyCommandStates(const CommandStates& states);
    /// The load dialog; when it asks to end the program, the program ends.
    LoadOutcome RunLoadDialog(bool firstRun);
    /// The Load command: the load dialog, then the scan of what the new files lack.
    void LoadCorpusFiles();
    /// Scans every language for the indexes it lacks ("Scan Corpus", and after loading), then
    /// brings the alignments up to date unless a scan was cancelled.
    void ScanCorpus();
    /// Aligns every file pair not aligned yet, from the marks in the files or by lengths.
    void AlignCorpus();
    void UnloadCorpus();
    /// "&Normal Tags...": the tag settings; a change of the tag characters or the page
    /// delimiter drops the indexes that depend on them and offers a scan.
    void EditTags();
    /// "&Special Tags...": the word-tag settings; a change drops what depends on word tags.
    void EditSpecialTags();
    /// "&Search..." and "&Advanced search...": the query dialog for the last searched
    /// language; an accepted request goes to `RunSearchRequest`.
    void OpenQueryDialog(bool advancedOnly);
    /// "&Parallel Search...": the parallel search dialog; accepted requests go to
    /// `RunParallelRequests`.
    void OpenParallelSearchDialog();
    /// A new result window filling the child area.
    ResultWindow* NewResultWindow(int mainLanguage, int languageCount);

    void OpenWorkspace();
    void SaveWorkspace();
    void ChooseWorkspaceAs();
    void OpenRecentWorkspace();
    /// The steps after a workspace was opened or saved under a name.
    void WorkspaceNamed(const std::string& path);
    void CloseChildWindows();
    /// Saves the workspace so that hand edits of the alignment are kept; true when saved.
    bool SaveAlignmentEdits();
    /// The corpus is no longer the open workspace's: the title names none.
    void ForgetWorkspaceTitle();
    /// Opens the corpus word list of `language` (-1: all) in the order asked, or brings the open
    /// one to the front; opens nothing when a language has no list even after scanning.
    void ShowWordList(int language, bool alphabetical);
    /// Opens the collocation table of the active result window for `language` (-1: all), or
    /// brings the open one to the front; opens nothing when the count is cancelled.
    void ShowCollocation(int language);
    /// Asks for the clusters to count in the active result window for `language` (-1: all) and
    /// opens their word list window, or brings the open one of the same clusters to the front;
    /// opens nothing when the count is cancelled.
    void ShowAdvancedCollocation(int language);
    /// The language "Frequency &Options..." opens on: the active word list's, else the focused
    /// language of the active result window, else the first.
    int FrequencyOptionsLanguage() const;
    /// The active child window when it is a `Window`.
    template <class Window> Window* ActiveChild() const;
    /// Brings the first child window that `matches` to the front; false when there is none.
    bool RaiseChild(const std::function<bool(QWidget*)>& matches);
    /// Shows `window` as a child window filling the window area.
    void AddChild(QWidget* window);
    /// Shows `window` as a child window, then fills its lists.
    void AddWordList(WordListWindow* window);
    void ShowAbout();
    void FillWindowMenu();
    void ReadPlacement();
    void WritePlacement() const;

    Session& session_;
    QMdiArea* mdi_;
    MainActions actions_{};
    QMenu *searchMenu_ = nullptr, *frequencyMenu_ = nullptr, *windowMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QList<QMenu*> languageMenus_;
    AlignmentWindows* alignment_ = nullptr;
    QLabel *panel1_ = nullptr, *panel2_ = nullptr;
    QString hint_;
    QString statusOverride_;
    bool workspaceOpen_ = false;
    bool activated_ = false;
    bool hasPrinter_ = false;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace gui
} // namespace tavrinel
