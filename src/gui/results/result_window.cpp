/*
 * Shows a search result as one StringsView per language, stacked in a vertical splitter with the
 * searched language on top, together with a Display and a Sort menu, a popup menu shared by all
 * views, and a three-panel status bar. The constructor builds these in a fixed order: actions,
 * then menus, then views, then command connections. Searches run through RunWhileSearching, where
 * a timer shows the lines found so far until SearchEnded finishes the result. The syncing_ flag
 * lets the current line and the selection of one view be mirrored into the others without feeding
 * back. Commands go through RunCommand, which reports Error as a message box. busy_ blocks
 * deleting and closing while a save or print writes the result. Changes reach other windows
 * through the hub, and the hub's notifications come back through Notify.
 */
#include "gui/results/result_window.h"

#include "gui/results/advanced_sort_dialog.h"
#include "gui/results/distribution_window.h"
#include "gui/results/hot_words_dialogs.h"
#include "gui/results/larger_context_window.h"
#include "gui/results/output_options_dialog.h"
#include "gui/search/context_options_dialog.h"
#include "gui/search/search_query_dialog.h"
#include "gui/ui/child_window.h"
#include "gui/ui/file_dialogs.h"
#include "gui/ui/fonts.h"
#include "gui/ui/message_dialog.h"
#include "gui/ui/qt_page_printer.h"
#include "gui/ui/strings_view.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/replacing_file.h"
#include "results/parallel_search.h"
#include "results/segment_query.h"
#include "results/sort_results.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

/// How often a running search shows the lines it found so far.
constexpr std::chrono::milliseconds kFillInterval(100);

/// The font slots whose change a result window shows.
constexpr std::array<FontSlot, 5> kShownFontSlots = {FontSlot::Normal, FontSlot::Hilite,
                                                     FontSlot::Collocates, FontSlot::Frequency,
                                                     FontSlot::HotWords};

/// A new id for each result window.
ResultWindowId NextResultWindowId() {
    // The first window gets id 1; the counter only grows, so ids are not handed out twice while
    // the program runs.
    static std::uint32_t last = 0;
    return ResultWindowId{++last};
}

// The explicit length lets a view that is not null-terminated, or that holds embedded nulls, be
// converted whole.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Shows every language the session has, taking the count from the session.
ResultWindow::ResultWindow(Session& session, NotificationHub& hub, int mainLanguage,
                           QWidget* parent)
    : ResultWindow(session, hub, mainLanguage, session.LanguagesCount, parent) {}

// Members are initialised in their declaration order in the class, so that order, not the order of
// this list, decides whether result_ already exists when hotWords_ is given it. focused_ starts on
// the searched language.
ResultWindow::ResultWindow(Session& session, NotificationHub& hub, int mainLanguage,
                           int languageCount, QWidget* parent)
    : QWidget(parent), session_(session), hub_(hub), id_(NextResultWindowId()),
      result_(session, mainLanguage, languageCount), focused_(mainLanguage), hotWords_(result_),
      splitter_(new QSplitter(Qt::Vertical)), fillTimer_(new QTimer(this)) {
    // An accepted close deletes the window, so closeEvent and then the destructor run.
    setAttribute(Qt::WA_DeleteOnClose);
    // The result reports each added hit, and whether collocates were just switched on by it.
    result_.OnHitAdded = [this](bool switchedOn) { OnHitAdded(switchedOn); };
    fillTimer_->setInterval(kFillInterval);
    // The timer runs only between start and stop in RunWhileSearching, so ShowLinesFound ticks
    // during a search alone.
    connect(fillTimer_, &QTimer::timeout, this, &ResultWindow::ShowLinesFound);
    // CreateMenus adds the actions CreateActions made, and the views' context-menu lambdas use
    // popup_, so this order must hold; UpdateMenus below needs the views.
    CreateActions();
    CreateMenus();
    CreateViews();
    ConnectCommands();

    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    // Three labels: hit count, sort status and searched text, in panel order 0, 1, 2.
    for (QLabel*& panel : panels_)
        panel = new QLabel;
    // The sort and search panels share what the hit count leaves, half each, and never make
    // the window wider than it is, whatever their texts.
    for (QLabel* panel : {panels_[1], panels_[2]})
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A fixed width measured on a sample text keeps the hit-count panel from resizing as the count
    // grows.
    panels_[0]->setFixedWidth(panels_[0]->fontMetrics().horizontalAdvance(kHitCountPanelSample));
    status->addWidget(panels_[0]);
    // Equal stretch factors give the sort and search panels half each of the remaining width.
    status->addWidget(panels_[1], 1);
    status->addWidget(panels_[2], 1);
    auto* menus = new QMenuBar;
    menus->addMenu(displayMenu_);
    menus->addMenu(sortMenu_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menus);
    layout->addWidget(splitter_, 1);
    layout->addWidget(status);
    // Both updates read the views and the panels, so they come after everything is built.
    UpdateStatus();
    UpdateMenus();
}

// QWidget deletes its children only after the members of this class, result_ among them, are
// destroyed, so the views are detached first and never read line lists that are gone.
ResultWindow::~ResultWindow() {
    for (StringsView* view : views_)
        view->SetSource(nullptr);
    // The distribution window was built over result_, so it is deleted here while result_ still
    // exists; DistributionFrame deletes the MDI subwindow with it when there is one.
    if (distribution_)
        delete DistributionFrame();
}

// ---- Building -----------------------------------------------------------------------------

QAction* ResultWindow::AddAction(const QString& caption, bool checkable, const QKeySequence& key) {
    // The shortcut context limits Ctrl+C and Ctrl+D to the window that has the focus, or one of
    // its children; the action is added to the window itself so the shortcut works whether or not
    // a menu is open.
    auto* action = new QAction(caption, this);
    action->setCheckable(checkable);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
}

