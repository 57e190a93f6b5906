/*
 * Shows one corpus file's text in a StringsView fed by a line source from OpenFileStrings, which
 * counts lines on a separate thread. A menu of its own changes the corpus font, toggles
 * suppression of normal tags, special tags or words, and switches word wrap. Notify keeps
 * language_ and file_ pointing at the same file as files are removed or exchanged, and reacts to
 * font and tag index changes. Counting progress reaches CountChanged on the interface thread, and
 * updatePosted_ keeps at most one such queued call pending.
 */
#include "gui/corpus/corpus_view_form.h"

#include "gui/ui/fonts.h"
#include "gui/ui/message_dialog.h"
#include "gui/ui/strings_view.h"
#include "session/session.h"

#include <QAction>
#include <QFontDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <filesystem>

namespace tavrinel::gui {

CorpusViewForm::CorpusViewForm(Session& session, NotificationHub& hub, int language, int file,
                               QWidget* parent)
    : QWidget(parent), session_(session), hub_(hub), language_(language), file_(file),
      view_(new StringsView) {
    // The form frees itself when closed, so the destructor runs on close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CaptionOf(session, language, file));
    lines_ = OpenFileStrings(session, language, file, [this] {
        // Called on the counting thread: one update at a time travels to the interface thread.
        if (!updatePosted_.exchange(true))
            QMetaObject::invokeMethod(this, &CorpusViewForm::CountChanged, Qt::QueuedConnection);
    });
    lines_->SetMaxLineBytes(kMaxShownLineBytes);
    view_->SetWordWrap(false);
    ApplyFont();
    view_->SetSource(lines_.get());
    CreateMenu();
    auto* menus = new QMenuBar;
    menus->addMenu(menu_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(view_);
}

CorpusViewForm::~CorpusViewForm() {
    // The view is detached before the source is destroyed, so it never reads freed lines.
    view_->SetSource(nullptr);
    lines_.reset();
}

QString CorpusViewForm::CaptionOf(const Session& session, int language, int file) {
    // Only the file name part is shown: a path ending in "texts/a.txt" gives "Corpus Text -
    // a.txt"; at() throws when file is out of range.
    const std::string& name = session.Language(language).Files.at(file).Entry.Name;
    return "Corpus Text - " +
           QString::fromStdString(std::filesystem::path(name).filename().string());
}

void CorpusViewForm::CreateMenu() {
    menu_ = new QMenu("Corpus &Text", this);
    changeFont_ = menu_->addAction("Change &Font...");
    connect(changeFont_, &QAction::triggered, this, &CorpusViewForm::ChangeFont);
    QMenu* suppress = menu_->addMenu("&Suppress");
    const std::array<std::pair<Suppress, const char*>, 3> items = {
        {{Suppress::Tags, "&Normal Tags"},
         {Suppress::WordTags, "&Special Tags"},
         {Suppress::Words, "&Words"}}};
    for (auto [which, caption] : items) {
        QAction* action = suppress->addAction(caption);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, which = which] { ToggleSuppression(which); });
        suppress_[Index(which)] = action;
    }
    wordWrap_ = menu_->addAction("Word W&rap");
    wordWrap_->setCheckable(true);
    // Word wrap goes straight to the view with no state kept in the form.
    connect(wordWrap_, &QAction::toggled, view_, &StringsView::SetWordWrap);
}

void CorpusViewForm::ApplyFont() {
    view_->setFont(ToQFont(session_.Language(language_).Fonts[tavrinel::Index(FontSlot::Corpus)]));
    view_->Refresh();
}

void CorpusViewForm::ChangeFont() {
    FontSpec& setting = session_.Language(language_).Fonts[tavrinel::Index(FontSlot::Corpus)];
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(setting), this);
    if (!ok)
        return;
    // The previous setting is passed along with the chosen font so that ToFontSpec can start from
    // it.
    setting = ToFontSpec(chosen, setting);
    hub_.NotifyChildren(FontChanged{language_, Underlying(FontSlot::Corpus)});
}

void CorpusViewForm::ToggleSuppression(Suppress which) {
    lines_->SetSuppression(which, !IsSuppressed(lines_->Suppression(), which));
    // All three checks are reread from the source, so the menu always matches its actual
    // suppression state.
    for (Suppress s : {Suppress::Tags, Suppress::WordTags, Suppress::Words})
        suppress_[Index(s)]->setChecked(IsSuppressed(lines_->Suppression(), s));
    view_->Refresh();
}

void CorpusViewForm::CountChanged() {
    // The flag is cleared before any work, so counts arriving during this call post a fresh
    // update.
    updatePosted_ = false;
    // After the fully counted state has been shown, later calls do nothing.
    if (countedShown_)
        return;
    const int before = view_->Count();
    view_->CountChanged();
    // The last line seen so far reads empty until the next line start is known: redraw it.
    const int lastBefore = before - 1;
    countedShown_ = lines_->Counted();
    if (countedShown_ || (lastBefore >= view_->TopIndex() &&
                          lastBefore <= view_->TopIndex() + view_->LinesPerPage()))
        view_->Refresh();
}

void CorpusViewForm::Notify(const Notification& note) {
    std::visit(Overloaded{
                   [&](const FileRemoved& n) {
                       if (n.Language != language_)
                           return;
                       // A removed file with a lower index shifts this one down: file_ 4 becomes 3
                       // when file 2 goes.
                       if (n.File == file_)
                           CloseWindow();
                       else if (n.File < file_)
                           --file_;
                   },
                   [&](const FilesExchanged& n) {
                       if (n.Language == language_ && (n.First == file_ || n.Second == file_))
                           file_ = n.First == file_ ? n.Second : n.First;
                   },
                   [&](const FontChanged& n) {
                       if (n.Language == language_ && n.Slot == Underlying(FontSlot::Corpus))
                           ApplyFont();
                   },
                   [&](const TagIndexDropped& n) {
                       // The tag characters may have changed: suppression reads with the new ones.
                       if (n.Language == language_ && n.File == file_) {
                           // The reader is rebuilt from the current common config and the
                           // language's non-word characters before the view is redrawn.
                           lines_->ConfigureReader(session_.CommonConfig,
                                                   session_.Language(language_).NonWordChars);
                           view_->Refresh();
                       }
                   },
                   [](const auto&) {},
               },
               note);
}

void CorpusViewForm::CloseWindow() {
    // Inside an MDI area the frame is closed so that the subwindow goes away with the form.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace tavrinel::gui
