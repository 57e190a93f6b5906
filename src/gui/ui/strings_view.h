#pragma once
/// \file
/// The text-lines view: a scrolling, owner-drawn list of text lines that may hold millions of
/// them, because it lays out and draws only the lines on screen. Lines carry formatting runs
/// (one may be the anchor that a centred view centres: the key-word-in-context display), an
/// optional label in a left-hand column, and may be wrapped onto several screen lines. It
/// offers single, multiple and extended selection, keyboard, mouse and wheel navigation.
///
/// The parts follow a model / layout / painter split: the StringList is the model, the screen
/// list (Screen()) is the layout of the items on screen only, and paintEvent draws that list.

#include "gui/ui/display_line.h"
#include "results/format_runs.h"
#include "results/string_list.h"

#include <QAbstractScrollArea>
#include <QGlyphRun>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavrinel::gui {

/// Text shaped once when an item is laid out, so that painting only places the glyphs.
struct ShapedText {
    int Width = 0;
    int Ascent = 0;
    int Descent = 0;
    QList<QGlyphRun> Glyphs;
};

/// A stretch of a screen line in one font: inside the run of that index, or outside all runs
/// (-1).
struct LinePiece {
    int Run = -1;
    ShapedText Text;
};

/// One screen line of an item: a piece of its display text.
struct ScreenLine {
    int Start = 0;
    int Length = 0;
    /// Drawn width of the piece, in pixels.
    int Width = 0;
    /// The larger of the view's item height and the text height of the fonts in the piece.
    int Height = 0;
    /// Baseline below the line's top, text centred vertically in Height.
    int Baseline = 0;
    /// Pixels from the line's start to the middle of its part of the anchor run; -1 without.
    int AnchorCentre = -1;
    std::vector<LinePiece> Pieces = {};

    int End() const { return Start + Length; }
};

/// An item laid out for the screen.
struct ScreenDrawInfo {
    int Index = -1;
    /// Where the item's text goes: right of the label column, across the view, as high as its
    /// screen lines together. The top item may start above the view (lines scrolled away).
    QRect Rect;
    DisplayLine Line;
    std::vector<ScreenLine> Lines;
    LabelInfo Label;
    QString LabelText;
    ShapedText LabelShape;
};

/// The items on screen, top down.
using ScreenLayout = std::vector<ScreenDrawInfo>;

/// How an item is to be drawn.
struct ItemState {
    bool Selected = false;
    bool Current = false;
    bool Focused = false;
    bool Enabled = true;
};

class StringsView : public QAbstractScrollArea {
    Q_OBJECT
public:
    /// Supplies an item's text, runs and label. `text` and `format` arrive holding the source's
    /// line and its runs.
    using FormatItemHandler =
        std::function<void(int index, std::string& text, FormatArray& format, LabelInfo& label)>;
    /// Custom wrapping: fills `lines` with consecutive pieces of `text` that fit `rect`.
    using WrapItemHandler = std::function<void(int index, const DisplayLine& text,
                                               const QRect& rect, std::vector<QString>& lines)>;
    /// Custom drawing of an item in place of the built-in one.
    using DrawItemHandler =
        std::function<void(QPainter& painter, const ScreenDrawInfo& item, ItemState state)>;
    /// Custom drawing of a label in its column.
    using DrawLabelHandler = std::function<void(QPainter& painter, int index, const QRect& rect,
                                                const LabelInfo& label)>;

    explicit StringsView(QWidget* parent = nullptr);

    /// Attaches a source (not owned) or none; each line shows with the runs the source gives
    /// it: scrolls to the top, clears the selection, makes
    /// item 0 current when selection is on and the source has items, and redraws.
    void SetSource(const StringList* source);
    const StringList* Source() const { return source_; }
    /// The number of items as the view last learned it (SetSource, CountChanged).
    int Count() const { return count_; }
    /// The source's count changed: pulls the top back when items went away, re-lays the
    /// screen when it was not full, and updates the scroll bars.
    void CountChanged();
    /// Lays out the screen again and repaints: the items' text or formats changed.
    void Refresh();

    int ItemIndex() const { return itemIndex_; }
    /// Makes an item current as a key move would (selection rules, scrolling it into view);
    /// -1 only clears the current item. Out-of-range indexes are ignored.
    void SetItemIndex(int index);
    /// Makes an item current, scrolled into view, and `anchor` the anchor of range selections,
    /// without touching the selection: a view that follows another view. -1 clears the
    /// current item.
    void Follow(int index, int anchor);
    /// Where a range selection starts; -1 none.
    int Anchor() const { return anchor_; }
    int TopIndex() const { return topIndex_; }
    /// Scrolls so that `index` is the top item.
    void SetTopIndex(int index);
    /// Screen lines of the wrapped top item scrolled away above the view.
    int TopLineOffset() const { return topLineOffset_; }

    int SelCount() const { return static_cast<int>(selected_.size()); }
    bool Selected(int index) const { return selected_.contains(index); }
    /// The selected items in increasing order.
    std::vector<int> SelectedItems() const { return {selected_.begin(), selected_.end()}; }
    /// Selects (when not selected yet) or deselects an item and redraws.
    void SetSelected(int index, bool state);
    void ClearSelection();