void ResultWindow::CreateActions() {
    ResultActions& a = actions_;
    a.ChangeFont = AddAction("Change &Font...");
    a.ChangeHighlightFont = AddAction("Change &Highlight Font..");
    a.ChangeCollocateFont = AddAction("Change Co&llocate Font ..");
    a.ChangeHotWordsFont = AddAction("Change H&ot Words Font...");
    a.ContextType = AddAction("Context &Type...");
    a.SuppressNormalTags = AddAction("&Normal Tags", true);
    a.SuppressSpecialTags = AddAction("&Special Tags", true);
    a.SuppressWords = AddAction("&Words", true);
    a.HighlightCollocates = AddAction("Highlight Co&llocates", true);
    a.WordWrap = AddAction("Word &Wrap", true);
    a.ShowLineNumbers = AddAction("Show &Line Numbers", true);
    a.ConcealHits = AddAction("Co&nceal Hits", true);
    a.ConcealCollocates = AddAction("C&onceal Collocates", true);
    a.Distribution = AddAction("Distri&bution...");
    a.DeleteItems = AddAction("&Delete Item(s)", false, QKeySequence("Ctrl+D"));
    a.CopyToClipboard = AddAction("&Copy to Clipboard", false, QKeySequence("Ctrl+C"));
    a.SearchQuery = AddAction("&Search Query");
    a.ClearSearchQuery = AddAction("&Clear Search Query");
    a.HotWords = AddAction("&Hot Words...", true);
    a.Translations = AddAction("Translations");
    a.ClearHotWords = AddAction("C&lear Hot Words");
    a.RemoveLetter = AddAction("&Remove Letter");
    a.RemoveAllLetters = AddAction("R&emove All Letters");
    a.KwicSort = AddAction("&KWIC Sort");
    a.DisplayInfo = AddAction("&Display Info...");
    // One checkable action per letter; for i = 2 the caption is "&c" and triggering it assigns
    // 'c'.
    for (std::size_t i = 0; i < a.Letters.size(); ++i) {
        a.Letters[i] = AddAction(QString("&%1").arg(QChar('a' + static_cast<int>(i))), true);
        const char letter = static_cast<char>('a' + i);
        // The letter is captured by value, so each action keeps its own.
        connect(a.Letters[i], &QAction::triggered, this, [this, letter] { AssignLetter(letter); });
    }
}

void ResultWindow::CreateMenus() {
    const ResultActions& a = actions_;
    // The Display menu and the popup share the same QAction objects, so enabling or checking one
    // shows in both places.
    displayMenu_ = new QMenu("&Display", this);
    QMenu* fonts = displayMenu_->addMenu("Font");
    fonts->addActions(
        {a.ChangeFont, a.ChangeHighlightFont, a.ChangeCollocateFont, a.ChangeHotWordsFont});
    displayMenu_->addAction(a.ContextType);
    QMenu* suppress = displayMenu_->addMenu("&Suppress");
    suppress->addActions({a.SuppressNormalTags, a.SuppressSpecialTags, a.SuppressWords});
    displayMenu_->addSeparator();
    displayMenu_->addActions({a.HighlightCollocates, a.WordWrap, a.ShowLineNumbers});
    displayMenu_->addSeparator();
    displayMenu_->addActions({a.ConcealHits, a.ConcealCollocates});
    displayMenu_->addSeparator();
    displayMenu_->addActions({a.Distribution, a.DeleteItems, a.CopyToClipboard});

    CreateSortMenu();

    popup_ = new QMenu(this);
    popup_->addActions(
        {a.SearchQuery, a.ClearSearchQuery, a.HotWords, a.Translations, a.ClearHotWords});
    // The separator is kept so UpdateMenus can hide it together with the query items it ends.
    actions_.QueryItemsEnd = popup_->addSeparator();
    QMenu* letters = popup_->addMenu("&Assign Letter");
    for (QAction* letter : a.Letters)
        letters->addAction(letter);
    popup_->addActions({a.RemoveLetter, a.RemoveAllLetters});
    popup_->addSeparator();
    popup_->addActions({a.KwicSort, a.DisplayInfo});
    popup_->addSeparator();
    popup_->addActions({a.CopyToClipboard, a.DeleteItems});
    // Refreshing the menus just before the popup opens makes it reflect the language that was
    // focused by the right click.
    connect(popup_, &QMenu::aboutToShow, this, &ResultWindow::UpdateMenus);
}

void ResultWindow::CreateViews() {
    splitter_->setHandleWidth(kResultSplitterHeight);
    splitter_->setChildrenCollapsible(false);
    // eventFilter uses the splitter's resize events to share its height among the views.
    splitter_->installEventFilter(this);
    // Views are created in language order, so views_ is indexed by language.
    for (int language = 0; language < result_.LanguageCount(); ++language) {
        auto* view = new StringsView;
        // eventFilter reads this property back to know which language a view shows.
        view->setProperty("language", language);
        view->SetMultiSelect(true);
        view->SetExtendedSelect(true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->installEventFilter(this);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view, language](QPoint at) {
                    // The language is focused before the popup opens, so its items act on the view
                    // that was clicked.
                    FocusLanguage(language);
                    popup_->popup(view->mapToGlobal(at));
                });
        view->SetFormatItem(
            [this, language](int index, std::string&, FormatArray&, LabelInfo& label) {
                // The label shows the line number and/or the line's letter, depending on
                // showLineNumbers_ and the letter set on that language's item.
                label.Text =
                    LineLabel(index, result_.Items(language).Item(index).Letter, showLineNumbers_);
                label.Alignment = Alignment::Right;
                label.Font.Color = kColorBlue;
            });
        connect(view, &StringsView::ItemChanged, this,
                [this, language] { OnCurrentChanged(language); });
        connect(
            view, &StringsView::ItemSelection, this,
            [this, language](int index, bool selected) { OnSelection(language, index, selected); });
        views_.push_back(view);
    }
    // The searched language on top, the others below it in their order.
    splitter_->addWidget(View(MainLanguage()));
    // For a main language 2 of 3, the splitter holds the views 2, 0, 1 from top to bottom.
    for (int language = 0; language < result_.LanguageCount(); ++language)
        if (language != MainLanguage())
            splitter_->addWidget(View(language));
    // Fonts and layout are set before the view is attached to its line list.
    for (int language = 0; language < result_.LanguageCount(); ++language) {
        ApplyFonts(language);
        ApplyLayout(language);
        View(language)->SetSource(&result_.Lines(language));
    }
}

