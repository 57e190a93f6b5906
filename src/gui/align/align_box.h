#pragma once
/// \file
/// The two-column control of "Alignment View": row k shows unit k of the pivot file on the left
/// and unit k of the other file on the right, word-wrapped, sentences in five colours, markers
/// and numbers in inverse colours, the cursor character white on red. Only the rows on screen
/// are read from the files.

#include "align/align_editor.h"

#include <QWidget>

#include <array>
#include <map>
#include <memory>

class QMenu;
class QScrollBar;
class QSplitter;
class QTextLayout;

namespace tavrinel {
class Session;
namespace gui {

class AlignColumn;

/// Bytes of a unit shown at most; a longer unit shows its beginning.
inline constexpr std::int32_t kMaxShownUnitBytes = 64 * 1024;

class AlignBox : public QWidget {
    Q_OBJECT
public:
    AlignBox(Session& session, AlignEditor& editor, QWidget* parent = nullptr);
    ~AlignBox() override;

    QSplitter* Splitter() const { return splitter_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }
    AlignColumn* Column(EditorSide side) const;
    /// The popup of the editor's commands; captions follow the mode.
    QMenu* Popup() const { return popup_; }
    QAction* CommandAction(EditCommand command) const;

    Suppression Shown() const { return shown_; }
    void SetShown(const Suppression& shown);
    std::int32_t TopRow() const { return topRow_; }
    void ScrollToRow(std::int32_t row);
    /// The rows changed (an edit, another section or mode, new settings): lays out again.
    void Reload();
    /// Sets the popup's captions, visibility and enabling for a side.
    void PreparePopup(EditorSide side);
    /// Runs a command on a side as the popup does.
    void RunCommand(EditCommand command, EditorSide side);

    /// The file position under a point of a column's row, for clicks; false outside any row.
    bool PositionAt(EditorSide side, QPoint point, std::int32_t& row, std::int32_t& position);
    /// Draws a column's visible rows.
    void PaintColumn(EditorSide side, QPainter& painter, int width);
    /// A click in a column: sets that side's cursor and selected unit.
    void ClickAt(EditorSide side, QPoint point);
    void ShowPopup(EditorSide side, QPoint globalPos);

signals:
    /// An edit or undo changed the lists.
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// One row laid out for both sides at the columns' widths.
    struct RowLayout {
        std::array<std::unique_ptr<QTextLayout>, 2> Sides;
        std::array<std::vector<TextPiece>, 2> Pieces;
        std::array<std::vector<int>, 2> PieceStarts; ///< character index of each piece
        int Height = 0;
    };
    RowLayout& Layout(std::int32_t row);
    std::unique_ptr<QTextLayout> LayoutSide(EditorSide side, std::int32_t row, RowLayout& into,
                                            int width);
    int LineHeight() const;
    /// Moves the top of the view by `pixels` (negative: up), row by row.
    void ScrollBy(int pixels);
    void SyncScrollBar();

    Session& session_;
    AlignEditor& editor_;
    QSplitter* splitter_;
    std::array<AlignColumn*, 2> columns_{};
    QScrollBar* scrollBar_;
    QMenu* popup_;
    std::map<EditCommand, QAction*> actions_;
    EditorSide popupSide_ = EditorSide::Pivot;
    Suppression shown_;
    std::int32_t topRow_ = 0;
    int topOffset_ = 0; ///< pixels of the top row above the view
    std::map<std::int32_t, RowLayout> layouts_;
    std::array<int, 2> layoutWidths_{};
};

/// One column of the box: paints its side and passes clicks and the popup on.
class AlignColumn : public QWidget {
public:
    AlignColumn(AlignBox& box, EditorSide side, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    AlignBox& box_;
    EditorSide side_;
};

} // namespace gui
} // namespace tavrinel
