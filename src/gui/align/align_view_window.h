#pragma once
/// \file
/// "Alignment View": the alignment editor's document window. It hosts the two-column box,
/// brings the "&Alignment" menu (fonts, suppression, markers, the two modes) and follows its
/// file pair when files or languages are removed or exchanged.

#include "align/align_editor.h"
#include "gui/ui/notification_target.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace tavrinel {
class Session;
namespace gui {

class AlignBox;

/// The settings section that keeps the editor's position and size.
constexpr const char* kAlignViewSection = "AlignViewWindow";

class AlignViewWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    AlignViewWindow(Session& session, std::unique_ptr<AlignEditor> editor,
                    QWidget* parent = nullptr);
    ~AlignViewWindow() override;

    AlignEditor& Editor() const { return *editor_; }
    AlignBox* Box() const { return box_; }
    /// The "&Alignment" menu the main window shows while the editor is open.
    QMenu* AlignmentMenu() const { return menu_; }
    QAction* ParagraphsAction() const { return paragraphs_; }
    QAction* SegmentsAction() const { return segments_; }
    QAction* MarkersAction() const { return markers_; }

    /// Switches the mode and shows a section, as opening the editor again does; `row` is
    /// scrolled to when given.
    void Show(EditorMode mode, int section, int row = -1);
    /// Updates the caption and the menu's items.
    void Refresh();
    /// The lists changed outside the editor (an alignment run): rows rebuilt, undo cleared.
    void ListsChanged();

    void Notify(const Notification& note) override;

    /// Asked before the window closes; false keeps it open.
    std::function<bool()> CloseCheck;

signals:
    /// An edit changed the lists (the sections window redraws).
    void edited();
    /// The section shown changed.
    void sectionShown(int section);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    void UpdateMenu();
    void ChangeFont(int language);
    bool IsOurLanguage(int language) const;

    Session& session_;
    std::unique_ptr<AlignEditor> editor_;
    AlignBox* box_;
    QMenu* menu_;
    QAction *paragraphs_ = nullptr, *segments_ = nullptr, *markers_ = nullptr;
    std::array<QAction*, 3> suppress_{};
};

} // namespace gui
} // namespace tavrinel