void ResultWindow::ConnectCommands() {
    const ResultActions& a = actions_;
    const std::array<std::pair<QAction*, FontSlot>, 4> fonts = {
        {{a.ChangeFont, FontSlot::Normal},
         {a.ChangeHighlightFont, FontSlot::Hilite},
         {a.ChangeCollocateFont, FontSlot::Collocates},
         {a.ChangeHotWordsFont, FontSlot::HotWords}}};
    for (const auto& [action, slot] : fonts)
        connect(action, &QAction::triggered, this, [this, slot = slot] { ChangeFont(slot); });
    connect(a.ContextType, &QAction::triggered, this, &ResultWindow::ChooseContextType);
    const std::array<std::pair<QAction*, SuppressKind>, 3> suppress = {
        {{a.SuppressNormalTags, SuppressKind::NormalTags},
         {a.SuppressSpecialTags, SuppressKind::SpecialTags},
         {a.SuppressWords, SuppressKind::Words}}};
    for (const auto& [action, kind] : suppress)
        connect(action, &QAction::triggered, this, [this, kind = kind] {
            // ToggleSuppress gets the whole result rather than the focused language; menus then
            // show the new check state and every view is redrawn.
            ToggleSuppress(result_, kind);
            UpdateMenus();
            RefreshAll();
        });
    connect(a.HighlightCollocates, &QAction::triggered, this, &ResultWindow::ToggleCollocates);
    connect(a.WordWrap, &QAction::triggered, this, [this] {
        // Word wrap is kept per language, and only the focused view's layout changes.
        bool& wrap = wordWrap_[static_cast<std::size_t>(focused_)];
        wrap = !wrap;
        ApplyLayout(focused_);
    });
    connect(a.ShowLineNumbers, &QAction::triggered, this, [this](bool on) {
        // Line numbers apply to all languages at once; the action's new check state arrives as the
        // argument.
        showLineNumbers_ = on;
        for (int language = 0; language < result_.LanguageCount(); ++language)
            ApplyLabels(language);
    });
    connect(a.ConcealHits, &QAction::triggered, this, [this](bool on) {
        // Concealing hits or collocates is set on every language together.
        for (int language = 0; language < result_.LanguageCount(); ++language)
            result_.Items(language).ConcealHits = on;
        RefreshAll();
    });
    connect(a.ConcealCollocates, &QAction::triggered, this, [this](bool on) {
        for (int language = 0; language < result_.LanguageCount(); ++language)
            result_.Items(language).ConcealCollocates = on;
        RefreshAll();
    });
    connect(a.Distribution, &QAction::triggered, this, &ResultWindow::ShowDistribution);
    connect(a.DeleteItems, &QAction::triggered, this, &ResultWindow::DeleteSelected);
    connect(a.CopyToClipboard, &QAction::triggered, this, &ResultWindow::CopyToClipboard);
    // These read focused_ when triggered, so they act on the view the popup was opened from.
    connect(a.SearchQuery, &QAction::triggered, this, [this] { RunQuery(focused_); });
    connect(a.ClearSearchQuery, &QAction::triggered, this, [this] { ClearQuery(focused_); });
    connect(a.HotWords, &QAction::triggered, this, [this] { ChooseHotWords(focused_); });
    connect(a.Translations, &QAction::triggered, this, [this] { ChooseTranslations(focused_); });
    connect(a.ClearHotWords, &QAction::triggered, this, [this] { ClearHotWords(focused_); });
    connect(a.RemoveLetter, &QAction::triggered, this, &ResultWindow::RemoveLetter);
    connect(a.RemoveAllLetters, &QAction::triggered, this, &ResultWindow::RemoveAllLetters);
    connect(a.KwicSort, &QAction::triggered, this, &ResultWindow::KwicSortFocused);
    connect(a.DisplayInfo, &QAction::triggered, this, &ResultWindow::DisplayInfo);
}

// Every sort action, including Advanced Sort, is collected in SortItems so UpdateMenus can disable
// them all during a search.
void ResultWindow::CreateSortMenu() {
    sortMenu_ = new QMenu("S&ort", this);
    auto addSort = [this](QMenu* menu, std::string_view caption, std::string_view shortcut,
                          SortKey key1, SortKey key2) {
        QAction* action = AddAction(ToQString(caption), false, QKeySequence(ToQString(shortcut)));
        menu->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, key1, key2] { Sort(MenuSort(key1, key2)); });
        actions_.SortItems.push_back(action);
    };
    for (const SortSubmenu& submenu : SortSubmenus()) {
        QMenu* keys = sortMenu_->addMenu(ToQString(submenu.Caption));
        // Submenu items get an empty shortcut, which gives them none; only the top-level commands
        // carry shortcuts.
        for (const SortMenuItem& item : SortSubmenuItems(submenu.Key1))
            addSort(keys, item.Caption, {}, submenu.Key1, item.Key2);
    }
    sortMenu_->addSeparator();
    for (const SortCommand& command : SortCommands())
        addSort(sortMenu_, command.Caption, command.Shortcut, command.Key1, command.Key2);
    actions_.AdvancedSort = AddAction("&Advanced Sort...");
    sortMenu_->addAction(actions_.AdvancedSort);
    connect(actions_.AdvancedSort, &QAction::triggered, this, &ResultWindow::AdvancedSort);
    actions_.SortItems.push_back(actions_.AdvancedSort);
}

// ---- Views --------------------------------------------------------------------------------

void ResultWindow::ApplyFonts(int language) {
    // The Normal font becomes the widget's font and text colour; the view gets Normal, Hilite and
    // HotWords fonts in that order, while the Hilite and Collocates colours are stored on the
    // items.
    const ConcordConfig& config = session_.Language(language);
    StringsView* view = View(language);
    view->setFont(ToQFont(config.Fonts[Index(FontSlot::Normal)]));
    QPalette colors = view->palette();
    colors.setColor(QPalette::Text, ToQColor(config.Fonts[Index(FontSlot::Normal)].Color));
    view->setPalette(colors);
    view->SetFonts({FontInfo(config.Fonts[Index(FontSlot::Normal)]),
                    FontInfo(config.Fonts[Index(FontSlot::Hilite)]),
                    FontInfo(config.Fonts[Index(FontSlot::HotWords)])});
    ConcordItems& items = result_.Items(language);
    items.HighlightColor = config.Fonts[Index(FontSlot::Hilite)].Color;
    items.CollocColor = config.Fonts[Index(FontSlot::Collocates)].Color;
    // Label width is measured in average character widths of the view's font, so it is recomputed
    // after a font change.
    ApplyLabels(language);
}

// Alignment and wrapping follow from the language's context type and its word-wrap flag.
void ResultWindow::ApplyLayout(int language) {
    const ConcordItems& items = result_.Items(language);
    const ViewLayout layout =
        ViewLayoutFor(items.ContextType, wordWrap_[static_cast<std::size_t>(language)]);
    StringsView* view = View(language);
    view->SetAlignment(layout.Centred ? Alignment::Center : Alignment::Left);
    view->SetWordWrap(layout.Wrapped);
}

void ResultWindow::ApplyLabels(int language) {
    const ConcordItems& items = result_.Items(language);
    const bool letters = HasLetters(items);
    StringsView* view = View(language);
    const bool shown = LabelsShown(showLineNumbers_, letters);
    // The width is a character count times the view's average character width, e.g. 5 characters
    // at 7 pixels give 35.
    if (shown)
        view->SetLabelWidth(LabelColumnChars(items.Count(), letters) * view->AverageCharWidth());
    // Labels stay hidden when the computed width is zero or labels are not wanted.
    view->ShowLabels(shown && view->LabelWidth() > 0);
}

void ResultWindow::RefreshAll() {
    for (StringsView* view : views_)
        view->Refresh();
}

void ResultWindow::CountsChanged() {
    for (StringsView* view : views_)
        view->CountChanged();
}

