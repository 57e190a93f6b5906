/*
 * Hosts the alignment editor's two-column box in a window that owns the AlignEditor model, builds
 * the "&Alignment" menu and reacts to session notifications. Menu actions and box edits lead into
 * Show and Refresh. Show sets the mode and section on the editor, reloads the box and emits the
 * section shown. Refresh rebuilds the caption from the pivot (language 0) and the editor's other
 * language, then syncs the menu. Notify closes the window with its frame when its file pair, spans
 * or alignment go away, or shifts the file index when an earlier file is removed. CloseCheck can
 * veto closing.
 */
#include "gui/align/align_view_window.h"

#include "gui/align/align_box.h"
#include "gui/align/align_settings_dialogs.h"
#include "gui/align/window_frame.h"
#include "gui/ui/fonts.h"
#include "platform/ui.h"
#include "session/session.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFontDialog>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace tavrinel::gui {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives the bare file name of entry `file` of a language, or an empty string when the index is out
// of range, so the caption can always be built.
std::string FileNameOf(const Session& session, int language, int file) {
    const ConcordConfig& config = session.Language(language);
    if (file < 0 || file >= config.FileCount())
        return {};
    return std::filesystem::path(config.Files[static_cast<std::size_t>(file)].Entry.Name)
        .filename()
        .string();
}

} // namespace

// box_ is built from *editor_, so editor_ must already hold the model; the member order (editor_
// before box_) guarantees that.
AlignViewWindow::AlignViewWindow(Session& session, std::unique_ptr<AlignEditor> editor,
                                 QWidget* parent)
    : QWidget(parent), session_(session), editor_(std::move(editor)),
      box_(new AlignBox(session, *editor_, this)), menu_(new QMenu("&Alignment", this)) {
    // Closing the frame then destroys this window, and with it the owned AlignEditor.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    // The caption and menu are recomputed before edited is forwarded, so listeners such as the
    // sections window see a window already in step with the new lists.
    connect(box_, &AlignBox::edited, this, [this] {
        Refresh();
        emit edited();
    });
    CreateMenu();
    Refresh();
}

AlignViewWindow::~AlignViewWindow() = default;

void AlignViewWindow::CreateMenu() {
    QMenu* fonts = menu_->addMenu("Change &Font");
    // One font item per side, pivot and other language, each captioned with that language's name.
    for (EditorSide side : {EditorSide::Pivot, EditorSide::Other}) {
        int language = editor_->Language(side);
        connect(fonts->addAction(Q(session_.Language(language).LanguageName)), &QAction::triggered,
                this, [this, language] { ChangeFont(language); });
    }
    QMenu* suppress = menu_->addMenu("S&uppress");
    const char* captions[] = {"&Normal Tags", "&Special Tags", "&Words"};
    // suppress_ and captions both have three entries; every toggle sends all three checks at once,
    // so the box always gets a full Suppression, never a single flag.
    for (std::size_t k = 0; k < suppress_.size(); ++k) {
        suppress_[k] = suppress->addAction(captions[k]);
        suppress_[k]->setCheckable(true);
        connect(suppress_[k], &QAction::toggled, this, [this] {
            box_->SetShown(
                {suppress_[0]->isChecked(), suppress_[1]->isChecked(), suppress_[2]->isChecked()});
        });
    }
    // The initial checks are taken from the box's current Suppression.
    Suppression shown = box_->Shown();
    suppress_[0]->setChecked(shown.NormalTags);
    suppress_[1]->setChecked(shown.SpecialTags);
    suppress_[2]->setChecked(shown.Words);
    markers_ = menu_->addAction("Alignment &Markers...");
    connect(markers_, &QAction::triggered, this, [this] {
        // Edit gives true only on OK; then all child windows get DisplaySettingsChanged, which
        // reloads boxes and sections views.
        if (AlignMarkersDialog::Edit(session_, this))
            session_.ui().NotifyChildren(DisplaySettingsChanged{});
    });
    menu_->addSeparator();
    // The group makes the two modes exclusive; the actions are still added to the menu one by one,
    // since a group does not place them.
    auto* modes = new QActionGroup(this);
    paragraphs_ = modes->addAction("&Paragraphs");
    segments_ = modes->addAction("Aligned &Sentences");
    for (QAction* action : {paragraphs_, segments_}) {
        action->setCheckable(true);
        menu_->addAction(action);
    }
    // Changing mode keeps the editor's current section.
    connect(paragraphs_, &QAction::triggered, this,
            [this] { Show(EditorMode::Paragraphs, editor_->Section()); });
    connect(segments_, &QAction::triggered, this,
            [this] { Show(EditorMode::Segments, editor_->Section()); });
    // Menu state is recomputed each time it opens, so it follows the current format and alignment.
    connect(menu_, &QMenu::aboutToShow, this, &AlignViewWindow::UpdateMenu);
}

