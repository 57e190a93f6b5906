/*
 * Draws the two columns of the alignment view from a cache of laid-out rows and turns keys, the
 * wheel, clicks and the popup into scrolling and editor commands. AlignBox holds the scroll state:
 * `topRow_` and `topOffset_`, which is the number of pixels of the top row hidden above the view.
 * It also holds `layouts_`, keyed by row and valid only for the column widths in `layoutWidths_`.
 * Each AlignColumn only hands painting, presses and its context menu back to the box for its own
 * side. Reloads, clicks and resizes clear the cache, so rows are read again from the editor on the
 * next paint.
 */
#include "gui/align/align_box.h"

#include "gui/align/marked_text.h"
#include "session/session.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTextLayout>

namespace tavrinel::gui {
namespace {

// Extra vertical pixels for each row. Half of it lies above the text, which is drawn at y +
// kRowGap / 2.
constexpr int kRowGap = 4;
// Left inset of the text in a column. The wrap width is the column width minus this on both sides.
constexpr int kMargin = 3;
/// Laid-out rows kept before the cache starts again.
constexpr std::size_t kMaxCachedRows = 400;

// The popup's order. A separator goes before SplitSection, AlignParagraphs and Undo.
constexpr EditCommand kPopupOrder[] = {
    EditCommand::SplitSentence,     EditCommand::SplitUnit,     EditCommand::MergeNextSentence,
    EditCommand::MergePrevSentence, EditCommand::MergeNextUnit, EditCommand::MergePrevUnit,
    EditCommand::InsertEmptyUnit,   EditCommand::SplitSection,  EditCommand::MergeSection,
    EditCommand::AlignParagraphs,   EditCommand::Undo,
};

// Commands the popup shows only in paragraph mode.
bool ParagraphsOnly(EditCommand command) {
    return command == EditCommand::SplitSection || command == EditCommand::MergeSection ||
           command == EditCommand::AlignParagraphs;
}

} // namespace

AlignBox::AlignBox(Session& session, AlignEditor& editor, QWidget* parent)
    : QWidget(parent), session_(session), editor_(editor), splitter_(new QSplitter(this)),
      scrollBar_(new QScrollBar(Qt::Vertical, this)), popup_(new QMenu(this)) {
    // Strong focus lets the arrow, page, Home and End keys reach keyPressEvent. A press in a
    // column gives the box focus.
    setFocusPolicy(Qt::StrongFocus);
    splitter_->setHandleWidth(4);
    splitter_->setChildrenCollapsible(false);
    // Column 0 is always the pivot side and column 1 the other. Column(), Layout and PaintColumn
    // index by this.
    for (EditorSide side : {EditorSide::Pivot, EditorSide::Other}) {
        auto* column = new AlignColumn(*this, side, splitter_);
        splitter_->addWidget(column);
        columns_[side == EditorSide::Pivot ? 0 : 1] = column;
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter_, 1);
    layout->addWidget(scrollBar_);
    // Moving the splitter changes the column widths. The repaint lets Layout see the new widths
    // and drop the cache.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { update(); });
    // SyncScrollBar blocks this signal, so only the user's own moves arrive here. A value already
    // at the top is skipped.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (value != topRow_)
            ScrollToRow(value);
    });
    for (EditCommand command : kPopupOrder) {
        // The separators before SplitSection and AlignParagraphs are marked paragraphsOnly, so
        // PreparePopup hides them outside paragraph mode. The one before Undo always shows.
        if (command == EditCommand::SplitSection || command == EditCommand::AlignParagraphs ||
            command == EditCommand::Undo)
            popup_->addSeparator()->setProperty("paragraphsOnly", command != EditCommand::Undo);
        QAction* action = popup_->addAction(QString());
        // popupSide_ is read when the action fires, so a command acts on the side last prepared.
        // Ctrl+Z therefore also uses that side.
        connect(action, &QAction::triggered, this,
                [this, command] { RunCommand(command, popupSide_); });
        actions_[command] = action;
    }
    QAction* undo = actions_[EditCommand::Undo];
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the box as well, so Ctrl+Z works while focus is in the box or its children without
    // opening the popup.
    addAction(undo);
    PreparePopup(EditorSide::Pivot);
    Reload();
}

AlignBox::~AlignBox() = default;

AlignColumn* AlignBox::Column(EditorSide side) const {
    return columns_[side == EditorSide::Pivot ? 0 : 1];
}

QAction* AlignBox::CommandAction(EditCommand command) const {
    return actions_.at(command);
}

void AlignBox::SetShown(const Suppression& shown) {
    shown_ = shown;
    Reload();
}

void AlignBox::Reload() {
    layouts_.clear();
    // Keeps topRow_ a valid row after rows disappear. For example, with 5 rows and topRow_ 9 it
    // becomes 4; with no rows it becomes 0.
    topRow_ = std::clamp(topRow_, 0, std::max(0, editor_.RowCount() - 1));
    topOffset_ = 0;
    actions_[EditCommand::Undo]->setEnabled(editor_.CanUndo());
    SyncScrollBar();
    for (AlignColumn* column : columns_)
        column->update();
}