bool ResultWindow::eventFilter(QObject* watched, QEvent* event) {
    // Each resize recomputes the heights; !sized_ is true only for the first one. Returning false
    // lets the splitter handle the resize as well.
    if (watched == splitter_ && event->type() == QEvent::Resize) {
        const std::vector<int> heights =
            ResultViewHeights(splitter_->height(), result_.LanguageCount(), !sized_);
        sized_ = true;
        splitter_->setSizes(QList<int>(heights.begin(), heights.end()));
        return false;
    }
    auto* view = qobject_cast<StringsView*>(watched);
    // A double click on a line opens its larger context in the clicked view's language; the event
    // is still passed on.
    if (view && event->type() == QEvent::MouseButtonDblClick && view->ItemIndex() >= 0)
        ShowLargerContext(view->property("language").toInt(), view->ItemIndex());
    if (view && event->type() == QEvent::FocusIn)
        FocusLanguage(view->property("language").toInt());
    else if (view && event->type() == QEvent::FocusOut)
        hub_.PostStatusText(nullptr);
    return false;
}

void ResultWindow::FocusLanguage(int language) {
    // Out-of-range languages are ignored, so the focus and menus never point at a missing view.
    if (language < 0 || language >= result_.LanguageCount())
        return;
    focused_ = language;
    UpdateMenus();
}

void ResultWindow::OnCurrentChanged(int language) {
    // Follow on the other views makes them report their own current-line change; the flag stops
    // that from bouncing back, and the rollback restores it on every exit.
    if (syncing_)
        return;
    QScopedValueRollback guard(syncing_, true);
    const int current = View(language)->ItemIndex();
    // Line i is the same line in each language, so the others move to the same index and anchor.
    for (StringsView* view : views_)
        if (view != View(language))
            view->Follow(current, View(language)->Anchor());
    if (current >= 0) {
        const QString text = QString::fromStdString(
            CurrentLineStatus(session_, result_.Items(language).Item(current)));
        hub_.PostStatusText(&text);
    }
}

// Selection is mirrored by index into the other views, guarded like OnCurrentChanged.
void ResultWindow::OnSelection(int language, int index, bool selected) {
    if (syncing_)
        return;
    QScopedValueRollback guard(syncing_, true);
    for (StringsView* view : views_)
        if (view != View(language))
            view->SetSelected(index, selected);
}

// ---- Searching ----------------------------------------------------------------------------

void ResultWindow::RunSearch(const SearchRec& request) {
    // A failed Prepare throws before the caption or the result change.
    Search search(session_);
    const PrepareError failure = search.Prepare(request);
    if (failure.Place != ErrorPlace::None)
        throw Error(failure.Message);
    // Append with no earlier caption works as a new search.
    const bool appending = request.Has(SearchOption::Append) && !caption_.empty();
    SetCaption(request, appending);
    // In an appended search, hot words are dropped for each other language whose collocates are
    // wanted.
    for (int language = 0; appending && language < result_.LanguageCount(); ++language)
        if (language != MainLanguage() &&
            result_.CollocatesWanted[static_cast<std::size_t>(language)])
            hotWords_.Drop(language);

    // The count before the run tells whether the appended search added lines.
    const int before = result_.Count();
    RunWhileSearching([&] {
        search.Run({.MaxHits = session_.CommonConfig.MaximumHits, .ShowProgress = true}, result_);
    });
    // Only a sorted result that actually grew gets its tracked tag texts cleared and is told lines
    // were appended.
    if (appending && result_.Count() > before && sort_.Sorted()) {
        ClearTrackedTagTexts(result_);
        sort_.LinesAppended();
    }
    SearchEnded();
}

void ResultWindow::SetCaption(const SearchRec& request, bool appending) {
    // The caption comes from the first term; when appending, AppendedCaption combines it with the
    // previous caption.
    const std::string term = request.Terms.empty() ? std::string() : request.Terms.front();
    caption_ = appending ? AppendedCaption(caption_, term) : term;
    // request_ is stored with its first term replaced by the caption, or given the caption as its
    // only term; ShowDistribution later builds the distribution window from it.
    request_ = request;
    if (request_.Terms.empty())
        request_.Terms.push_back(caption_);
    else
        request_.Terms.front() = caption_;
    // The title is converted from the main language's code page.
    setWindowTitle(SearchedText(ResultWindowCaption(caption_)));
}

void ResultWindow::RunWhileSearching(const std::function<void()>& run) {
    // searching_ disables the sort actions through UpdateMenus while the run lasts.
    searching_ = true;
    UpdateMenus();
    fillTimer_->start();
    // Also after a failed run the views show every line the run added.
    const auto searchEnded = qScopeGuard([this] {
        fillTimer_->stop();
        ShowLinesFound();
        searching_ = false;
        UpdateMenus();
    });
    run();
}

void ResultWindow::SearchEnded() {
    // Labels are recomputed because the line count, and so the label width, changed.
    result_.Finish();
    for (int language = 0; language < result_.LanguageCount(); ++language)
        ApplyLabels(language);
    // As when a list is attached to a view: the first line is current.
    if (View(MainLanguage())->ItemIndex() < 0)
        View(MainLanguage())->SetItemIndex(0);
    // Status and menus follow the final count, and an open distribution window is refreshed.
    RefreshAll();
    UpdateStatus();
    UpdateMenus();
    if (distribution_)
        distribution_->Refresh();
}

void ResultWindow::RunParallelSearch(const std::vector<SearchRec>& requests) {
    // The caption comes from the first request, so requests must not be empty.
    SetCaption(requests.front(), false);
    for (const SearchRec& request : requests)
        queries_[static_cast<std::size_t>(request.LanguageIndex)] = request;
    try {
        RunWhileSearching([&] {
            // The namespace qualification calls the free function; unqualified, the name would
            // find this member.
            tavrinel::RunParallelSearch(
                result_, requests,
                {.MaxHits = session_.CommonConfig.MaximumHits, .ShowProgress = true});
        });
    } catch (...) {
        // The lines found before the failure stay and are shown.
        SearchEnded();
        // The exception is rethrown so the caller still sees the failure.
        throw;
    }
    SearchEnded();
}

void ResultWindow::RunQuery(int language) {
    QueryOptions options;
    options.Mode = QueryMode::SearchQuery;
    options.Language = language;
    // A cancelled dialog gives no request and leaves everything as it was.
    if (std::optional<SearchRec> request = SearchQueryDialog::Run(session_, options, this))
        ApplyQuery(language, *request);
}