void AlignViewWindow::UpdateMenu() {
    // Paragraphs is offered only for the text alignment format, and Aligned Sentences only once
    // the pair is aligned.
    paragraphs_->setVisible(session_.CommonConfig.AlignFormat == AlignFormatKind::TextFormat);
    segments_->setEnabled(editor_->PairAligned());
    paragraphs_->setChecked(editor_->Mode() == EditorMode::Paragraphs);
    segments_->setChecked(editor_->Mode() == EditorMode::Segments);
}

// The box is reloaded after mode and section change so the row index refers to the new rows; the
// default row -1 is clamped to 0, the top.
void AlignViewWindow::Show(EditorMode mode, int section, int row) {
    editor_->SetMode(mode);
    editor_->SetSection(section);
    box_->Reload();
    box_->ScrollToRow(std::max(row, 0));
    Refresh();
    emit sectionShown(editor_->Section());
}

void AlignViewWindow::Refresh() {
    const int other = editor_->OtherLanguage();
    const int file = editor_->File();
    // E.g. pivot "English", other "French", files "a.txt" and "b.txt": "Alignment English - French
    // (a.txt - b.txt): " then the mode's LargeUnitName and "s".
    setWindowTitle(Q("Alignment " + session_.Language(0).LanguageName + " - " +
                     session_.Language(other).LanguageName + " (" + FileNameOf(session_, 0, file) +
                     " - " + FileNameOf(session_, other, file) +
                     "): " + LargeUnitName(editor_->Mode()) + "s"));
    UpdateMenu();
    box_->PreparePopup(EditorSide::Pivot);
}

void AlignViewWindow::ListsChanged() {
    editor_->ListsChanged();
    box_->Reload();
    Refresh();
}

void AlignViewWindow::ChangeFont(int language) {
    // The System font slot is the one MarkedTextFont reads; the setting is changed in place
    // through the reference.
    FontSpec& setting = session_.Language(language).Fonts[Index(FontSlot::System)];
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, ToQFont(setting), this);
    if (!ok)
        return;
    // Every child window is told, so all views of this language reload with the new font.
    setting = ToFontSpec(font, setting);
    session_.ui().NotifyChildren(FontChanged{language, Index(FontSlot::System)});
}

// Language 0, the pivot, always belongs to the pair.
bool AlignViewWindow::IsOurLanguage(int language) const {
    return language == 0 || language == editor_->OtherLanguage();
}

void AlignViewWindow::Notify(const Notification& note) {
    std::visit(Overloaded{
                   [&](const FileRemoved& n) {
                       // A later file leaves the index as it is, this file closes the window, an
                       // earlier one moves the index down: editor on file 3, file 1 removed, file
                       // 2.
                       if (!IsOurLanguage(n.Language) || n.File > editor_->File())
                           return;
                       if (n.File == editor_->File())
                           return CloseWithFrame(this);
                       // The lists stay those of the same file; only its index moves down.
                       editor_->SetFile(editor_->File() - 1);
                       // The refresh runs after the current notification returns, on the next
                       // event loop turn.
                       QTimer::singleShot(0, this, &AlignViewWindow::Refresh);
                   },
                   [&](const FilesExchanged& n) {
                       // The pair is one index in both languages: it no longer exists.
                       bool ours = n.First == editor_->File() || n.Second == editor_->File();
                       if (IsOurLanguage(n.Language) && ours)
                           CloseWithFrame(this);
                   },
                   [&](const FontChanged& n) {
                       if (IsOurLanguage(n.Language))
                           box_->Reload();
                   },
                   [&](const DisplaySettingsChanged&) { box_->Reload(); },
                   [&](const AlignmentDropped& n) {
                       // A drop with no language concerns every pair; the window stays open while
                       // the editor itself is discarding the alignment.
                       bool ours = !n.Language || *n.Language == editor_->OtherLanguage() ||
                                   *n.Language == 0;
                       if (ours && !editor_->DiscardingAlignment())
                           CloseWithFrame(this);
                   },
                   [&](const SpansDropped& n) {
                       if (IsOurLanguage(n.Language))
                           CloseWithFrame(this);
                   },
                   [](const auto&) {},
               },
               note);
}

// When CloseCheck is set and returns false, the event is ignored and the window stays open.
void AlignViewWindow::closeEvent(QCloseEvent* event) {
    if (CloseCheck && !CloseCheck())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace tavrinel::gui
