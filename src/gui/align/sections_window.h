#pragma once
/// \file
/// "Sections": the sections of a file pair side by side, the pivot's on the left, each row the
/// first three lines of a section's text. A click shows that section in the alignment editor.

#include "gui/ui/notification_target.h"

#include <QAbstractScrollArea>
#include <QWidget>

class QLabel;

namespace tavrinel {
class Session;
namespace gui {

/// The settings section that keeps the sections window's position and size.
constexpr const char* kSectionsSection = "SectionsAlignWindow";

/// The rows of the sections window.
class SectionsView : public QAbstractScrollArea {
    Q_OBJECT
public:
    SectionsView(const Session& session, int other, int file, QWidget* parent);

    int RowCount() const;
    int RowHeight() const;
    int Current() const { return current_; }
    void SetCurrent(int row);
    void SetFile(int file) { file_ = file; }
    /// The row under a point of the viewport, or -1.
    int RowAt(QPoint point) const;
    void Refresh();

signals:
    void rowClicked(int row);
    void rowActivated(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintHalf(QPainter& painter, int language, int row, QRect rect);

    const Session& session_;
    int other_;
    int file_;
    int current_ = 0;
};

class SectionsWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    SectionsWindow(const Session& session, int other, int file, QWidget* parent = nullptr);

    int OtherLanguage() const { return other_; }
    int File() const { return file_; }
    SectionsView* View() const { return view_; }
    QLabel* Header(int side) const { return headers_[side]; }
    bool FullPaths() const { return fullPaths_; }
    void ToggleFullPaths();
    /// Selects a section and shows it.
    void Select(int section);
    /// The sections changed (an edit): redraws.
    void Refresh();

    void Notify(const Notification& note) override;

signals:
    /// The user chose a section; `front` asks to bring the editor to the front.
    void sectionChosen(int section, bool front);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void UpdateHeaders();

    const Session& session_;
    int other_;
    int file_;
    bool fullPaths_ = false;
    QLabel* headers_[2];
    SectionsView* view_;
};

} // namespace gui
} // namespace tavrinel