void ResultWindow::ApplyQuery(int language, const SearchRec& request) {
    // The query is recorded before it runs.
    queries_[static_cast<std::size_t>(language)] = request;
    QWidget* frame = window();
    const QString caption = frame->windowTitle();
    // The top-level frame's title T shows as "T - Searching" while the query runs.
    frame->setWindowTitle(caption + " - Searching");
    RunCommand([&] {
        // The guard puts the title back even when RunSegmentQuery throws; RunCommand then reports
        // the error.
        const auto restore = qScopeGuard([&] { frame->setWindowTitle(caption); });
        RunSegmentQuery(result_, language, request,
                        {.MaxHits = session_.CommonConfig.MaximumHits, .ShowProgress = true},
                        result_.CollocatesWanted[static_cast<std::size_t>(language)]);
    });
    // The hits attached before a failure stay and are shown.
    QueryHitsChanged(language);
}

void ResultWindow::ClearQuery(int language) {
    RunCommand([&] {
        ClearSegmentQuery(result_, language,
                          result_.CollocatesWanted[static_cast<std::size_t>(language)]);
    });
    QueryHitsChanged(language);
}

void ResultWindow::QueryHitsChanged(int language) {
    // Only the queried language's view is redrawn; the notification names that language.
    View(language)->Refresh();
    UpdateMenus();
    NotifyHitsChanged(language);
}

void ResultWindow::OnHitAdded(bool collocatesSwitchedOn) {
    // Only a hit that switched collocates on redraws the main view.
    if (collocatesSwitchedOn)
        View(MainLanguage())->Refresh();
}

void ResultWindow::ShowLinesFound() {
    // Each timer tick updates the counts and the hit panel; the sort and search panels wait for
    // UpdateStatus.
    CountsChanged();
    panels_[0]->setText(QString::fromStdString(HitCountText(result_.Count())));
}

// ---- Hot words ----------------------------------------------------------------------------

void ResultWindow::ChooseHotWords(int language) {
    // Nothing is shown when the corpus list is not available.
    if (!hotWords_.EnsureCorpusList(language))
        return;
    const QString name = QString::fromStdString(session_.Language(language).LanguageName);
    // The chooser is given callbacks, so it fills its list and opens the options through this
    // window.
    RunChooser(
        language, "Hot Words - " + name, "Choose &hot words to highlight:",
        [this, language] { return hotWords_.HotWordCandidates(language); },
        [this, language] { return ShowHotWordsOptions(language, HotWordsOptionsMode::HotWords); });
}

void ResultWindow::ChooseTranslations(int language) {
    if (!hotWords_.EnsureCorpusList(language))
        return;
    // Without a translation list the options come first; cancelling them ends here.
    if (!hotWords_.Of(language).TranslationList) {
        if (!ShowHotWordsOptions(language, HotWordsOptionsMode::TranslationsOnly))
            return;
        // A changed number of passes drops the other translations, and the session takes the new
        // value.
        if (hotWords_.Settings.TranslationPasses != session_.TranslationPasses)
            hotWords_.DropOtherTranslations(language);
        session_.TranslationPasses = hotWords_.Settings.TranslationPasses;
    }
    // With no translation at all the chooser is not shown: the hot words there are stay.
    if (hotWords_.TranslationCandidates(language).Items.empty()) {
        // With hot words already chosen they are applied, so only the chooser is skipped.
        if (const FreqList* hotWords = hotWords_.Of(language).HotWordList.get();
            hotWords && hotWords->Count() > 0)
            ApplyChosen(language);
        return;
    }
    const QString name = QString::fromStdString(session_.Language(language).LanguageName);
    RunChooser(
        language, "Translations - " + name, "Choose &translations to highlight:",
        [this, language] { return hotWords_.TranslationCandidates(language); },
        [this, language] {
            if (!ShowHotWordsOptions(language, HotWordsOptionsMode::Translations))
                return false;
            // After new options the translation list is reset and the other translations are
            // dropped before the chooser continues.
            hotWords_.Of(language).TranslationList.reset();
            hotWords_.DropOtherTranslations(language);
            return true;
        });
}

void ResultWindow::RunChooser(int language, const QString& caption, const QString& label,
                              const std::function<CandidateList()>& fill,
                              const std::function<bool()>& options) {
    // While the flag is set, Notify ignores HotWordDefaultsChanged, so the hot words being chosen
    // are not dropped.
    QScopedValueRollback open(hotWordsDialogOpen_, true);
    const ConcordConfig& config = session_.Language(language);
    std::optional<HotWordsChooser> chooser;
    // An Error while building the chooser leaves it empty, and this returns after the message.
    RunCommand([&] {
        chooser.emplace(caption, label, ToQFont(config.Fonts[Index(FontSlot::Normal)]),
                        LanguageCodePageTable(config.Language), fill, options, this);
    });
    // Nothing is applied on cancel, on a chooser that cancelled itself while being built, or when
    // Choose returns false.
    if (!chooser || chooser->Cancelled() || chooser->exec() != QDialog::Accepted ||
        !hotWords_.Choose(language, chooser->Selected()))
        return;
    ApplyChosen(language);
}

void ResultWindow::ApplyChosen(int language) {
    bool changed = false;
    // changed stays false when RunCommand catches an error.
    RunCommand([&] { changed = hotWords_.ApplyChosen(language); });
    HotWordsShown(language, changed);
}

void ResultWindow::ReapplyHotWords(int language) {
    // The language may have gone with its last file.
    if (!Shows(language) || language >= session_.LanguagesCount)
        return;
    bool reapplied = false;
    RunCommand([&] { reapplied = hotWords_.ReapplyHotWords(language); });
    if (reapplied)
        HotWordsShown(language, false);
}

bool ResultWindow::ShowHotWordsOptions(int language, HotWordsOptionsMode mode) {
    QScopedValueRollback open(hotWordsDialogOpen_, true);
    // The form starts from this language's current settings.
    HotWordsOptionsForm form(session_, language, mode,
                             OptionsValuesOf(hotWords_.Settings, language), this);
    if (form.exec() != QDialog::Accepted)
        return false;
    // Settings change only when the form is accepted.
    CopyOptionsValues(form.Values(), language, hotWords_.Settings);
    return true;
}

void ResultWindow::ClearHotWords(int language) {
    // The state is read before clearing, so clearing inactive hot words counts as no change.
    const bool active = hotWords_.Of(language).HotWordsActive;
    hotWords_.ClearHotWords(language, false);
    HotWordsShown(language, active);
}

void ResultWindow::HotWordsShown(int language, bool changed) {
    if (changed) {
        // A real change forgets the tracked tag texts and the last sort.
        ClearTrackedTagTexts(result_);
        sort_.LastSort = {};
    }
    View(language)->Refresh();
    UpdateMenus();
    NotifyHitsChanged(language);
}

// ---- Status -------------------------------------------------------------------------------

