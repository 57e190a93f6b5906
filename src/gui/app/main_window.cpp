/*
 * Holds the program's main window: menus and actions, status panels, and an MDI area of child
 * windows for results, word lists, collocations, corpus texts and alignment. Command states are
 * not set when each command runs. Each time the event loop is about to block, Facts gathers the
 * window state, EvaluateCommands turns it into CommandStates, and ApplyCommandStates enables or
 * hides the actions and menus. Command bodies run inside RunCommand. Session notifications arrive
 * at NotifyMain, which refreshes panels or forwards them to children newest first. Workspace open,
 * save and save-as share WorkspaceNamed for the title, recent list and dialog folder.
 */
#include "gui/app/main_window.h"

#include "align/auto_align.h"
#include "align/marks_align.h"
#include "app/status_texts.h"
#include "app/unload_corpus.h"
#include "gui/align/alignment_windows.h"
#include "gui/app/about_box.h"
#include "gui/config/special_tags_dialog.h"
#include "gui/config/tags_settings_dialog.h"
#include "gui/corpus/corpus_view_form.h"
#include "gui/corpus/parallel_view_window.h"
#include "gui/corpus/select_files_dialog.h"
#include "gui/freq/collocation_window.h"
#include "gui/freq/freq_options_dialog.h"
#include "gui/freq/word_list_window.h"
#include "gui/results/advanced_sort_dialog.h"
#include "gui/results/result_window.h"
#include "gui/search/parallel_search_dialog.h"
#include "gui/search/search_options_dialog.h"
#include "gui/search/search_query_dialog.h"
#include "gui/ui/message_dialog.h"
#include "gui/ui/progress_form.h"
#include "gui/ui/run_command.h"
#include "gui/workspace/export_dialog.h"
#include "gui/workspace/workspace_dialogs.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "scan/scanner.h"
#include "search/parallel_requests.h"
#include "session/session.h"
#include "session/settings.h"
#include "settings/languages.h"
#include "workspace/workspace_file.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

namespace tavrinel::gui {

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), session_(session), mdi_(new QMdiArea(this)) {
    setCentralWidget(mdi_);
    setWindowTitle(QString::fromStdString(MainWindowTitle({})));
    // Settings are read before the actions exist, so the SaveOnExit check below reflects the
    // stored choice.
    ReadSettings(session_, SettingsReadPath(session_));
    CreateActions();
    CreateMenus();
    // This must follow CreateMenus, which creates windowMenu_. The editor's save request runs
    // SaveAlignmentEdits, whose result tells whether the edits were stored.
    alignment_ = new AlignmentWindows(session_, mdi_, menuBar(), windowMenu_->menuAction(),
                                      [this] { return SaveAlignmentEdits(); });
    CreateStatusBar();
    ConnectCommands();
    actions_.SaveOnExit->setChecked(session_.SaveOnExit);
    // Without an installed printer the output goes to a PDF file, which counts as a printer.
    printer_ = std::make_unique<QPrinter>();
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    hasPrinter_ = true;
    // Re-evaluates every command state whenever the event loop goes idle, so commands need not
    // update the menus themselves.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &MainWindow::UpdateCommands);
    // Posted status text passes through the event loop before it reaches the panel. A clear
    // request empties the override, so panel 1 falls back to the hint.
    connect(
        this, &MainWindow::StatusTextPosted, this,
        [this](QString text, bool clear) {
            statusOverride_ = clear ? QString() : text;
            RefreshStatusPanel1();
        },
        Qt::QueuedConnection);
    // This is only the default: ReadPlacement replaces it when a stored width and height are both
    // positive.
    resize(900, 640);
    ReadPlacement();
    UpdateCommands();
}

MainWindow::~MainWindow() {
    WritePlacement();
}

void MainWindow::ReadPlacement() {
    QRect frame = geometry();
    // The struct takes height before width. The current frame is the fallback when nothing is
    // stored.
    WindowPlacement current{frame.left(), frame.top(), frame.height(), frame.width(),
                            WindowStateKind::Normal};
    WindowPlacement p = ReadWindowPlacement(session_, kPlacementSection, current, true);
    if (p.Width > 0 && p.Height > 0)
        setGeometry(p.Left, p.Top, p.Width, p.Height);
    if (p.WindowState == WindowStateKind::Maximized)
        setWindowState(Qt::WindowMaximized);
    else if (p.WindowState == WindowStateKind::Minimized)
        setWindowState(Qt::WindowMinimized);
}

void MainWindow::WritePlacement() const {
    // A maximised or minimised window still stores its restored frame, and its state is stored
    // next to it.
    QRect frame = normalGeometry().isValid() ? normalGeometry() : geometry();
    WindowStateKind state = isMaximized()   ? WindowStateKind::Maximized
                            : isMinimized() ? WindowStateKind::Minimized
                                            : WindowStateKind::Normal;
    WriteWindowPlacement(session_, kPlacementSection,
                         {frame.left(), frame.top(), frame.height(), frame.width(), state}, true);
}

// The object name and the "category" property label the action. An empty key sequence leaves it
// without a shortcut.
QAction* MainWindow::AddAction(const char* name, const QString& caption, const QString& category,
                               const QKeySequence& key) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty("category", category);
    action->setShortcut(key);
    return action;
}