void AlignBox::SyncScrollBar() {
    // Blocks valueChanged, so setting the bar here does not call ScrollToRow back.
    QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(0, std::max(0, editor_.RowCount() - 1));
    scrollBar_->setPageStep(10);
    scrollBar_->setValue(topRow_);
}

void AlignBox::ScrollToRow(std::int32_t row) {
    // Negative rows are ignored. This covers End on an empty view, where RowCount() - 1 is -1.
    if (row < 0)
        return;
    topRow_ = std::min(row, std::max(0, editor_.RowCount() - 1));
    topOffset_ = 0;
    SyncScrollBar();
    for (AlignColumn* column : columns_)
        column->update();
}

// One line of the pivot language's font. It is the step for arrows and the wheel, and the least
// height of a row.
int AlignBox::LineHeight() const {
    return QFontMetrics(MarkedTextFont(session_, editor_.Language(EditorSide::Pivot))).height();
}

// Walks row by row through cached heights. For example, with topRow_ 3, offset 10 and rows 40 px
// high, ScrollBy(-25) gives -15, so the view steps to row 2 with offset 25.
void AlignBox::ScrollBy(int pixels) {
    const std::int32_t rows = editor_.RowCount();
    if (rows == 0)
        return;
    topOffset_ += pixels;
    while (topOffset_ < 0 && topRow_ > 0)
        topOffset_ += Layout(--topRow_).Height;
    // At row 0 there is nothing above, so a negative offset stops at 0.
    topOffset_ = std::max(topOffset_, 0);
    while (topRow_ + 1 < rows && topOffset_ >= Layout(topRow_).Height)
        topOffset_ -= Layout(topRow_++).Height;
    // On the last row, at least one line stays visible. For example, a 100 px row with 16 px lines
    // caps the offset at 84.
    if (topRow_ + 1 == rows)
        topOffset_ = std::min(topOffset_, std::max(0, Layout(topRow_).Height - LineHeight()));
    SyncScrollBar();
    for (AlignColumn* column : columns_)
        column->update();
}

// The returned reference stays valid only until the next call, because that call may clear the
// cache. Callers use it before calling again.
AlignBox::RowLayout& AlignBox::Layout(std::int32_t row) {
    std::array<int, 2> widths = {columns_[0]->width(), columns_[1]->width()};
    // The size is checked before the new row is inserted, so the cache restarts once it holds more
    // than kMaxCachedRows rows.
    if (widths != layoutWidths_ || layouts_.size() > kMaxCachedRows) {
        layouts_.clear();
        layoutWidths_ = widths;
    }
    auto found = layouts_.find(row);
    if (found != layouts_.end())
        return found->second;
    RowLayout& layout = layouts_[row];
    // Starting from one line height keeps an empty row one line tall.
    int height = LineHeight();
    for (EditorSide side : {EditorSide::Pivot, EditorSide::Other}) {
        std::size_t k = side == EditorSide::Pivot ? 0 : 1;
        layout.Pieces[k] = editor_.RowText(side, row, shown_, kMaxShownUnitBytes);
        MarkedText text = LayOutMarkedText(session_, editor_.Language(side), editor_.File(),
                                           layout.Pieces[k], widths[k] - 2 * kMargin, 0);
        layout.Sides[k] = std::move(text.Layout);
        layout.PieceStarts[k] = std::move(text.PieceStarts);
        height = std::max(height, text.Height);
    }
    // Both sides share the taller height plus the gap, so the row boundaries match across the two
    // columns.
    layout.Height = height + kRowGap;
    return layout;
}

void AlignBox::PaintColumn(EditorSide side, QPainter& painter, int width) {
    const std::size_t k = side == EditorSide::Pivot ? 0 : 1;
    const int bottom = Column(side)->height();
    // Starts above the column's top by the hidden part of the top row, and stops once past the
    // column's bottom.
    int y = -topOffset_;
    for (std::int32_t row = topRow_; row < editor_.RowCount() && y < bottom; ++row) {
        RowLayout& layout = Layout(row);
        // Height - 1 leaves the row's last pixel for the grey rule drawn below.
        if (row == editor_.Selected(side))
            painter.fillRect(0, y, width, layout.Height - 1, QColor(232, 236, 248));
        if (layout.Sides[k])
            layout.Sides[k]->draw(&painter, QPointF(kMargin, y + kRowGap / 2));
        painter.setPen(QColor(192, 192, 192));
        painter.drawLine(0, y + layout.Height - 1, width, y + layout.Height - 1);
        y += layout.Height;
    }
}