QString ResultWindow::SearchedText(const std::string& bytes) const {
    // Bytes in the main language's code page are converted to UTF-8 for Qt.
    const CodePage& page = LanguageCodePageTable(session_.Language(MainLanguage()).Language);
    return QString::fromStdString(page.ToUtf8(bytes));
}

QString ResultWindow::StatusText(int panel) const {
    // panel must be 0, 1 or 2.
    return panels_[static_cast<std::size_t>(panel)]->text();
}

void ResultWindow::UpdateStatus() {
    panels_[0]->setText(QString::fromStdString(HitCountText(result_.Count())));
    panels_[1]->setText(
        QString::fromStdString(SortStatusText(session_, MainLanguage(), result_.Count(), sort_)));
    panels_[2]->setText(SearchedText(SearchTextStatus(caption_)));
}

// ---- Commands -----------------------------------------------------------------------------

void ResultWindow::UpdateMenus() {
    // Every menu state is taken from the focused language; searched is true only on the main
    // language's view.
    const ConcordItems& items = result_.Items(focused_);
    const bool searched = focused_ == MainLanguage();
    const ResultMenuState state = EvaluateResultMenu(items, searched);
    const ResultActions& a = actions_;
    a.ChangeHotWordsFont->setEnabled(state.HotWordsFont);
    a.ContextType->setEnabled(state.SortAndContext);
    // The menu bar keeps its menus whichever view has the focus; a menu not available is disabled.
    sortMenu_->menuAction()->setEnabled(state.SortAndContext);
    // Sorting is disabled while a search runs as well as when the state forbids it.
    for (QAction* sort : a.SortItems)
        sort->setEnabled(state.SortAndContext && !searching_);
    a.KwicSort->setEnabled(state.SortAndContext && !searching_);
    a.KwicSort->setText(QString::fromStdString(state.KwicCaption));
    // The query items and their closing separator are shown or hidden together.
    for (QAction* query : {a.SearchQuery, a.ClearSearchQuery, a.HotWords, a.Translations,
                           a.ClearHotWords, a.QueryItemsEnd})
        query->setVisible(state.QueryItemsVisible);
    a.ClearSearchQuery->setEnabled(state.ClearQuery);
    const bool hotWordsActive = hotWords_.Of(focused_).HotWordsActive;
    a.HotWords->setChecked(hotWordsActive);
    a.ClearHotWords->setEnabled(hotWordsActive);
    a.WordWrap->setChecked(wordWrap_[static_cast<std::size_t>(focused_)]);
    a.HighlightCollocates->setChecked(result_.CollocatesWanted[static_cast<std::size_t>(focused_)]);
    a.SuppressNormalTags->setChecked(items.SuppressNormalTags);
    a.SuppressSpecialTags->setChecked(items.SuppressSpecialTags);
    a.SuppressWords->setChecked(items.SuppressWords);
    a.ShowLineNumbers->setChecked(showLineNumbers_);
    const int current = View(focused_)->ItemIndex();
    // A line's letter checks its action, e.g. 'c' checks the third; a value outside 'a' and the
    // actions that follow checks none.
    const std::uint8_t letter = current >= 0 ? items.Item(current).Letter : kNoLetter;
    for (std::size_t i = 0; i < a.Letters.size(); ++i)
        a.Letters[i]->setChecked(letter == 'a' + i);
    // Display Info needs a current line with a key word.
    a.DisplayInfo->setEnabled(current >= 0 && items.Item(current).HasKeyWord());
}

void ResultWindow::RunCommand(const std::function<void()>& command) {
    // Error shows a message, SilentAbort shows nothing, and any other exception leaves this
    // method.
    try {
        command();
    } catch (const Error& e) {
        ShowMessage(this, MessageKind::Error, QString::fromStdString(e.what()));
    } catch (const SilentAbort&) {
    }
}

void ResultWindow::ChangeFont(FontSlot slot) {
    // No font is applied here; Notify's FontChanged handler reapplies the fonts for the slots this
    // window shows.
    ChooseLanguageFont(session_, hub_, focused_, slot, this);
}

void ResultWindow::ChooseContextType() {
    ConcordItems& items = result_.Items(focused_);
    // The dialog edits the focused items' context type and sizes; only on acceptance are layout
    // and view updated.
    if (ContextOptionsDialog(this, session_.Language(focused_), items.ContextType,
                             items.ContextSizes)) {
        ApplyLayout(focused_);
        View(focused_)->Refresh();
    }
}

void ResultWindow::ToggleCollocates() {
    const int language = focused_;
    // The flag is flipped before SetCollocates, so it stays flipped if that throws.
    bool& wanted = result_.CollocatesWanted[static_cast<std::size_t>(language)];
    wanted = !wanted;
    RunCommand([&] { result_.Items(language).SetCollocates(wanted); });
    UpdateMenus();
    View(language)->Refresh();
}

void ResultWindow::Sort(const AdvancedSortColOptions& options, const SortColumnList& columns) {
    // Sorting while searching is ignored.
    if (searching_)
        return;
    bool sorted = false;
    // The views and status change only if SortResults reports a sort.
    RunCommand([&] { sorted = SortResults(result_, sort_, focused_, options, columns); });
    if (sorted)
        ShowSorted();
}

void ResultWindow::KwicSortFocused() {
    if (searching_)
        return;
    bool sorted = false;
    RunCommand([&] { sorted = KwicSort(result_, sort_, focused_); });
    if (!sorted)
        return;
    // The layout is reapplied so the view follows the items' context type after the KWIC sort.
    ApplyLayout(focused_);
    ShowSorted();
}

void ResultWindow::AdvancedSort() {
    if (searching_)
        return;
    // The options are a reference into the session's language settings, so the dialog's edits stay
    // for later sorts.
    AdvancedSortColOptions& options = session_.Language(focused_).SortOptions;
    SortColumnList columns;
    if (ShowAdvancedSortDialog(this, session_, focused_, false, options, columns))
        Sort(options, columns);
}

void ResultWindow::ShowSorted() {
    RefreshAll();
    UpdateStatus();
}

void ResultWindow::DropCollocates(int language) {
    // Collocates are both unwanted and dropped, so the menu shows them off.
    result_.CollocatesWanted[static_cast<std::size_t>(language)] = false;
    result_.Items(language).DropCollocates();
    View(language)->Refresh();
}