void MainWindow::CreateActions() {
    MainActions& a = actions_;
    a.LoadCorpusFile = AddAction("LoadCorpusFileAction", "&Load Corpus File(s)...", "Corpus",
                                 QKeySequence("Ctrl+L"));
    a.LoadCorpusURL =
        AddAction("LoadCorpusURLAction", "Load Corpus &URL...", "Corpus", QKeySequence("Ctrl+U"));
    a.ViewCorpusFile = AddAction("ViewCorpusFileAction", "&Align Corpus Files...", "Corpus",
                                 QKeySequence("Ctrl+V"));
    a.ExportCorpus = AddAction("ExportCorpusAction", "&Export Corpus Files...", "Corpus");
    a.UnloadCorpus = AddAction("UnloadCorpusAction", "U&nload Corpus", "Corpus");
    a.AlignCorpus = AddAction("AlignCorpusAction", "Align Corpus", "Corpus");
    a.Language = AddAction("LanguageAction", "Lan&guage...", "Languages");
    a.OpenWorkspace =
        AddAction("OpenWorkspaceAction", "Open &Workspace...", "Workspace", QKeySequence("Ctrl+O"));
    a.SaveWorkspace = AddAction("SaveWorkspaceAction", "&Save Workspace", "Workspace");
    a.SaveWorkspaceAs = AddAction("SaveWorkspaceAs", "Save Workspace &As...", "Workspace");
    a.SaveOnExit = AddAction("SaveOnExitAction", "Save &On Exit", "Workspace");
    a.SaveOnExit->setCheckable(true);
    a.RecentWorkspaces = AddAction("RecentWorkspacesAction", "R&ecent Workspaces...", "Workspace");
    a.NormalTags = AddAction("NormalTagsAction", "&Normal Tags...", "Tags");
    a.PartofSpeechTags = AddAction("PartofSpeechTagsAction", "Part of &Speech Tags...", "Tags");
    a.CollectTags = AddAction("CollectTagsAction", "Scan &Corpus", "Tags");
    a.Search = AddAction("SearchAction", "&Search...", "Search", QKeySequence("Ctrl+S"));
    a.AdvancedSearch =
        AddAction("AdvancedSearchAction", "&Advanced search...", "Search", QKeySequence("Ctrl+A"));
    a.ParallelSearch =
        AddAction("ParallelSearchAction", "&Parallel Search...", "Search", QKeySequence("Ctrl+R"));
    // Ctrl+O belongs to Open Workspace: one key cannot start two commands.
    a.SearchOptions = AddAction("SearchOptionsAction", "Search &Options...", "Search");
    a.SearchSaveToFile = AddAction("SearchSaveToFileAction", "Sa&ve as File..", "Search");
    a.SearchPrintToFile =
        AddAction("SearchPrintToFileAction", "&Print...", "Search", QKeySequence("Ctrl+P"));
    a.FrequencyOptions = AddAction("FrequencyOptionsAction", "Frequency &Options...", "Frequency");
    a.FrequencySave = AddAction("FrequencySaveAction", "&Save as File...", "Frequency");
    a.FrequencyPrint =
        AddAction("FrequencyPrintAction", "&Print...", "Frequency", QKeySequence("Ctrl+P"));
    a.FrequencyCopyToCB = AddAction("FrequencyCopyToCB", "Copy to clipboard", {});
    a.Help = AddAction("HelpAction", "&Help", "Info", QKeySequence("F1"));
    a.About = AddAction("AboutAction", "&About...", "Info");
    a.Exit = AddAction("ExitAction", "E&xit", "File", QKeySequence("Ctrl+Q"));
    a.PrintSetup = AddAction("PrintSetupItem", "&Print Setup...", {});
    a.TileHorizontal = AddAction("TileHorizontalAction", "&Tile", "Window");
    a.Cascade = AddAction("CascadeAction", "&Cascade", "Window", QKeySequence("Shift+F5"));
    a.Arrange = AddAction("ArrangeAction", "&Arrange Icons", "Window");

    // The start-up changes: hidden commands, menu captions and the About caption.
    for (QAction* hidden : {a.LoadCorpusURL, a.Language}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    a.Help->setEnabled(false);
    a.ViewCorpusFile->setText("&View Corpus Alignment...");
    a.PartofSpeechTags->setText("&Special Tags...");
    a.About->setText("About Tavrinel...");
}

void MainWindow::CreateMenus() {
    const MainActions& a = actions_;
    fileMenu_ = menuBar()->addMenu("&File");
    // Load Corpus URL sits here even though CreateActions hides it.
    fileMenu_->addActions(
        {a.LoadCorpusFile, a.LoadCorpusURL, a.ViewCorpusFile, a.ExportCorpus, a.UnloadCorpus});
    fileMenu_->addSeparator();
    fileMenu_->addActions(
        {a.OpenWorkspace, a.SaveWorkspace, a.SaveWorkspaceAs, a.SaveOnExit, a.RecentWorkspaces});
    fileMenu_->addSeparator();
    QMenu* tags = fileMenu_->addMenu("&Tags Settings");
    tags->addActions({a.NormalTags, a.PartofSpeechTags});
    fileMenu_->addActions({a.CollectTags, a.AlignCorpus});
    fileMenu_->addSeparator()->setVisible(false); // the hidden Language command's separator
    fileMenu_->addAction(a.Language);
    fileMenu_->addSeparator();
    fileMenu_->addAction(a.PrintSetup);
    fileMenu_->addSeparator();
    fileMenu_->addAction(a.Exit);

    searchMenu_ = menuBar()->addMenu("&Search");
    searchMenu_->addActions({a.Search, a.AdvancedSearch, a.ParallelSearch});
    searchMenu_->addSeparator();
    searchMenu_->addActions({a.SearchOptions, a.SearchSaveToFile, a.SearchPrintToFile});

    frequencyMenu_ = menuBar()->addMenu("F&requency");
    frequencyMenu_->addAction(a.FrequencyOptions);
    frequencyMenu_->addSeparator();
    // The order fixes the indices used elsewhere: 0 collocate data, 1 advanced collocation, 2
    // frequency order, 3 alphabetical order.
    for (const char* caption : {"Collocate Frequency &Data", "Advanced &Collocation",
                                "&Frequency Order", "&Alphabetical Order"})
        languageMenus_.append(frequencyMenu_->addMenu(caption));
    frequencyMenu_->addSeparator();
    frequencyMenu_->addActions({a.FrequencySave, a.FrequencyPrint, a.FrequencyCopyToCB});

    windowMenu_ = menuBar()->addMenu("&Window");
    // The Window menu is rebuilt each time it opens, so it always lists the current children.
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::FillWindowMenu);
    FillWindowMenu();

    QMenu* info = menuBar()->addMenu("&Info");
    info->addActions({a.Help, a.About});
    // The language submenus start empty and are filled here from the loaded languages.
    RebuildLanguageSubmenus();
}

