/*
 * Keeps at most one alignment editor window and one sections window inside the MDI area, creating,
 * reusing or closing them on request. Both are held by QPointer, which becomes null once Qt
 * deletes a closed window, so each method tests them before use. Each window gets a frame whose
 * geometry comes from its own settings section and is written back there when the frame closes,
 * the section being found through a frame property. The sections window drives the editor through
 * sectionChosen, the editor updates the sections window through edited and sectionShown, and
 * destroying the sections window closes the editor.
 */
#include "gui/align/alignment_windows.h"

#include "gui/align/align_box.h"
#include "gui/align/align_settings_dialogs.h"
#include "gui/align/align_view_window.h"
#include "gui/align/sections_window.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "session/session.h"
#include "session/settings.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace tavrinel::gui {
namespace {

/// The frame property that names the settings section of its placement.
constexpr const char* kPlacementProperty = "placementSection";

} // namespace

// Parented to the MDI area, this object lives as long as the area does.
AlignmentWindows::AlignmentWindows(Session& session, QMdiArea* area, QMenuBar* menuBar,
                                   QAction* menuBefore, std::function<bool()> saveEdits)
    : QObject(area), session_(session), area_(area), menuBar_(menuBar), menuBefore_(menuBefore),
      saveEdits_(std::move(saveEdits)) {}

AlignViewWindow* AlignmentWindows::Editor() const {
    return editor_;
}

SectionsWindow* AlignmentWindows::Sections() const {
    return sections_;
}

bool AlignmentWindows::EditorOpen() const {
    return editor_ != nullptr;
}

// The initial rectangle is handed to ReadWindowPlacement with the section name; note the placement
// order left, top, height, width. Width and height are floored at 100 and 80 pixels.
QMdiSubWindow* AlignmentWindows::AddWindow(QWidget* window, const char* placementSection,
                                           QRect initial) {
    QMdiSubWindow* frame = area_->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    WindowPlacement p = ReadWindowPlacement(
        session_, placementSection,
        {initial.left(), initial.top(), initial.height(), initial.width(), WindowStateKind::Normal},
        false);
    frame->setGeometry(p.Left, p.Top, std::max(p.Width, 100), std::max(p.Height, 80));
    // The section name travels on the frame so eventFilter can write the placement back without a
    // separate map.
    frame->setProperty(kPlacementProperty, QByteArray(placementSection));
    frame->installEventFilter(this);
    return frame;
}

// Only Close events of frames are acted on; the event still goes to the base filter, so closing is
// never blocked here.
bool AlignmentWindows::eventFilter(QObject* watched, QEvent* event) {
    auto* frame = qobject_cast<QMdiSubWindow*>(watched);
    if (frame && event->type() == QEvent::Close) {
        QRect g = frame->geometry();
        WriteWindowPlacement(
            session_, frame->property(kPlacementProperty).toByteArray().toStdString(),
            {g.left(), g.top(), g.height(), g.width(), WindowStateKind::Normal}, false);
    }
    return QObject::eventFilter(watched, event);
}

void AlignmentWindows::OpenEditor(EditorMode mode, int other, int file, int section, int row) {
    // Same pair: the window is reused and only mode, section and row change.
    if (editor_ && editor_->Editor().OtherLanguage() == other && editor_->Editor().File() == file) {
        editor_->Show(mode, section, row);
        area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor_->parentWidget()));
        return;
    }
    // Closing the other pair's frame runs its CloseCheck; if the user cancels saving, no new
    // editor opens.
    if (editor_ && !editor_->parentWidget()->close())
        return;
    std::unique_ptr<AlignEditor> model;
    // The model is built before any window, so a constructor throwing Error leaves nothing
    // half-open; the message goes to the user.
    try {
        model = std::make_unique<AlignEditor>(session_, other, file, mode, section);
    } catch (const Error& e) {
        session_.ui().ShowError(e.what());
        return;
    }
    editor_ = new AlignViewWindow(session_, std::move(model));
    // Closing the editor first asks, through SettleEdits, about unsaved hand edits.
    editor_->CloseCheck = [this] { return SettleEdits(); };
    menuBar_->insertMenu(menuBefore_, editor_->AlignmentMenu());
    connect(editor_, &AlignViewWindow::edited, this, [this] {
        if (sections_)
            sections_->Refresh();
    });
    connect(editor_, &AlignViewWindow::sectionShown, this, [this](int shown) {
        if (sections_)
            sections_->Select(shown);
    });
    // The editor's default placement covers the whole viewport.
    QMdiSubWindow* frame = AddWindow(editor_, kAlignViewSection, area_->viewport()->rect());
    frame->show();
    // Shows the mode the model was built with, scrolled to `row`.
    editor_->Show(editor_->Editor().Mode(), section, row);
    editor_->Box()->setFocus();
}