// Walks the rows the way PaintColumn does to find the row under the point. The unit's start is the
// fallback position. Otherwise the point maps to a character, PieceStarts finds its piece, and the
// editor turns the offset in that piece into a file position.
bool AlignBox::PositionAt(EditorSide side, QPoint point, std::int32_t& row,
                          std::int32_t& position) {
    const std::size_t k = side == EditorSide::Pivot ? 0 : 1;
    int y = -topOffset_;
    for (row = topRow_; row < editor_.RowCount(); ++row) {
        RowLayout& layout = Layout(row);
        if (point.y() < y + layout.Height) {
            AlignRec unit;
            // A row with no unit on this side counts as outside.
            if (!editor_.UnitOfRow(side, row, unit))
                return false;
            position = unit.StartPos;
            const auto& pieces = layout.Pieces[k];
            if (!layout.Sides[k] || pieces.empty())
                return true;
            // Takes off the margin and half gap used when drawing, so the point is in the layout's
            // own coordinates.
            QPointF inLayout(point.x() - kMargin, point.y() - y - kRowGap / 2);
            int character = CharacterAt(*layout.Sides[k], inLayout);
            const auto& starts = layout.PieceStarts[k];
            // For example, with starts {0, 12, 30}, character 15 finds 30, so it falls in piece 1
            // at offset 3. A character before the first start uses piece 0.
            auto piece = std::upper_bound(starts.begin(), starts.end(), character);
            std::size_t index = piece == starts.begin() ? 0 : (piece - starts.begin()) - 1;
            position =
                editor_.PositionInPiece(side, pieces[index], character - starts[index], shown_);
            return true;
        }
        y += layout.Height;
    }
    return false;
}

void AlignBox::ClickAt(EditorSide side, QPoint point) {
    std::int32_t row = -1, position = -1;
    if (!PositionAt(side, point, row, position))
        row = position = -1;
    editor_.Click(side, position, row);
    // Rows are laid out again from the editor after the click.
    layouts_.clear();
    for (AlignColumn* column : columns_)
        column->update();
}

void AlignBox::PreparePopup(EditorSide side) {
    popupSide_ = side;
    const bool paragraphs = editor_.Mode() == EditorMode::Paragraphs;
    // Only separators carry paragraphsOnly. The one before Undo is false, so it stays visible.
    for (QAction* action : popup_->actions())
        if (action->isSeparator() && action->property("paragraphsOnly").toBool())
            action->setVisible(paragraphs);
    for (auto& [command, action] : actions_) {
        // Captions depend on the mode, and enabling depends on the side as well.
        action->setText(QString::fromStdString(CommandCaption(command, editor_.Mode())));
        action->setVisible(paragraphs || !ParagraphsOnly(command));
        action->setEnabled(editor_.Enabled(command, side));
    }
}

void AlignBox::ShowPopup(EditorSide side, QPoint globalPos) {
    PreparePopup(side);
    popup_->exec(globalPos);
}

void AlignBox::RunCommand(EditCommand command, EditorSide side) {
    // A command the editor refuses changes nothing and emits no signal.
    if (!editor_.Run(command, side))
        return;
    Reload();
    // After an undo, the view scrolls to the selected row. When both sides have one, the other
    // side's row is scrolled to last and wins.
    if (command == EditCommand::Undo)
        for (EditorSide s : {EditorSide::Pivot, EditorSide::Other})
            if (editor_.Selected(s) >= 0)
                ScrollToRow(editor_.Selected(s));
    emit edited();
}

void AlignBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        ScrollBy(-LineHeight());
        break;
    case Qt::Key_Down:
        ScrollBy(LineHeight());
        break;
    case Qt::Key_PageUp:
        // Page keys move by the box's height in pixels.
        ScrollBy(-height());
        break;
    case Qt::Key_PageDown:
        ScrollBy(height());
        break;
    case Qt::Key_Home:
        ScrollToRow(0);
        break;
    case Qt::Key_End:
        ScrollToRow(editor_.RowCount() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AlignBox::wheelEvent(QWheelEvent* event) {
    // angleDelta counts eighths of a degree, 120 per notch, and each notch moves one line. Deltas
    // under 120 in one event give 0 steps and are dropped. Rolling up gives positive steps, which
    // scroll up.
    int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        ScrollBy(-steps * LineHeight());
}

void AlignBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Layout also drops the cache on a width change. Clearing here covers every resize.
    layouts_.clear();
}

AlignColumn::AlignColumn(AlignBox& box, EditorSide side, QWidget* parent)
    : QWidget(parent), box_(box), side_(side) {
    // The background is filled with the palette's base colour before the rows are painted.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumWidth(40);
}

void AlignColumn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    box_.PaintColumn(side_, painter, width());
}

void AlignColumn::mousePressEvent(QMouseEvent* event) {
    // Focus goes to the box, not the column, so keys reach AlignBox::keyPressEvent.
    box_.setFocus();
    if (event->button() == Qt::LeftButton)
        box_.ClickAt(side_, event->position().toPoint());
}

void AlignColumn::contextMenuEvent(QContextMenuEvent* event) {
    // The popup is prepared for this column's side before it opens.
    box_.ShowPopup(side_, event->globalPos());
}

} // namespace tavrinel::gui