void MainWindow::FillWindowMenu() {
    windowMenu_->clear();
    windowMenu_->addActions({actions_.TileHorizontal, actions_.Cascade, actions_.Arrange});
    // Children are numbered from 1 in creation order. The active child's entry is checked, and
    // choosing an entry activates that child.
    const auto windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (!windows.isEmpty())
        windowMenu_->addSeparator();
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        QAction* item = windowMenu_->addAction(QString("&%1 %2").arg(++n).arg(w->windowTitle()));
        item->setCheckable(true);
        item->setChecked(w == mdi_->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
    }
}

void MainWindow::RebuildLanguageSubmenus() {
    for (QMenu* menu : languageMenus_) {
        menu->clear();
        // "All" carries -1 and each language carries its index. The menu handlers pass this data
        // on as the language, with -1 meaning every language.
        menu->addAction("All")->setData(-1);
        menu->addSeparator();
        for (int lang = 0; lang < session_.LanguagesCount; ++lang)
            menu->addAction(QString::fromStdString(session_.Language(lang).LanguageName))
                ->setData(lang);
    }
}

void MainWindow::CreateStatusBar() {
    panel1_ = new QLabel;
    panel2_ = new QLabel;
    panel2_->setAlignment(Qt::AlignCenter);
    // Panel 1 stretches across the bar, while panel 2 stays at the right as a permanent widget.
    statusBar()->addWidget(panel1_, 1);
    statusBar()->addPermanentWidget(panel2_);
    RefreshStatusPanel1();
    RefreshStatusPanel2();
}