void ResultWindow::DeleteSelected() {
    // Lines are not deleted while a save or print writes the result.
    if (busy_)
        return;
    // Selection is mirrored, so the focused view's indexes select the same lines in every
    // language.
    const std::vector<int> lines = View(focused_)->SelectedItems();
    if (lines.empty())
        return;
    for (int line : lines)
        for (int language = 0; language < result_.LanguageCount(); ++language) {
            // Context windows are matched by item address before DeleteLines removes the items.
            const ConcordItem* deleted = &result_.Items(language).Item(line);
            CloseContextWindows([deleted](const ConcordItem& item) { return &item == deleted; });
        }
    result_.DeleteLines(lines);
    // Hot words of the other languages are dropped once the lines are gone.
    for (int language = 0; language < result_.LanguageCount(); ++language)
        if (language != MainLanguage())
            hotWords_.Drop(language);
    // One deleted line hands its place to the next, which stays current and selected, so that
    // lines can be deleted one after the other; after several no line is current.
    LinesDeleted(lines.size() == 1);
}

void ResultWindow::LinesDeleted(bool keepCurrent) {
    {
        // The guard keeps the views' current-line and selection signals from being mirrored while
        // they are reset.
        QScopedValueRollback guard(syncing_, true);
        for (StringsView* view : views_)
            view->ClearSelection();
        CountsChanged();
        // The current line is read after CountsChanged; -1 leaves no line current in any view.
        const int current = keepCurrent ? View(focused_)->ItemIndex() : -1;
        for (StringsView* view : views_) {
            view->Follow(current, current);
            if (current >= 0)
                view->SetSelected(current, true);
        }
    }
    // Labels are recomputed for the new count, then everything is redrawn and announced for all
    // languages.
    for (int language = 0; language < result_.LanguageCount(); ++language)
        ApplyLabels(language);
    RefreshAll();
    UpdateStatus();
    NotifyHitsChanged();
}

void ResultWindow::NotifyHitsChanged(std::optional<int> language) {
    // An open distribution window is refreshed before the hub tells the other windows.
    if (distribution_)
        distribution_->Refresh();
    hub_.NotifyChildren(HitsChanged{id_, language});
}

void ResultWindow::CopyToClipboard() {
    const ConcordItems& items = result_.Items(focused_);
    try {
        // The text is built from the focused view's selected lines.
        const std::string text =
            ClipboardText(result_.Items(focused_), View(focused_)->SelectedItems());
        // The text is converted from the code page of the items' own language.
        const CodePage& page = LanguageCodePageTable(session_.Language(items.LangIndex).Language);
        QGuiApplication::clipboard()->setText(QString::fromStdString(page.ToUtf8(text)));
    } catch (const std::exception&) {
        // Any std::exception clears the clipboard and shows a message.
        QGuiApplication::clipboard()->clear();
        ShowMessage(this, MessageKind::Error, kCopyFailed);
    }
}

void ResultWindow::AssignLetter(char letter) {
    ConcordItems& items = result_.Items(focused_);
    // Every selected line of the focused language gets the letter; the other languages keep
    // theirs.
    for (int line : View(focused_)->SelectedItems())
        items.Item(line).Letter = static_cast<std::uint8_t>(letter);
    // Labels are recomputed, since letters can change the label column.
    ApplyLabels(focused_);
}

void ResultWindow::RemoveLetter() {
    // Only the current line loses its letter, not the whole selection.
    const int current = View(focused_)->ItemIndex();
    if (current >= 0)
        result_.Items(focused_).Item(current).Letter = kNoLetter;
    ApplyLabels(focused_);
}

void ResultWindow::RemoveAllLetters() {
    ConcordItems& items = result_.Items(focused_);
    for (int i = 0; i < items.Count(); ++i)
        items.Item(i).Letter = kNoLetter;
    ApplyLabels(focused_);
}

// ---- Saving and printing ------------------------------------------------------------------

