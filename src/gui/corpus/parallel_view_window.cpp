/*
 * One `FileLinesView` per language is placed in a horizontal splitter, each column opened on the
 * same file index and headed by the language's name and the file's name. Menu commands are applied
 * across the views: word wrap and suppression change for every column together, while each
 * language has its own font command. When Synchronize is checked, scrolling any view moves the
 * others to its top line, and Equal Widths re-splits the width on every resize. Notifications are
 * routed to the column of their language, which follows removed or exchanged files or reapplies
 * the language settings.
 */
#include "gui/corpus/parallel_view_window.h"

#include "gui/corpus/file_lines_view.h"
#include "gui/ui/child_window.h"
#include "gui/ui/fonts.h"
#include "results/file_view_rules.h"
#include "session/session.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace tavrinel::gui {

ParallelViewWindow::ParallelViewWindow(Session& session, NotificationHub& hub, int file,
                                       QWidget* parent)
    : QWidget(parent), session_(session), hub_(hub), splitter_(new QSplitter(Qt::Horizontal)) {
    // Closing the window destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Corpus Text Parallel View");
    splitter_->setHandleWidth(kColumnGap);
    splitter_->setChildrenCollapsible(false);
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        // The file index must be stored before AddColumn, which reads files_[language].
        files_.push_back(file);
        AddColumn(lang);
    }
    // The last column takes what the others leave.
    splitter_->setStretchFactor(Columns() - 1, 1);
    CreateMenu();
    LayOutWithMenu(this, menu_, splitter_);
}

ParallelViewWindow::~ParallelViewWindow() = default;

void ParallelViewWindow::AddColumn(int language) {
    auto* column = new QWidget;
    auto* header = new QLabel;
    header->setTextFormat(Qt::PlainText);
    header->setFrameShape(QFrame::Panel);
    header->setFrameShadow(QFrame::Raised);
    auto* view = new FileLinesView(session_, language, files_[language]);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(view, 1);
    splitter_->addWidget(column);
    headers_.push_back(header);
    views_.push_back(view);
    ShowHeader(language);
    // Any scroll of this view asks the others to follow its top line.
    connect(view, &StringsView::TopIndexChanged, this, [this, language] { Synchronize(language); });
}

void ParallelViewWindow::ShowHeader(int language) {
    const ConcordConfig& config = session_.Language(language);
    // at() throws for a file index outside the language's files; the header shows only the file
    // name, so "/a/b/x.txt" shows as "x.txt".
    const std::string& name = config.Files.at(files_[language]).Entry.Name;
    headers_[language]->setText(
        QString::fromStdString(config.LanguageName) + "\n" +
        QString::fromStdString(std::filesystem::path(name).filename().string()));
}

void ParallelViewWindow::CreateMenu() {
    menu_ = new QMenu("&Parallel", this);
    QMenu* fonts = menu_->addMenu("Change &Font");
    for (int lang = 0; lang < Columns(); ++lang) {
        QAction* action =
            fonts->addAction(QString::fromStdString(session_.Language(lang).LanguageName) + "...");
        connect(action, &QAction::triggered, this,
                [this, lang] { ChooseLanguageFont(session_, hub_, lang, FontSlot::Corpus, this); });
        fontActions_.push_back(action);
    }
    menu_->addSeparator();
    equalWidths_ = menu_->addAction("&Equal Widths");
    equalWidths_->setCheckable(true);
    equalWidths_->setChecked(true);
    connect(equalWidths_, &QAction::toggled, this, [this](bool on) {
        // Turning Equal Widths on reapplies it at once; turning it off keeps the current widths.
        if (on)
            EqualizeWidths();
    });
    synchronize_ = menu_->addAction("Synchronize &Texts");
    synchronize_->setCheckable(true);
    synchronize_->setChecked(true);
    connect(synchronize_, &QAction::toggled, this, [this](bool on) {
        // Turning Synchronize on aligns every column with the first one.
        if (on)
            Synchronize(0);
    });
    wordWrap_ = menu_->addAction("&Word Wrap");
    wordWrap_->setCheckable(true);
    connect(wordWrap_, &QAction::triggered, this, &ParallelViewWindow::ToggleWordWrap);
    suppress_ = AddSuppressMenu(menu_, [this](Suppress which) { ToggleSuppression(which); });
}

void ParallelViewWindow::resizeEvent(QResizeEvent* event) {
    // The base resize runs first so width() is the new one.
    QWidget::resizeEvent(event);
    if (equalWidths_->isChecked())
        EqualizeWidths();
}

void ParallelViewWindow::EqualizeWidths() {
    // The splitter takes the window's width; the layout may not have passed it on yet.
    splitter_->setSizes(QList<int>(Columns(), EqualColumnWidth(width(), Columns())));
}

void ParallelViewWindow::Synchronize(int language) {
    // SetTopIndex on the other views emits TopIndexChanged, which calls back here; the flag makes
    // those nested calls return at once.
    if (!synchronize_->isChecked() || synchronizing_)
        return;
    synchronizing_ = true;
    const int top = views_[language]->TopIndex();
    for (FileLinesView* view : views_)
        if (view != views_[language] && view->Count() > 0)
            view->SetTopIndex(std::min(top, view->Count() - 1));
    synchronizing_ = false;
}

void ParallelViewWindow::ToggleWordWrap() {
    // The first view's wrap state decides the new state for all columns.
    const bool on = !views_.front()->WordWrap();
    for (FileLinesView* view : views_)
        view->SetWordWrap(on);
    wordWrap_->setChecked(on);
}

void ParallelViewWindow::ToggleSuppression(Suppress which) {
    // flags refers to the first view's live settings, so after the change it holds the new state
    // and the menu checks show it, or the old state if the change was refused.
    const ExtractOptions& flags = views_.front()->Lines().Suppression();
    const bool on = !IsSuppressed(flags, which);
    // Every column has the same flags: the first one decides for all.
    if (views_.front()->SetSuppression(which, on))
        for (FileLinesView* view : views_)
            view->SetSuppression(which, on);
    ShowSuppression(suppress_, flags);
}

void ParallelViewWindow::Notify(const Notification& note) {
    // Notifications for a language index outside the columns are ignored.
    auto ours = [&](int language) { return language >= 0 && language < Columns(); };
    std::visit(Overloaded{
                   [&](const FileRemoved& n) {
                       // The column's shown file index is handed over to follow the removal; when
                       // it cannot be followed the window closes.
                       if (ours(n.Language) && !FollowRemovedFile(files_[n.Language], n.File))
                           CloseChildWindow(this);
                   },
                   [&](const FilesExchanged& n) {
                       if (ours(n.Language))
                           FollowExchangedFiles(files_[n.Language], n.First, n.Second);
                   },
                   [&](const FontChanged& n) {
                       // Only changes to the corpus font slot concern these views.
                       if (ours(n.Language) && n.Slot == Underlying(FontSlot::Corpus))
                           views_[n.Language]->ApplyLanguageSettings(session_, n.Language);
                   },
                   [&](const TagIndexDropped& n) {
                       // A dropped tag index for the shown file makes the view reread its settings
                       // and redraw.
                       if (ours(n.Language) && n.File == files_[n.Language])
                           views_[n.Language]->ApplyLanguageSettings(session_, n.Language);
                   },
                   [](const auto&) {},
               },
               note);
}

} // namespace tavrinel::gui