void MainWindow::ConnectCommands() {
    const MainActions& a = actions_;
    connect(a.LoadCorpusFile, &QAction::triggered, this, &MainWindow::LoadCorpusFiles);
    connect(a.CollectTags, &QAction::triggered, this, &MainWindow::ScanCorpus);
    connect(a.AlignCorpus, &QAction::triggered, this, &MainWindow::AlignCorpus);
    connect(a.NormalTags, &QAction::triggered, this, &MainWindow::EditTags);
    connect(a.PartofSpeechTags, &QAction::triggered, this, &MainWindow::EditSpecialTags);
    connect(a.UnloadCorpus, &QAction::triggered, this, &MainWindow::UnloadCorpus);
    connect(a.ViewCorpusFile, &QAction::triggered, this, [this] {
        SelectFilesDialog dialog(session_, this);
        connect(&dialog, &SelectFilesDialog::showRequested, this, &MainWindow::ShowParallelView);
        // The selection dialog is closed before the editor opens, so the editor does not open
        // under a modal dialog.
        connect(&dialog, &SelectFilesDialog::alignmentRequested, this, [this, &dialog](int row) {
            dialog.accept();
            alignment_->OpenForFile(row);
        });
        dialog.exec();
    });
    connect(a.ExportCorpus, &QAction::triggered, this,
            [this] { RunCommand([this] { ExportCorpusCommand(session_, this); }); });
    connect(a.OpenWorkspace, &QAction::triggered, this, &MainWindow::OpenWorkspace);
    connect(a.SaveWorkspace, &QAction::triggered, this, &MainWindow::SaveWorkspace);
    connect(a.SaveWorkspaceAs, &QAction::triggered, this, &MainWindow::ChooseWorkspaceAs);
    connect(a.RecentWorkspaces, &QAction::triggered, this, &MainWindow::OpenRecentWorkspace);
    connect(a.SaveOnExit, &QAction::toggled, this, [this](bool on) { session_.SaveOnExit = on; });
    connect(a.Search, &QAction::triggered, this, [this] { OpenQueryDialog(false); });
    connect(a.AdvancedSearch, &QAction::triggered, this, [this] { OpenQueryDialog(true); });
    connect(a.ParallelSearch, &QAction::triggered, this, &MainWindow::OpenParallelSearchDialog);
    connect(a.SearchOptions, &QAction::triggered, this,
            [this] { RunCommand([this] { SearchOptionsDialog::Run(session_, false, 0, this); }); });
    // The chosen entry's data is the language index, or -1 for all.
    connect(languageMenus_[0], &QMenu::triggered, this,
            [this](QAction* chosen) { ShowCollocation(chosen->data().toInt()); });
    connect(languageMenus_[1], &QMenu::triggered, this,
            [this](QAction* chosen) { ShowAdvancedCollocation(chosen->data().toInt()); });
    connect(a.FrequencyOptions, &QAction::triggered, this, [this] {
        RunCommand(
            [this] { FreqOptionsDialog::Run(session_, FrequencyOptionsLanguage(), false, this); });
    });
    connect(a.FrequencySave, &QAction::triggered, this, [this] {
        if (auto* list = ActiveChild<WordListWindow>())
            list->Save();
    });
    connect(a.FrequencyPrint, &QAction::triggered, this, [this] {
        if (auto* list = ActiveChild<WordListWindow>())
            list->Print(*printer_, [this] { PrintSetup(); });
    });
    connect(a.FrequencyCopyToCB, &QAction::triggered, this, [this] {
        if (auto* list = ActiveChild<WordListWindow>())
            list->Copy();
        else if (auto* table = ActiveChild<CollocationWindow>())
            table->Copy();
    });
    // false connects menu 2 (frequency order) and true connects menu 3 (alphabetical order).
    for (bool alphabetical : {false, true})
        connect(languageMenus_[alphabetical ? 3 : 2], &QMenu::triggered, this,
                [this, alphabetical](QAction* chosen) {
                    ShowWordList(chosen->data().toInt(), alphabetical);
                });
    connect(a.About, &QAction::triggered, this, &MainWindow::ShowAbout);
    connect(a.Exit, &QAction::triggered, this, &QWidget::close);
    connect(a.PrintSetup, &QAction::triggered, this, &MainWindow::PrintSetup);
    connect(a.SearchSaveToFile, &QAction::triggered, this, [this] {
        if (ResultWindow* window = ActiveResultWindow())
            window->SaveResults();
    });
    connect(a.SearchPrintToFile, &QAction::triggered, this, [this] {
        if (ResultWindow* window = ActiveResultWindow())
            window->PrintResults(*printer_, [this] { PrintSetup(); });
    });
    connect(a.TileHorizontal, &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
    connect(a.Cascade, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    connect(a.Arrange, &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
}

void MainWindow::PrintSetup() {
    // One printer for the session: the choices made here hold for every later print.
    QPageSetupDialog(printer_.get(), this).exec();
}

WindowFacts MainWindow::Facts() const {
    WindowFacts facts;
    facts.HasPrinter = hasPrinter_;
    facts.WorkspaceOpen = workspaceOpen_;
    facts.ChildWindows = static_cast<int>(mdi_->subWindowList().size());
    facts.ResultsActive = ActiveResultWindow() != nullptr;
    facts.EditorOpen = alignment_ && alignment_->EditorOpen();
    facts.WordListActive = ActiveChild<WordListWindow>() != nullptr;
    facts.CollocationActive = ActiveChild<CollocationWindow>() != nullptr;
    // Busy looks at every result and word list child, not only the active one. Any running fill or
    // search is enough to set it.
    for (const QMdiSubWindow* child : mdi_->subWindowList()) {
        if (const auto* results = qobject_cast<const ResultWindow*>(child->widget()))
            facts.Busy = facts.Busy || results->Busy();
        if (const auto* list = qobject_cast<const WordListWindow*>(child->widget()))
            facts.Busy = facts.Busy || list->Busy();
    }
    return facts;
}

void MainWindow::UpdateCommands() {
    ApplyCommandStates(EvaluateCommands(session_, Facts()));
}

void MainWindow::ApplyCommandStates(const CommandStates& s) {
    const MainActions& a = actions_;
    a.ViewCorpusFile->setEnabled(s.ViewCorpusFile);
    a.ExportCorpus->setEnabled(s.ExportCorpus);
    a.UnloadCorpus->setEnabled(s.UnloadCorpus);
    a.CollectTags->setEnabled(s.CollectTags);
    a.AlignCorpus->setEnabled(s.AlignCorpus);
    searchMenu_->menuAction()->setVisible(s.SearchMenusVisible);
    frequencyMenu_->menuAction()->setVisible(s.SearchMenusVisible);
    for (QAction* search : {a.Search, a.AdvancedSearch, a.ParallelSearch})
        search->setEnabled(s.Search);
    a.SearchOptions->setEnabled(s.SearchOptions);
    a.SearchSaveToFile->setEnabled(s.SearchSaveToFile);
    a.SearchPrintToFile->setEnabled(s.SearchPrint);
    languageMenus_[2]->setEnabled(s.FrequencyLists);
    languageMenus_[3]->setEnabled(s.FrequencyLists);
    a.FrequencySave->setEnabled(s.FrequencySave);
    a.FrequencyPrint->setEnabled(s.FrequencyPrint);
    a.FrequencyCopyToCB->setEnabled(s.CopyToClipboard);
    // Ctrl+C is bound only while a copy is possible, so the key is not taken from other widgets
    // otherwise.
    a.FrequencyCopyToCB->setShortcut(s.CopyToClipboard ? QKeySequence("Ctrl+C") : QKeySequence());
    languageMenus_[0]->setEnabled(s.Collocation);
    languageMenus_[1]->setEnabled(s.Collocation);
    a.SaveWorkspace->setEnabled(s.SaveWorkspace);
    // Save On Exit follows Save Workspace, since it saves into the open workspace.
    a.SaveOnExit->setEnabled(s.SaveWorkspace);
    a.RecentWorkspaces->setEnabled(s.RecentWorkspaces);
    windowMenu_->menuAction()->setVisible(s.WindowMenuVisible);
}

QString MainWindow::StatusPanel1() const {
    return panel1_->text();
}
QString MainWindow::StatusPanel2() const {
    return panel2_->text();
}

void MainWindow::RefreshStatusPanel1() {
    // The text combines the current status-tip hint with the posted override.
    panel1_->setText(QString::fromStdString(
        StatusPanel1Text(session_, hint_.toStdString(), statusOverride_.toStdString())));
}

void MainWindow::RefreshStatusPanel2() {
    panel2_->setText(QString::fromStdString(StatusPanel2Text(session_)));
}

bool MainWindow::event(QEvent* event) {
    // Status tips are kept as the panel-1 hint. Returning true stops QMainWindow from also showing
    // them as a temporary status-bar message.
    if (event->type() == QEvent::StatusTip) {
        hint_ = static_cast<QStatusTipEvent*>(event)->tip();
        RefreshStatusPanel1();
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The zero-delay timer runs FirstActivation after the window has appeared and the event loop
    // has started.
    if (!activated_)
        QTimer::singleShot(0, this, &MainWindow::FirstActivation);
}

void MainWindow::FirstActivation() {
    // A second show can queue a second call before the first one runs. This check lets only one of
    // them act.
    if (activated_)
        return;
    activated_ = true;
    panel2_->setMinimumWidth(width() / 4);
    // With fewer than two languages the load dialog comes first. If the user asks to exit, nothing
    // else runs. A closed or confirmed dialog falls through to the scan.
    if (session_.LanguagesCount < 2 && RunLoadDialog(true) == LoadOutcome::ExitProgram)
        return;
    ScanCorpus();
    RebuildLanguageSubmenus();
    RefreshStatusPanel1();
}

LoadOutcome MainWindow::RunLoadDialog(bool firstRun) {
    // outcome stays Closed unless the dialog returns a value inside RunCommand.
    LoadOutcome outcome = LoadOutcome::Closed;
    RunCommand([&] { outcome = LoadDialog::Run(session_, firstRun, this); });
    if (outcome == LoadOutcome::ExitProgram)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return outcome;
}

void MainWindow::LoadCorpusFiles() {
    // Only a confirmed load drops the workspace title and rescans. The menus and panels are
    // refreshed whatever the outcome.
    if (RunLoadDialog(false) == LoadOutcome::Confirmed) {
        ForgetWorkspaceTitle();
        ScanCorpus();
    }
    RebuildLanguageSubmenus();
    RefreshStatusPanel1();
    RefreshStatusPanel2();
}

void MainWindow::ScanCorpus() {
    RunCommand([&] {
        // When ScanAll reports true, the corpus is aligned again. Otherwise the alignment pairs
        // are only padded.
        if (ScanAll(session_))
            AlignCorpus();
        else
            PadAlignPairs(session_);
    });
    // Panel 2 is refreshed after the scan.
    RefreshStatusPanel2();
}

void MainWindow::AlignCorpus() {
    RunCommand([&] {
        AlignRunResult result = AlignLoadedCorpus(session_);
        // The run may have collapsed sections or aligned the pair the editor shows.
        alignment_->ListsChanged();
        // "Fix" asks for the alignment editor at the mismatch; the other windows close first.
        if (result.Fix)
            alignment_->OpenFix(*result.Fix);
    });
}

void MainWindow::ForgetWorkspaceTitle() {
    setWindowTitle(QString::fromStdString(MainWindowTitle({})));
}

void MainWindow::CloseChildWindows() {
    for (QMdiSubWindow* w : mdi_->subWindowList())
        w->close();
}

bool MainWindow::SaveAlignmentEdits() {
    // Hand edits live in the span lists, which only a workspace keeping them stores.
    session_.KeepSegmentIndexes = true;
    // Without a workspace the user picks a file. Success shows as AlignmentEdited having been
    // cleared, which SaveWorkspaceTo does only after a save succeeds. A cancelled dialog leaves it
    // set and yields false.
    if (!workspaceOpen_) {
        ChooseWorkspaceAs();
        return !session_.AlignmentEdited;
    }
    bool saved = false;
    RunCommand([&] { saved = tavrinel::SaveWorkspace(session_, session_.CurrentWorkspace); });
    if (saved)
        session_.AlignmentEdited = false;
    return saved;
}

bool MainWindow::RaiseChild(const std::function<bool(QWidget*)>& matches) {
    // The first matching child is activated and restored to normal size. Returning true lets
    // callers skip opening a second copy.
    for (QMdiSubWindow* frame : mdi_->subWindowList()) {
        if (matches(frame->widget())) {
            mdi_->setActiveSubWindow(frame);
            frame->showNormal();
            return true;
        }
    }
    return false;
}

void MainWindow::AddChild(QWidget* window) {
    QMdiSubWindow* frame = mdi_->addSubWindow(window);
    // A new child fills the whole visible MDI area.
    frame->resize(mdi_->viewport()->size());
    frame->show();
}

void MainWindow::AddWordList(WordListWindow* window) {
    AddChild(window);
    window->Fill(); // a stopped fill closes the window
}

void MainWindow::ShowCollocation(int language) {
    ResultWindow* result = ActiveResultWindow();
    // Nothing happens without an active result. A collocation window already open for the same
    // result and language is only raised.
    if (!result || RaiseChild([&](QWidget* child) {
            auto* open = dynamic_cast<CollocationWindow*>(child);
            return open && open->Result() == result && open->Language() == language;
        }))
        return;
    std::vector<CollocTable> tables;
    RunCommand([&] {
        // Language -1 covers all of the result's languages: with 3 languages, first is 0 and last
        // is 2. Every language is counted before any table is built.
        int first = language < 0 ? 0 : language;
        int last = language < 0 ? result->Result().LanguageCount() - 1 : language;
        for (int lang = first; lang <= last; ++lang)
            if (!CountCollocates(result->Result().Items(lang), session_.ui()))
                throw SilentAbort();
        for (int lang = first; lang <= last; ++lang)
            tables.push_back(MakeCollocTable(result->Result().Items(lang)));
    });
    // A count stopped in the first loop leaves tables empty, and no window opens.
    if (tables.empty())
        return;
    auto* window = new CollocationWindow(session_, *this, *result, language);
    AddChild(window);
    window->Fill(tables); // a stopped fill closes the window
}

void MainWindow::ShowWordList(int language, bool alphabetical) {
    // A word list of the same language and order that is already open is raised instead of
    // building a new one.
    if (RaiseChild([&](QWidget* child) {
            auto* open = dynamic_cast<WordListWindow*>(child);
            return open && open->Language() == language &&
                   open->Kind() ==
                       (alphabetical ? WordListKind::Alphabetical : WordListKind::Frequency);
        }))
        return;
    std::vector<WordListRecords> lists;
    RunCommand([&] {
        WaitCursor wait(session_.ui());
        int first = language < 0 ? 0 : language;
        int last = language < 0 ? session_.LanguagesCount - 1 : language;
        for (int lang = first; lang <= last; ++lang) {
            auto rows =
                CorpusWordList(session_, lang, alphabetical, [this](Session&) { ScanCorpus(); });
            if (!rows)
                throw SilentAbort();
            lists.push_back(std::move(*rows));
        }
    });
    // Building the lists can change the counts that panel 2 shows.
    RefreshStatusPanel2();
    if (!lists.empty())
        AddWordList(new WordListWindow(session_, *this, language, alphabetical, lists));
}

void MainWindow::ShowAdvancedCollocation(int language) {
    ResultWindow* result = ActiveResultWindow();
    if (!result)
        return;
    // The options for "All" are the common ones. A single language uses its own options, and the
    // dialog writes its choices back into them.
    AdvancedSortColOptions& options = language < 0 ? session_.CommonConfig.ColSortOptions
                                                   : session_.Language(language).ColSortOptions;
    SortColumnList positions;
    if (!ShowAdvancedSortDialog(this, session_, language, true, options, positions))
        return;
    // The span counts only while SpanOn is set. With no span and no positions there is nothing to
    // count.
    const ClusterChoice choice{options.SpanOn ? options.Span : 0, positions};
    if (choice.Span == 0 && choice.Positions.empty())
        return;
    const int first = language < 0 ? 0 : language;
    const int last = language < 0 ? result->Result().LanguageCount() - 1 : language;
    ClusterLists clusters{.Result = result->Id(),
                          .Caption = {},
                          .Labels = {},
                          .Totals = {},
                          .Limit = options.ShowFirst};
    for (int lang = first; lang <= last; ++lang)
        clusters.Labels.push_back(LanguageCodePageTable(session_.Language(lang).Language)
                                      .ToUtf8(ResultLanguageLabel(session_, *result, lang)));
    clusters.Caption = language < 0 ? ClusterCaption("All", choice)
                                    : ClusterCaption(clusters.Labels.front(), choice);
    // The comparison uses the whole cluster description, including captions and labels. A
    // different span or set of positions therefore opens a new window.
    if (RaiseChild([&](QWidget* child) {
            auto* open = dynamic_cast<WordListWindow*>(child);
            return open && open->Language() == language && open->Clusters() == clusters;
        }))
        return;
    std::vector<WordListRecords> lists;
    RunCommand([&] {
        for (int lang = first; lang <= last; ++lang) {
            std::unique_ptr<FreqList> counted =
                CountClusters(session_, result->Result().Items(lang), choice, session_.ui());
            if (!counted)
                throw SilentAbort();
            // Counts are summed in 64 bits, then stored as a 32-bit total per language.
            std::int64_t total = 0;
            for (std::int32_t i = 0; i < counted->Count(); ++i)
                total += counted->Items(i).Count;
            clusters.Totals.push_back(static_cast<std::int32_t>(total));
            lists.push_back(ListRows(*counted, total, options.ShowFirst, nullptr));
        }
    });
    // The window opens only when every language produced a list. With language -1 and 3 languages,
    // 3 lists are needed.
    if (lists.size() == static_cast<std::size_t>(last - first + 1))
        AddWordList(new WordListWindow(session_, *this, language, clusters, lists));
}

int MainWindow::FrequencyOptionsLanguage() const {
    // The first choice is a word list for one language, then the active result's focused language,
    // and otherwise language 0.
    if (auto* list = ActiveChild<WordListWindow>(); list && list->Language() >= 0)
        return list->Language();
    if (ResultWindow* result = ActiveResultWindow())
        return result->FocusedLanguage();
    return 0;
}

void MainWindow::UnloadCorpus() {
    // If SettleEdits returns false, the unload is abandoned before anything closes.
    if (!alignment_->SettleEdits())
        return;
    RunCommand([&] {
        CloseChildWindows();
        tavrinel::UnloadCorpus(session_);
        ForgetWorkspaceTitle();
        statusOverride_.clear();
        RefreshStatusPanel1();
        RefreshStatusPanel2();
    });
}

void MainWindow::EditTags() {
    std::optional<TagChanges> changes = TagsSettingsDialog::Run(session_, this);
    // A rescan runs only when the tag change actually dropped indexes.
    if (changes && DropIndexesForTagChange(session_, *changes))
        ScanCorpus();
}

void MainWindow::EditSpecialTags() {
    if (SpecialTagsDialog::Run(session_, this))
        DropIndexesForWordTagChange(session_);
}

void MainWindow::ShowCorpusText(int language, int file) {
    // A text view for the same language and file is brought forward instead of opening a second
    // copy.
    for (QMdiSubWindow* frame : mdi_->subWindowList()) {
        auto* text = qobject_cast<CorpusViewForm*>(frame->widget());
        if (text && text->Language() == language && text->File() == file) {
            frame->showNormal();
            frame->raise();
            mdi_->setActiveSubWindow(frame);
            return;
        }
    }
    RunCommand([&] {
        auto* text = new CorpusViewForm(session_, *this, language, file);
        QMdiSubWindow* frame = mdi_->addSubWindow(text);
        // New text views take two thirds of the MDI area's size.
        frame->resize(mdi_->viewport()->size() * 2 / 3);
        frame->show();
    });
}

void MainWindow::ShowParallelView(int file) {
    // Unlike the corpus text views, a new parallel view opens every time.
    RunCommand([&] {
        auto* view = new ParallelViewWindow(session_, *this, file);
        QMdiSubWindow* frame = mdi_->addSubWindow(view);
        frame->resize(mdi_->viewport()->size() * 2 / 3);
        frame->show();
    });
}

void MainWindow::OpenQueryDialog(bool advancedOnly) {
    RunCommand([&] {
        QueryOptions options;
        options.AdvancedOnly = advancedOnly;
        options.Language = StartLanguage(session_);
        // The active result's main language is passed on as the language that an append can
        // target.
        if (const ResultWindow* active = ActiveResultWindow())
            options.AppendLanguage = active->MainLanguage();
        if (std::optional<SearchRec> request = SearchQueryDialog::Run(session_, options, this))
            RunSearchRequest(*request);
    });
}

template <class Window> Window* MainWindow::ActiveChild() const {
    // Returns null when no child is active or the active child is of another type.
    QMdiSubWindow* active = mdi_->activeSubWindow();
    return active ? qobject_cast<Window*>(active->widget()) : nullptr;
}

ResultWindow* MainWindow::ActiveResultWindow() const {
    return ActiveChild<ResultWindow>();
}

namespace {

/// " - Searching" joins the title of `window` until the returned guard goes.
[[nodiscard]] auto SearchingCaption(QWidget& window) {
    const QString caption = window.windowTitle();
    window.setWindowTitle(caption + " - Searching");
    // The guard holds a copy of the old caption and puts it back when it is destroyed, including
    // on early returns.
    return qScopeGuard([&window, caption] { window.setWindowTitle(caption); });
}

} // namespace

void MainWindow::RunSearchRequest(const SearchRec& request) {
    const auto restore = SearchingCaption(*this);
    ResultWindow* active = request.Has(SearchOption::Append) ? ActiveResultWindow() : nullptr;
    // An append goes into the active result only when the active result has the same main
    // language. Otherwise a new window is made.
    if (active && active->MainLanguage() == request.LanguageIndex) {
        QMdiSubWindow* frame = mdi_->activeSubWindow();
        frame->showNormal();
        frame->raise();
        RunCommand([&] { active->RunSearch(request); });
        return;
    }
    ResultWindow* window = NewResultWindow(request.LanguageIndex, session_.LanguagesCount);
    // failed stays true if RunSearch does not return normally. Deleting the window's parent, its
    // MDI frame, then removes the new window as well.
    bool failed = true;
    RunCommand([&] {
        window->RunSearch(request);
        failed = false;
    });
    if (failed)
        delete window->parentWidget();
}

void MainWindow::OpenParallelSearchDialog() {
    RunCommand([&] {
        if (std::optional<std::vector<SearchRec>> requests =
                ParallelSearchDialog::Run(session_, this))
            RunParallelRequests(*requests);
    });
}

void MainWindow::RunParallelRequests(const std::vector<SearchRec>& requests) {
    const auto restore = SearchingCaption(*this);
    ResultWindow* window =
        NewResultWindow(requests.front().LanguageIndex, ParallelLanguageCount(requests));
    bool failed = true;
    RunCommand([&] {
        window->RunParallelSearch(requests);
        failed = false;
    });
    // A failed parallel search keeps its window when results were already collected, and discards
    // it only when it is empty.
    if (failed && window->Result().Count() == 0)
        delete window->parentWidget();
}

ResultWindow* MainWindow::NewResultWindow(int mainLanguage, int languageCount) {
    auto* window = new ResultWindow(session_, *this, mainLanguage, languageCount);
    // Every result window shares the session's one printer, so Print Setup choices apply to them
    // all.
    window->SetPrinter(printer_.get());
    // A rebuild may have dropped a corpus frequency list that hot words need: they scan again.
    window->HotWords().SetCorpusBuilder([this](Session&) { ScanCorpus(); });
    QMdiSubWindow* frame = mdi_->addSubWindow(window);
    frame->resize(mdi_->viewport()->size());
    frame->show();
    return window;
}

void MainWindow::ShowAbout() {
    AboutBox box(session_, this);
    box.exec();
}

void MainWindow::SetWorkspaceOpen(const std::string& path) {
    workspaceOpen_ = true;
    session_.CurrentWorkspace = path;
    // The recent list is written out right away, not only at exit.
    session_.AddRecentWorkspace(path);
    WriteRecentWorkspaces(session_);
    setWindowTitle(QString::fromStdString(MainWindowTitle(path)));
}

namespace {

const char* kWorkspaceFilter = "Tavrinel Pro Workspaces (*.TWS);;All Files (*)";

} // namespace

void MainWindow::OpenWorkspace() {
    // The dialog starts in the folder of the last workspace named.
    QString path = QFileDialog::getOpenFileName(this, "Select Workspace to Open",
                                                QString::fromStdString(session_.WorkspacePath),
                                                kWorkspaceFilter);
    if (!path.isEmpty())
        OpenWorkspaceFile(path.toStdString());
}

bool MainWindow::OpenWorkspaceFile(const std::string& path) {
    // If pending alignment edits are not settled, the open is abandoned. Nothing has been closed
    // at that point.
    if (!alignment_->SettleEdits())
        return false;
    bool opened = false;
    RunCommand([&] {
        // All children close and the languages are released before the load, so no window refers
        // to the old corpus.
        CloseChildWindows();
        session_.ReleaseLanguages();
        opened = LoadWorkspace(session_, path);
    });
    // A workspace that could not be read whole is not marked open, so that Save On Exit
    // cannot overwrite it with the part that was read.
    session_.AlignmentEdited = false;
    // Only a workspace read whole is named and rescanned. The menus and panels are refreshed in
    // every case.
    if (opened) {
        WorkspaceNamed(path);
        ScanCorpus();
    }
    RebuildLanguageSubmenus();
    RefreshStatusPanel1();
    RefreshStatusPanel2();
    return opened;
}

void MainWindow::SaveWorkspace() {
    // A cancelled options dialog means no save.
    if (WorkspaceOptionsDialog::Run(session_, false, this))
        RunCommand([&] {
            if (tavrinel::SaveWorkspace(session_, session_.CurrentWorkspace))
                session_.AlignmentEdited = false;
        });
}

void MainWindow::ChooseWorkspaceAs() {
    QFileDialog dialog(this, "Save Workspace As", QString::fromStdString(session_.WorkspacePath),
                       kWorkspaceFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The TWS suffix is added when the typed name has none.
    dialog.setDefaultSuffix("TWS");
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveWorkspaceAs(dialog.selectedFiles().first().toStdString());
}

void MainWindow::SaveWorkspaceAs(const std::string& path) {
    // The save runs only when RefuseSaveAsCurrent returns false and the options dialog is
    // accepted.
    if (!RefuseSaveAsCurrent(session_, path) && WorkspaceOptionsDialog::Run(session_, true, this))
        SaveWorkspaceTo(path);
}

bool MainWindow::SaveWorkspaceTo(const std::string& path) {
    bool saved = false;
    RunCommand([&] { saved = tavrinel::SaveWorkspace(session_, path); });
    // Only a successful save clears the edit flag and adopts the new path as the open workspace.
    if (saved) {
        session_.AlignmentEdited = false;
        WorkspaceNamed(path);
    }
    return saved;
}

void MainWindow::OpenRecentWorkspace() {
    QString path = RecentWorkspacesDialog::Run(session_, this);
    if (!path.isEmpty())
        OpenWorkspaceFile(path.toStdString());
}

void MainWindow::WorkspaceNamed(const std::string& path) {
    SetWorkspaceOpen(path);
    // The workspace's folder, passed through WithTrailingSlash, becomes the start folder of the
    // workspace file dialogs.
    session_.WorkspacePath =
        WithTrailingSlash(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
    RebuildLanguageSubmenus();
    // A new workspace name drops any posted status text.
    statusOverride_.clear();
    RefreshStatusPanel1();
    RefreshStatusPanel2();
}

void MainWindow::RunCommand(const std::function<void()>& command) {
    gui::RunCommand(this, command);
}

void MainWindow::NotifyMain(const Notification& note) {
    // Kinds not listed here fall to the last, empty handler.
    std::visit(Overloaded{
                   [&](const ShowCorpusFile& n) { ShowCorpusText(n.Language, n.File); },
                   [&](const FileRemoving& n) {
                       RefreshStatusPanel2();
                       NotifyChildren(FileRemoved{n.Language, n.File});
                   },
                   [&](const LanguageRemoving& n) {
                       // Files are removed last to first: with 3 files, the order is 2, 1, 0. Each
                       // removal refreshes panel 2 and forwards FileRemoved to the children.
                       for (int f = session_.Language(n.Language).FileCount() - 1; f >= 0; --f)
                           NotifyMain(FileRemoving{n.Language, f});
                   },
                   [&](const FreqListChanged& n) {
                       if (n.Rebuild)
                           RefreshStatusPanel2();
                   },
                   [&](const WordCountsChanged&) { RefreshStatusPanel2(); },
                   [&](const FileAdded&) { RefreshStatusPanel2(); },
                   [&](const FilesExchanged& n) { NotifyChildren(n); },
                   [](const auto&) {},
               },
               note);
}

void MainWindow::NotifyChildren(const Notification& note) {
    auto windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    // Children hear notifications newest first. Only children that are NotificationTargets receive
    // them.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto* target = dynamic_cast<NotificationTarget*>((*it)->widget()))
            target->Notify(note);
}

void MainWindow::PostStatusText(const QString* text) {
    // A null text asks to clear the posted status text.
    emit StatusTextPosted(text ? *text : QString(), text == nullptr);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing is refused while any child is busy or while the alignment edits are not settled.
    if (Facts().Busy || !alignment_->SettleEdits()) {
        event->ignore();
        return;
    }
    // Without a workspace the settings go to the settings file; an open workspace is saved
    // only with Save On Exit, into the workspace itself.
    if (!workspaceOpen_) {
        if (auto path = SettingsWritePath(session_))
            WriteSettings(session_, *path);
    } else if (session_.SaveOnExit) {
        RunCommand([&] { tavrinel::SaveWorkspace(session_, session_.CurrentWorkspace); });
    }
    // Accepting lets the window close. The destructor then writes the placement.
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A minimised program hides its progress window; restoring shows it again.
    if (ProgressForm* progress = ProgressForm::Current())
        progress->setVisible(!isMinimized());
}

} // namespace tavrinel::gui