void ResultWindow::SaveResults() {
    // The options dialog comes first; its options are kept for the next save even if the file
    // dialog is cancelled.
    OutputOptionsDialog dialog(session_, saveOptions_, result_.LanguageCount(), false, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    saveOptions_ = dialog.Options();
    const OutputFileDialog texts = OutputFileDialogFor(saveOptions_.Html);
    QFileDialog files(this, texts.Title, QString::fromStdString(session_.ConcordancePath));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setNameFilters(NameFilters(texts.Filter));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    const QString path = files.selectedFiles().first();
    // The chosen folder, with a trailing "/", becomes the starting folder for the next save.
    session_.ConcordancePath = files.directory().absolutePath().toStdString() + "/";
    SaveTo(path.toStdString(), saveOptions_);
}

void ResultWindow::SaveTo(const std::string& path, const OutputOptions& options) {
    // busy_ blocks closing and deleting lines while the file is written; errors are reported by
    // RunCommand.
    QScopedValueRollback guard(busy_, true);
    RunCommand([&] {
        ReplacingFile file(path);
        WriteResults(file, result_, options, caption_, session_.ui());
    });
}

void ResultWindow::PrintResults(QPrinter& printer, const std::function<void()>& printerSetup) {
    // Printing passes printerSetup so the dialog can offer printer setup.
    OutputOptionsDialog dialog(session_, printOptions_, result_.LanguageCount(), true, printerSetup,
                               this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOptions_ = dialog.Options();
    // Nothing prints unless ReadyToPrint agrees.
    if (!ReadyToPrint(printer, this, session_.ConcordancePath))
        return;
    PrintTo(printer, printOptions_);
}

void ResultWindow::PrintTo(QPrinter& printer, const OutputOptions& options) {
    QScopedValueRollback guard(busy_, true);
    RunCommand([&] {
        // Pages use this window's font.
        QtPagePrinter pages(printer, session_, font());
        WriteResults(pages, result_, options, caption_, session_.ui());
    });
}

// ---- Larger context and match information -------------------------------------------------

LargerContextWindow* ResultWindow::ShowLargerContext(int language, int index) {
    // The index is checked against the result's line count, which each language shares.
    if (!Shows(language) || index < 0 || index >= result_.Count())
        return nullptr;
    ConcordItems& items = result_.Items(language);
    const ConcordItem& item = items.Item(index);
    // An item whose file index is outside its language's files gets no window.
    if (item.FileIndex < 0 || item.FileIndex >= session_.Language(language).FileCount())
        return nullptr;
    // Windows that were destroyed are removed first, so the loop reads only live ones.
    std::erase_if(contextWindows_, [](const QPointer<LargerContextWindow>& w) { return !w; });
    // An item already shown, found by address, raises its window instead of opening a second one.
    for (LargerContextWindow* window : contextWindows_)
        if (&window->Item() == &item) {
            window->showNormal();
            window->raise();
            window->activateWindow();
            return window;
        }
    // The new window takes a copy of the current suppress flags.
    auto* window = new LargerContextWindow(
        session_, hub_, item,
        {items.SuppressNormalTags, items.SuppressSpecialTags, items.SuppressWords}, this);
    contextWindows_.emplace_back(window);
    window->show();
    return window;
}

void ResultWindow::CloseContextWindows(const std::function<bool(const ConcordItem&)>& closes) {
    // Windows closed for good are then removed with any that are hidden or gone.
    for (LargerContextWindow* window : contextWindows_)
        if (window && closes(window->Item()))
            window->CloseForGood();
    std::erase_if(contextWindows_,
                  [&](const QPointer<LargerContextWindow>& w) { return !w || w->isHidden(); });
}

void ResultWindow::DisplayInfo() {
    // Nothing happens without a current line that has a key word.
    const int current = View(focused_)->ItemIndex();
    if (current < 0 || !result_.Items(focused_).Item(current).HasKeyWord())
        return;
    RunCommand([&] { ShowMatchInfo(session_, result_.Items(focused_).Item(current), this); });
}

// ---- Distribution -------------------------------------------------------------------------

DistributionWindow* ResultWindow::ShowDistribution() {
    // The window is made once and reused; inside an MDI area it gets a subwindow no larger than
    // 900 x 700, e.g. 900 x 600 in a 1200 x 600 viewport, and otherwise a top-level window owned
    // by this one.
    if (!distribution_) {
        distribution_ = new DistributionWindow(session_, result_, request_, printer_);
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (frame && frame->mdiArea())
            frame->mdiArea()
                ->addSubWindow(distribution_)
                ->resize(frame->mdiArea()->viewport()->size().boundedTo(QSize(900, 700)));
        else
            distribution_->setParent(this, Qt::Window);
    }
    // Each call brings the window forward.
    QWidget* shown = DistributionFrame();
    shown->showNormal();
    shown->raise();
    distribution_->activateWindow();
    return distribution_;
}

DistributionWindow* ResultWindow::Distribution() const {
    return distribution_;
}

QWidget* ResultWindow::DistributionFrame() const {
    // distribution_ must be set; the MDI subwindow is returned when there is one, otherwise the
    // window itself.
    auto* frame = qobject_cast<QMdiSubWindow*>(distribution_->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : distribution_.data();
}

void ResultWindow::CloseDistribution() {
    // Closed rather than deleted: whoever closes every child window may still hold it.
    if (distribution_)
        DistributionFrame()->close();
}

// ---- Notifications and closing ------------------------------------------------------------

void ResultWindow::Notify(const Notification& note) {
    // Each notification kind has its handler; kinds not listed are ignored by the last generic
    // lambda.
    std::visit(
        Overloaded{
            [&](const FileRemoved& n) {
                // Context windows for the removed file's items close before the lines go; the
                // current line stays.
                if (Shows(n.Language)) {
                    CloseContextWindows([&](const ConcordItem& item) {
                        return item.LangIndex == n.Language && item.FileIndex == n.File;
                    });
                    RemoveFileLines(result_, n.Language, n.File);
                    hotWords_.FileRemoved(n.Language, n.File);
                    LinesDeleted(true);
                    // The file is still in the corpus while its removal is announced: the hot
                    // words, which read the words they mark, are applied once it is gone.
                    QTimer::singleShot(
                        0, this, [this, language = n.Language] { ReapplyHotWords(language); });
                }
            },
            [&](const FilesExchanged& n) {
                // The window closes when the main language's items come from the lower of the two
                // exchanged files, e.g. file 1 when files 3 and 1 swap.
                if (n.Language == MainLanguage() &&
                    HasItemsFromFile(result_.Items(MainLanguage()), std::min(n.First, n.Second)))
                    CloseWindow();
                else if (distribution_)
                    distribution_->Refresh();
            },
            [&](const FontChanged& n) {
                // Only the slots this window shows reapply fonts and redraw.
                if (Shows(n.Language) &&
                    std::ranges::find(kShownFontSlots, static_cast<FontSlot>(n.Slot)) !=
                        kShownFontSlots.end()) {
                    ApplyFonts(n.Language);
                    View(n.Language)->Refresh();
                }
                // Context font slots rebuild the open context windows of that language.
                const auto slot = static_cast<FontSlot>(n.Slot);
                if (slot == FontSlot::Context || slot == FontSlot::ContextHilite)
                    for (LargerContextWindow* window : contextWindows_)
                        if (window && window->Item().LangIndex == n.Language)
                            window->Rebuild();
            },
            [&](const LargerContextSizeChanged&) {
                for (LargerContextWindow* window : contextWindows_)
                    if (window)
                        window->Rebuild();
            },
            [&](const FreqListChanged& n) {
                // A rebuilt frequency list drops this language's hot words and collocates.
                if (Shows(n.Language) && n.Rebuild) {
                    hotWords_.Drop(n.Language);
                    DropCollocates(n.Language);
                }
            },
            [&](const HotWordDefaultsChanged& n) {
                // Ignored while a hot-words dialog of this window is open.
                if (Shows(n.Language) && !hotWordsDialogOpen_) {
                    hotWords_.Drop(n.Language);
                    View(n.Language)->Refresh();
                    UpdateMenus();
                }
            },
            [&](const FreqSettingChanged& n) { OnFreqSettingChanged(n); },
            // Items of a language without its alignment or its segments have nothing
            // to map to: the window goes.
            [&](const AlignmentDropped&) { CloseWindow(); },
            [&](const SpansDropped&) { CloseWindow(); },
            [&](const TagIndexDropped&) {
                // The tracked tag texts and the last sort are forgotten.
                ClearTrackedTagTexts(result_);
                sort_.LastSort = {};
            },
            [](const auto&) {},
        },
        note);
}

void ResultWindow::OnFreqSettingChanged(const FreqSettingChanged& change) {
    const int language = change.Language;
    // Settings of a language this window does not show are ignored.
    if (!Shows(language))
        return;
    switch (change.Setting) {
    // A new span or case setting invalidates collocates, which are dropped.
    case FreqSetting::CollocateSpan:
    case FreqSetting::CaseOrCountAllWords:
        DropCollocates(language);
        break;
    // Highlighted collocates are recomputed only when they are wanted.
    case FreqSetting::HighlightedCollocates:
        if (result_.CollocatesWanted[static_cast<std::size_t>(language)]) {
            RunCommand([&] { result_.Items(language).SetCollocates(true); });
            View(language)->Refresh();
        }
        break;
    // These two settings need nothing here.
    case FreqSetting::FrequencyLimits:
    case FreqSetting::MaximumLines:
        break;
    }
}

void ResultWindow::CloseWindow() {
    CloseChildWindow(this);
}

// Closing is refused while a save or print runs.
void ResultWindow::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    // The views are detached from result_ before it goes.
    for (StringsView* view : views_)
        view->SetSource(nullptr);
    CloseDistribution();
    // The hub tells the other windows this one is closing; the accepted close then deletes it.
    hub_.NotifyChildren(ResultWindowClosing{id_});
    event->accept();
}

} // namespace tavrinel::gui