    /// The fonts whose largest height and digit width set the item height and the average
    /// character width; an empty table means the view's own font.
    void SetFonts(const FontsArray& fonts);
    int ItemHeight() const { return itemHeight_; }
    int AverageCharWidth() const { return averageCharWidth_; }
    int LinesPerPage() const;
    int ColumnsPerPage() const;

    void ShowLabels(bool on);
    bool LabelsShown() const { return showLabels_; }
    /// Accepted only when positive and the column plus 4 stays narrower than the view less 2.
    bool SetLabelWidth(int pixels);
    int LabelWidth() const { return labelWidth_; }

    tavrinel::Alignment Alignment() const { return alignment_; }
    void SetAlignment(tavrinel::Alignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    /// A single sunken border (the default) or none.
    void SetBorderStyle(bool single);
    bool EnableSelect() const { return enableSelect_; }
    void SetEnableSelect(bool on);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool on);

    /// The horizontal scroll position, in columns of the average character width.
    int HorizontalPosition() const { return hPosition_; }
    /// The widest line laid out since the source or the layout settings changed, in pixels.
    int WidestLine() const { return widestLine_; }

    /// The items on screen as last laid out.
    const ScreenLayout& Screen() const { return screen_; }
    /// The item at a point of the viewport, or -1.
    int IndexAt(QPoint point) const;

    void SetFormatItem(FormatItemHandler handler) { formatItem_ = std::move(handler); }
    void SetWrapItem(WrapItemHandler handler) { wrapItem_ = std::move(handler); }
    void SetDrawItem(DrawItemHandler handler) { drawItem_ = std::move(handler); }
    void SetDrawLabel(DrawLabelHandler handler) { drawLabel_ = std::move(handler); }

signals:
    /// The current item or its selection state changed.
    void ItemChanged();
    /// One item's selection state changed.
    void ItemSelection(int index, bool selected);
    void TopIndexChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// What moved the current item: the selection rules differ.
    enum class Move : std::uint8_t { Key, Click, Drag };

    // Layout.
    bool Drawable() const;
    int TextLeft() const;
    ScreenDrawInfo LayoutItem(int index) const;
    std::vector<ScreenLine> BreakLines(const ScreenDrawInfo& item) const;
    std::vector<ScreenLine> WrapLines(const ScreenDrawInfo& item) const;
    void ShapeLine(const DisplayLine& line, ScreenLine& piece) const;
    int ItemHeightOf(int index) const;
    void Layout(bool reuse = false);
    ScreenDrawInfo TakeOrLayout(ScreenLayout& laidOut, int index) const;
    const QFont& RunFont(const DisplayRun* run) const;
    void RecomputeMetrics();
    void SettingsChanged();

    // Scrolling.
    void ScrollTo(int top, int lineOffset);
    void ScrollLines(int lines);
    void ScrollIntoView(int index);
    bool FullyOnScreen(int index) const;
    void ScrollHorizontally(int columns);
    bool HorizontalScrollable() const;
    bool ScaledRange() const;
    int PositionOfTop(int top) const;
    int TopOfPosition(int position) const;
    void UpdateScrollBars();
    void OnScrollAction(int action);

    std::optional<int> VerticalStep(int key) const;

    // Selection.
    void MoveTo(int index, Move move, Qt::KeyboardModifiers modifiers);
    void ApplySelection(int index, Move move, Qt::KeyboardModifiers modifiers);
    void ChangeSelection(const std::set<int>& wanted);
    void SetState(int index, bool state);

    // Painting.
    std::pair<QColor, QColor> ItemColors(ItemState state) const;
    void DrawItem(QPainter& painter, const ScreenDrawInfo& item, ItemState state) const;
    int LineLeft(const ScreenDrawInfo& item, const ScreenLine& line) const;
    void DrawLabel(QPainter& painter, const ScreenDrawInfo& item) const;
    void DrawLabelColumn(QPainter& painter) const;

    const StringList* source_ = nullptr;
    int count_ = 0;
    int topIndex_ = 0;
    int topLineOffset_ = 0;
    int itemIndex_ = -1;
    int anchor_ = -1;
    std::set<int> selected_;

    FontsArray fonts_;
    int itemHeight_ = 1;
    int averageCharWidth_ = 1;
    /// Fonts of the runs met, each built once from the view's font.
    mutable std::vector<std::pair<FontInfo, QFont>> runFonts_;

    bool showLabels_ = false;
    int labelWidth_ = 0;
    tavrinel::Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
    bool enableSelect_ = true;
    bool multiSelect_ = false;
    bool extendedSelect_ = false;

    int hPosition_ = 0;
    int widestLine_ = 0;
    int wheelRest_ = 0;
    bool updatingBars_ = false;

    ScreenLayout screen_;
    /// The items just above and below the screen, laid out for the next scroll.
    ScreenLayout spare_;
    bool screenFull_ = false;

    FormatItemHandler formatItem_;
    WrapItemHandler wrapItem_;
    DrawItemHandler drawItem_;
    DrawLabelHandler drawLabel_;
};

} // namespace tavrinel::gui
