#pragma once
/// \file
/// The alignment editor and the sections window as the main window keeps them: at most one of
/// each, reused, placed as the settings keep them, the editor's "&Alignment" menu shown in the
/// menu bar while it is open.

#include "align/align_editor.h"
#include "align/auto_align.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

namespace tavrinel {
class Session;
namespace gui {

class AlignViewWindow;
class SectionsWindow;

class AlignmentWindows : public QObject {
    Q_OBJECT
public:
    /// `menuBefore` is the menu the "&Alignment" menu goes before; `saveEdits` saves the
    /// workspace with the hand edits (true when saved).
    AlignmentWindows(Session& session, QMdiArea* area, QMenuBar* menuBar, QAction* menuBefore,
                     std::function<bool()> saveEdits);

    AlignViewWindow* Editor() const;
    SectionsWindow* Sections() const;
    bool EditorOpen() const;

    /// Opens the editor for a file pair, or reuses the open one for the same pair (mode and
    /// section set, brought to the front); another pair's editor closes first. `row` is
    /// scrolled to when given. Errors go to the user.
    void OpenEditor(EditorMode mode, int other, int file, int section, int row = -1);
    /// Opens or reuses the sections window and selects the section.
    void OpenSections(int other, int file, int section);
    /// "Fix" of the alignment run: every other window closes, both open at the place.
    void OpenFix(const AlignFixPlace& place);
    /// "&Alignment" of "Select Files to View": the pair chosen (asked when there are more than
    /// two languages), aligned segments at section 0.
    void OpenForFile(int file);
    /// After an alignment run: the editor re-reads its lists.
    void ListsChanged();
    /// Before hand edits could be lost: asks to save them. False when the user cancelled.
    bool SettleEdits();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiSubWindow* AddWindow(QWidget* window, const char* placementSection, QRect initial);
    void SectionChosen(int section, bool front);

    Session& session_;
    QMdiArea* area_;
    QMenuBar* menuBar_;
    QAction* menuBefore_;
    std::function<bool()> saveEdits_;
    QPointer<AlignViewWindow> editor_;
    QPointer<SectionsWindow> sections_;
};

} // namespace gui
} // namespace tavrinel