void AlignmentWindows::OpenSections(int other, int file, int section) {
    if (sections_ && (sections_->OtherLanguage() != other || sections_->File() != file))
        sections_->parentWidget()->close();
    if (!sections_) {
        sections_ = new SectionsWindow(session_, other, file);
        connect(sections_, &SectionsWindow::sectionChosen, this, &AlignmentWindows::SectionChosen);
        // When the sections window is destroyed, the editor closes as well.
        connect(sections_, &QObject::destroyed, this, [this] {
            if (editor_)
                editor_->parentWidget()->close();
        });
        QRect client = area_->viewport()->rect();
        // Default placement is the bottom third of the viewport: 900×600 gives (0, 400) sized
        // 900×200.
        QRect initial(0, client.height() * 2 / 3, client.width(), client.height() / 3);
        AddWindow(sections_, kSectionsSection, initial)->show();
    }
    sections_->Select(section);
}

// `front` is false on a single click and true on a double-click; only then is the editor
// activated.
void AlignmentWindows::SectionChosen(int section, bool front) {
    const int other = sections_->OtherLanguage();
    const int file = sections_->File();
    auto exists = [&](int language) {
        const AlignIndex* sections = session_.Language(language)
                                         .Files[static_cast<std::size_t>(file)]
                                         .Indexes.Sections.get();
        return sections && section < sections->Count();
    };
    // The section must exist in both the pivot's and the other language's section index; otherwise
    // the editor closes instead of opening.
    if (!exists(0) || !exists(other)) {
        if (editor_)
            editor_->parentWidget()->close();
        return;
    }
    // Keeps the open editor's mode, or Paragraphs when none is open.
    EditorMode mode = editor_ ? editor_->Editor().Mode() : EditorMode::Paragraphs;
    OpenEditor(mode, other, file, section);
    if (editor_ && front)
        area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor_->parentWidget()));
}

// Every other window closes first, then both open at the place with its paragraph scrolled to.
void AlignmentWindows::OpenFix(const AlignFixPlace& place) {
    for (QMdiSubWindow* w : area_->subWindowList())
        if (w->widget() != editor_ && w->widget() != sections_)
            w->close();
    OpenSections(place.Language, place.File, place.Section);
    OpenEditor(EditorMode::Paragraphs, place.Language, place.File, place.Section, place.Paragraph);
}

void AlignmentWindows::OpenForFile(int file) {
    std::optional<int> language;
    // With more than two languages the user picks the pair; with two the only choice is language
    // 1, when that file is editable.
    if (session_.LanguagesCount > 2) {
        language = ChooseAlignmentPair(session_, file, area_);
    } else if (!EditableLanguages(session_, file).empty()) {
        language = 1;
    }
    if (language)
        OpenEditor(EditorMode::Segments, *language, file, 0);
}

void AlignmentWindows::ListsChanged() {
    if (editor_)
        editor_->ListsChanged();
    if (sections_)
        sections_->Refresh();
}

// saveEdits_ is handed over so the user may choose to save the workspace.
bool AlignmentWindows::SettleEdits() {
    return SettleAlignmentEdits(session_, saveEdits_);
}

} // namespace tavrinel::gui
