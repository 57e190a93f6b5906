#include "gui/ui/strings_view.h"

#include "gui/ui/fonts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRawFont>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tavrinel::gui {
namespace {

/// Space between an item's rectangle and its text, on each side.
constexpr int kTextMargin = 2;
/// Beyond this many positions the vertical scroll bar works on a scaled range.
constexpr int kScaledMaximum = 32767;
/// Scaled thumb positions at or past this one mean the last item.
constexpr int kLastThumb = 32761;
/// Wheel delta of one notch.
constexpr int kWheelNotch = 120;

/// Calls `piece(start, length, run)` for the stretches of [start, end) of a line that lie in
/// one run or between runs (run null), left to right.
template <typename Piece>
void ForEachPiece(const DisplayLine& line, int start, int end, Piece piece) {
    int at = start;
    for (const DisplayRun& run : line.Runs) {
        if (run.End() <= at)
            continue;
        if (run.Start >= end)
            break;
        if (run.Start > at) {
            piece(at, run.Start - at, nullptr);
            at = run.Start;
        }
        const int stop = std::min(end, run.End());
        piece(at, stop - at, &run);
        at = stop;
    }
    if (at < end)
        piece(at, end - at, nullptr);
}

/// Text of left-to-right scripts without combining marks: one glyph per character, placed by
/// its advance, needs no shaping engine.
bool NeedsNoShaping(const QString& text) {
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x0590 || (unit >= 0x0300 && unit < 0x0370))
            return false;
    }
    return true;
}

/// The raw font of a font, kept for the few fonts a view uses.
const QRawFont& RawFontOf(const QFont& font) {
    static std::vector<std::pair<QFont, QRawFont>> fonts;
    for (const auto& [known, raw] : fonts)
        if (known == font)
            return raw;
    if (fonts.size() >= 16)
        fonts.clear();
    fonts.emplace_back(font, QRawFont::fromFont(font));
    return fonts.back().second;
}

/// Places one glyph per character by the font's kerned advances; nothing when the font lacks a
/// glyph, which leaves the text to the shaping engine and its fallback fonts.
std::optional<ShapedText> PlaceGlyphs(const QString& text, const QFont& font) {
    const QRawFont& raw = RawFontOf(font);
    if (!raw.isValid())
        return std::nullopt;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0))
        return std::nullopt;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    const QFontMetrics metrics(font);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(x, metrics.ascent()));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return ShapedText{.Width = static_cast<int>(std::lround(x)),
                      .Ascent = metrics.ascent(),
                      .Descent = metrics.descent(),
                      .Glyphs = {run}};
}

ShapedText ShapeText(const QString& text, const QFont& font) {
    if (!text.isEmpty() && NeedsNoShaping(text))
        if (std::optional<ShapedText> placed = PlaceGlyphs(text, font))
            return *placed;
    QTextLayout layout(text, font);
    // Keeps the shaped glyphs from the layout for glyphRuns() instead of shaping again.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QFontMetrics metrics(font);
    return {.Width = static_cast<int>(std::lround(line.horizontalAdvance())),
            .Ascent = metrics.ascent(),
            .Descent = metrics.descent(),
            .Glyphs = text.isEmpty() ? QList<QGlyphRun>() : layout.glyphRuns()};
}

/// Places shaped text with its baseline at `baseline`.
void DrawShaped(QPainter& painter, int x, int baseline, const ShapedText& text) {
    for (const QGlyphRun& glyphs : text.Glyphs)
        painter.drawGlyphRun(QPointF(x, baseline - text.Ascent), glyphs);
}

QColor Xor(const QColor& a, const QColor& b) {
    return QColor(a.red() ^ b.red(), a.green() ^ b.green(), a.blue() ^ b.blue());
}

} // namespace

StringsView::StringsView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &StringsView::OnScrollAction);
    RecomputeMetrics();
}

// ---- Source and settings ------------------------------------------------------------------

void StringsView::SetSource(const StringList* source) {
    ClearSelection();
    source_ = source;
    count_ = source ? std::max(0, source->Count()) : 0;
    topIndex_ = topLineOffset_ = 0;
    itemIndex_ = anchor_ = -1;
    hPosition_ = widestLine_ = 0;
    Layout();
    if (enableSelect_ && count_ > 0)
        MoveTo(0, Move::Key, Qt::NoModifier);
    viewport()->update();
}

void StringsView::CountChanged() {
    count_ = source_ ? std::max(0, source_->Count()) : 0;
    // Items that went away can be neither selected nor current.
    ChangeSelection({selected_.begin(), selected_.lower_bound(count_)});
    if (anchor_ >= count_)
        anchor_ = -1;
    if (itemIndex_ >= count_) {
        itemIndex_ = count_ - 1;
        emit ItemChanged();
    }
    const bool lastGone = !screen_.empty() && screen_.back().Index >= count_;
    if (screenFull_ && !lastGone) {
        UpdateScrollBars();
        return;
    }
    if (topIndex_ > std::max(0, count_ - 1)) {
        topIndex_ = std::max(0, count_ - 1);
        topLineOffset_ = 0;
        emit TopIndexChanged();
    }
    Refresh();
}

void StringsView::Refresh() {
    Layout();
    viewport()->update();
}

void StringsView::SetFonts(const FontsArray& fonts) {
    fonts_ = fonts;
    RecomputeMetrics();
    Refresh();
}

void StringsView::ShowLabels(bool on) {
    showLabels_ = on;
    Refresh();
}

bool StringsView::SetLabelWidth(int pixels) {
    if (pixels <= 0 || pixels + 4 >= viewport()->width() - 2)
        return false;
    labelWidth_ = pixels;
    Refresh();
    return true;
}

void StringsView::SetAlignment(tavrinel::Alignment alignment) {
    alignment_ = alignment;
    SettingsChanged();
}

void StringsView::SetWordWrap(bool on) {
    wordWrap_ = on;
    SettingsChanged();
}

void StringsView::SetBorderStyle(bool single) {
    setFrameStyle(single ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    SettingsChanged();
}

void StringsView::SetEnableSelect(bool on) {
    if (!on) {
        ClearSelection();
        anchor_ = -1;
    }
    enableSelect_ = on;
    viewport()->update();
}

void StringsView::SetMultiSelect(bool on) {
    if (!on && multiSelect_) {
        ClearSelection();
        anchor_ = -1;
    }
    multiSelect_ = on;
}

void StringsView::SetExtendedSelect(bool on) {
    extendedSelect_ = on;
}

/// Alignment, wrapping and border change how every line is laid out: start over from the
/// top item's first line and the first column.
void StringsView::SettingsChanged() {
    topLineOffset_ = 0;
    hPosition_ = widestLine_ = 0;
    Refresh();
}

void StringsView::RecomputeMetrics() {
    runFonts_.clear();
    int height = 0;
    int width = 0;
    const auto measure = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        height = std::max(height, metrics.height() + std::max(0, metrics.leading()));
        width = std::max(width, metrics.horizontalAdvance(QChar('0')));
    };
    if (fonts_.empty())
        measure(font());
    for (const FontInfo& info : fonts_)
        measure(ModifiedFont(font(), info));
    itemHeight_ = std::max(1, height);
    averageCharWidth_ = std::max(1, width);
}

int StringsView::LinesPerPage() const {
    return viewport()->height() / itemHeight_;
}

int StringsView::ColumnsPerPage() const {
    return viewport()->width() / averageCharWidth_;
}

// ---- Layout -------------------------------------------------------------------------------

bool StringsView::Drawable() const {
    return source_ && count_ > 0 && viewport()->height() >= itemHeight_;
}

int StringsView::TextLeft() const {
    return showLabels_ ? labelWidth_ + 2 : 0;
}

const QFont& StringsView::RunFont(const DisplayRun* run) const {
    if (!run)
        return font();
    for (const auto& [info, font] : runFonts_)
        if (info == run->Font)
            return font;
    runFonts_.emplace_back(run->Font, ModifiedFont(font(), run->Font));
    return runFonts_.back().second;
}

ScreenDrawInfo StringsView::LayoutItem(int index) const {
    ScreenDrawInfo item;
    item.Index = index;
    std::string text = source_->Get(index);
    FormatArray format = source_->Format(index);
    if (formatItem_)
        formatItem_(index, text, format, item.Label);
    item.Line = ToDisplayLine(source_->TextCodePage(), text, format);
    if (showLabels_ && !item.Label.Text.empty()) {
        item.LabelText = ToDisplayText(source_->TextCodePage(), item.Label.Text);
        item.LabelShape = ShapeText(item.LabelText, ModifiedFont(font(), item.Label.Font));
    }
    const int left = TextLeft();
    item.Rect = QRect(left, 0, std::max(0, viewport()->width() - left), 0);
    item.Lines = BreakLines(item);
    int height = 0;
    for (const ScreenLine& line : item.Lines)
        height += line.Height;
    item.Rect.setHeight(height);
    return item;
}

std::vector<ScreenLine> StringsView::BreakLines(const ScreenDrawInfo& item) const {
    const int size = static_cast<int>(item.Line.Text.size());
    std::vector<ScreenLine> lines;
    if (!wordWrap_) {
        lines.push_back({.Start = 0, .Length = size});
    } else if (wrapItem_) {
        std::vector<QString> pieces;
        wrapItem_(item.Index, item.Line, item.Rect, pieces);
        int start = 0;
        for (const QString& piece : pieces) {
            const int length = std::min(static_cast<int>(piece.size()), size - start);
            lines.push_back({.Start = start, .Length = length});
            start += length;
        }
        if (lines.empty())
            lines.push_back({.Start = 0, .Length = size});
    } else {
        lines = WrapLines(item);
    }
    for (ScreenLine& line : lines)
        ShapeLine(item.Line, line);
    return lines;
}

/// Breaks an item's text where the next character would pass the right edge: after the last
/// space of the line, or before that character when the line has no space. A character wider
/// than the whole line stays alone on its line.
std::vector<ScreenLine> StringsView::WrapLines(const ScreenDrawInfo& item) const {
    const QString& text = item.Line.Text;
    const int size = static_cast<int>(text.size());
    // The advance of every character in its run's font; the second half of a surrogate pair
    // has none and is never separated from the first.
    std::vector<qreal> advances(size, 0);
    ForEachPiece(item.Line, 0, size, [&](int start, int length, const DisplayRun* run) {
        const QFontMetricsF metrics(RunFont(run));
        // Text repeats few letters: each Latin-1 letter is measured once per stretch.
        std::array<qreal, 256> latin1;
        latin1.fill(-1);
        for (int c = start; c < start + length; ++c) {
            const char16_t unit = text[c].unicode();
            if (unit < latin1.size())
                advances[c] = latin1[unit] >= 0
                                  ? latin1[unit]
                                  : (latin1[unit] = metrics.horizontalAdvance(text[c]));
            else if (text[c].isHighSurrogate())
                advances[c] = metrics.horizontalAdvance(text.mid(c, 2));
            else if (!text[c].isLowSurrogate())
                advances[c] = metrics.horizontalAdvance(text[c]);
        }
    });
    const qreal available = item.Rect.width() - 2 * kTextMargin;
    std::vector<ScreenLine> lines;
    int lineStart = 0;
    int spaceEnd = -1;
    qreal x = 0;
    qreal xAtSpaceEnd = 0;
    const auto breakAt = [&](int end) {
        lines.push_back({.Start = lineStart, .Length = end - lineStart});
        lineStart = end;
        spaceEnd = -1;
    };
    for (int c = 0; c < size; ++c) {
        if (x + advances[c] > available && c > lineStart && !text[c].isLowSurrogate()) {
            if (spaceEnd > lineStart) {
                x -= xAtSpaceEnd;
                breakAt(spaceEnd);
            }
            if (x + advances[c] > available && c > lineStart) {
                x = 0;
                breakAt(c);
            }
        }
        x += advances[c];
        if (text[c] == QChar(' ')) {
            spaceEnd = c + 1;
            xAtSpaceEnd = x;
        }
    }
    lines.push_back({.Start = lineStart, .Length = size - lineStart});
    return lines;
}

/// Shapes each stretch of the line in its font and measures the line: width, height, baseline
/// and where its part of the anchor run lies.
void StringsView::ShapeLine(const DisplayLine& line, ScreenLine& piece) const {
    int ascent = 0;
    int descent = 0;
    int anchorStart = -1;
    int anchorEnd = -1;
    piece.Width = 0;
    const auto shape = [&](int start, int length, const DisplayRun* run) {
        ShapedText text = ShapeText(line.Text.mid(start, length), RunFont(run));
        ascent = std::max(ascent, text.Ascent);
        descent = std::max(descent, text.Descent);
        if (run && run->Anchor && anchorStart < 0)
            anchorStart = piece.Width;
        piece.Width += text.Width;
        if (run && run->Anchor)
            anchorEnd = piece.Width;
        const int index = run ? static_cast<int>(run - line.Runs.data()) : -1;
        piece.Pieces.push_back({.Run = index, .Text = std::move(text)});
    };
    ForEachPiece(line, piece.Start, piece.End(), shape);
    if (piece.Length == 0)
        shape(piece.Start, 0, nullptr);
    piece.Height = std::max(itemHeight_, ascent + descent);
    piece.Baseline = (piece.Height - ascent - descent) / 2 + ascent;
    piece.AnchorCentre = anchorStart < 0 ? -1 : (anchorStart + anchorEnd) / 2;
}

int StringsView::ItemHeightOf(int index) const {
    if (!wordWrap_)
        return itemHeight_;
    for (const ScreenLayout* laidOut : {&screen_, &spare_})
        for (const ScreenDrawInfo& item : *laidOut)
            if (item.Index == index)
                return item.Rect.height();
    return LayoutItem(index).Rect.height();
}

/// An item of `laidOut` taken out when it is there, else laid out now.
ScreenDrawInfo StringsView::TakeOrLayout(ScreenLayout& laidOut, int index) const {
    for (ScreenDrawInfo& item : laidOut)
        if (item.Index == index && item.Lines.size() > 0)
            return std::move(item);
    return LayoutItem(index);
}

/// Lays out the items from the top item down until they fill the view, and keeps the items
/// just above and below the screen laid out: a scroll by one line then reads one new item at
/// most. Nothing else is read from the source. `reuse` takes the items already laid out
/// (the view scrolled; nothing about the items changed).
void StringsView::Layout(bool reuse) {
    ScreenLayout laidOut;
    if (reuse) {
        laidOut = std::move(screen_);
        std::move(spare_.begin(), spare_.end(), std::back_inserter(laidOut));
    }
    screen_.clear();
    spare_.clear();
    screenFull_ = false;
    if (source_ && count_ > 0) {
        const int height = viewport()->height();
        int y = 0;
        if (topIndex_ > 0)
            spare_.push_back(TakeOrLayout(laidOut, topIndex_ - 1));
        for (int i = topIndex_; i < count_ && y < height; ++i) {
            ScreenDrawInfo item = TakeOrLayout(laidOut, i);
            if (i == topIndex_) {
                topLineOffset_ = std::clamp(topLineOffset_, 0, int(item.Lines.size()) - 1);
                for (int k = 0; k < topLineOffset_; ++k)
                    y -= item.Lines[k].Height;
            }
            item.Rect.moveTop(y);
            y += item.Rect.height();
            for (const ScreenLine& line : item.Lines)
                widestLine_ = std::max(widestLine_, line.Width + 2 * kTextMargin);
            screen_.push_back(std::move(item));
        }
        screenFull_ = y >= height;
        if (screen_.back().Index + 1 < count_)
            spare_.push_back(TakeOrLayout(laidOut, screen_.back().Index + 1));
    }
    UpdateScrollBars();
}

int StringsView::IndexAt(QPoint point) const {
    if (point.y() < 0 || point.y() >= viewport()->height())
        return -1;
    for (const ScreenDrawInfo& item : screen_)
        if (point.y() >= item.Rect.top() && point.y() <= item.Rect.bottom())
            return item.Index;
    return -1;
}

// ---- Scrolling ----------------------------------------------------------------------------

bool StringsView::HorizontalScrollable() const {
    return alignment_ != Alignment::Center && !wordWrap_;
}

bool StringsView::ScaledRange() const {
    return count_ + LinesPerPage() - 2 > kScaledMaximum;
}

int StringsView::PositionOfTop(int top) const {
    if (!ScaledRange())
        return top;
    return static_cast<int>((static_cast<long long>(top) * kScaledMaximum + (count_ - 1) / 2) /
                            (count_ - 1));
}

int StringsView::TopOfPosition(int position) const {
    if (!ScaledRange())
        return position;
    if (position <= 1)
        return 0;
    if (position >= kLastThumb)
        return count_ - 1;
    return static_cast<int>((static_cast<long long>(position) * (count_ - 1) + kScaledMaximum / 2) /
                            kScaledMaximum);
}

/// The vertical bar spans the items (a scaled range for long lists) with a page of lines per
/// page; the horizontal one, for unwrapped left or right aligned lines only, spans the widest
/// line plus half a page of columns.
void StringsView::UpdateScrollBars() {
    QScopedValueRollback guard(updatingBars_, true);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, ScaledRange() ? kScaledMaximum : std::max(0, count_ - 1));
    vertical->setPageStep(std::max(1, LinesPerPage()));
    if (!vertical->isSliderDown())
        vertical->setValue(PositionOfTop(topIndex_));

    const Qt::ScrollBarPolicy policy =
        HorizontalScrollable() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != policy)
        setHorizontalScrollBarPolicy(policy);
    QScrollBar* horizontal = horizontalScrollBar();
    const int columns = ColumnsPerPage();
    const int halfPage = std::max(1, columns / 2);
    const int widest = (widestLine_ + averageCharWidth_ - 1) / averageCharWidth_;
    horizontal->setRange(0, HorizontalScrollable() ? std::max(0, widest + halfPage - columns) : 0);
    horizontal->setPageStep(halfPage);
    hPosition_ = horizontal->value();
}

void StringsView::scrollContentsBy(int dx, int dy) {
    if (updatingBars_)
        return;
    if (dx != 0) {
        hPosition_ = horizontalScrollBar()->value();
        viewport()->update();
    }
    const int position = verticalScrollBar()->value();
    if (dy != 0 && position != PositionOfTop(topIndex_))
        ScrollTo(TopOfPosition(position), 0);
}

/// Arrow and page clicks on the vertical bar scroll by lines and pages of items, which the
/// scaled range cannot express in its own units.
void StringsView::OnScrollAction(int action) {
    const int page = std::max(1, LinesPerPage());
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollLines(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        ScrollLines(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ScrollLines(page);
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollLines(-page);
        break;
    default:
        return;
    }
    verticalScrollBar()->setSliderPosition(PositionOfTop(topIndex_));
}

/// Makes `top` the top item with `lineOffset` of its screen lines scrolled away. When an item
/// stays on screen, the pixels already drawn move along and only the uncovered band is
/// painted; longer jumps repaint the view.
void StringsView::ScrollTo(int top, int lineOffset) {
    top = std::clamp(top, 0, std::max(0, count_ - 1));
    lineOffset = std::max(0, lineOffset);
    if (top == topIndex_ && lineOffset == topLineOffset_)
        return;
    std::vector<std::pair<int, int>> before;
    for (const ScreenDrawInfo& item : screen_)
        before.emplace_back(item.Index, item.Rect.top());
    const bool topChanged = top != topIndex_;
    topIndex_ = top;
    topLineOffset_ = lineOffset;
    Layout(true);
    std::optional<int> shift;
    for (const ScreenDrawInfo& item : screen_)
        for (const auto& [index, y] : before)
            if (!shift && index == item.Index)
                shift = item.Rect.top() - y;
    if (shift && std::abs(*shift) < viewport()->height())
        viewport()->scroll(0, *shift);
    else
        viewport()->update();
    if (topChanged)
        emit TopIndexChanged();
}

/// Scrolls by screen lines: items, or the lines of wrapped items.
void StringsView::ScrollLines(int lines) {
    int top = topIndex_;
    int offset = topLineOffset_;
    if (!wordWrap_) {
        top += lines;
        offset = 0;
    }
    for (; wordWrap_ && lines > 0; --lines) {
        if (offset + 1 < static_cast<int>(LayoutItem(top).Lines.size()))
            ++offset;
        else if (top + 1 < count_) {
            ++top;
            offset = 0;
        }
    }
    for (; wordWrap_ && lines < 0; ++lines) {
        if (offset > 0)
            --offset;
        else if (top > 0)
            offset = static_cast<int>(LayoutItem(--top).Lines.size()) - 1;
    }
    ScrollTo(top, offset);
}

bool StringsView::FullyOnScreen(int index) const {
    for (const ScreenDrawInfo& item : screen_)
        if (item.Index == index)
            return item.Rect.top() >= 0 && item.Rect.bottom() < viewport()->height();
    return false;
}

/// Scrolls until the item is fully on screen: up to make it the top item, or down until it
/// is the last one. Only the items that end up on screen are laid out, however far it goes.
void StringsView::ScrollIntoView(int index) {
    if (index < topIndex_ || (index == topIndex_ && topLineOffset_ > 0)) {
        ScrollTo(index, 0);
        return;
    }
    if (FullyOnScreen(index))
        return;
    const int height = viewport()->height();
    int top = index;
    int used = ItemHeightOf(index);
    while (top > 0) {
        const int above = ItemHeightOf(top - 1);
        if (used + above > height)
            break;
        used += above;
        --top;
    }
    ScrollTo(top, 0);
}

void StringsView::SetTopIndex(int index) {
    if (index >= 0 && index < count_)
        ScrollTo(index, 0);
}

void StringsView::ScrollHorizontally(int columns) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columns);
}

// ---- Selection ----------------------------------------------------------------------------

void StringsView::SetItemIndex(int index) {
    if (index == itemIndex_ || index < -1 || index >= count_)
        return;
    if (index == -1)
        Follow(-1, anchor_);
    else
        MoveTo(index, Move::Key, Qt::NoModifier);
}

void StringsView::Follow(int index, int anchor) {
    if (index < -1 || index >= count_)
        return;
    anchor_ = anchor >= 0 && anchor < count_ ? anchor : -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    if (index >= 0)
        ScrollIntoView(index);
    viewport()->update();
    emit ItemChanged();
}

void StringsView::MoveTo(int index, Move move, Qt::KeyboardModifiers modifiers) {
    if (index < 0 || index >= count_)
        return;
    const int oldIndex = itemIndex_;
    const bool wasSelected = Selected(index);
    if (enableSelect_)
        ApplySelection(index, move, modifiers);
    itemIndex_ = index;
    ScrollIntoView(index);
    viewport()->update();
    if (oldIndex != index || wasSelected != Selected(index))
        emit ItemChanged();
}

void StringsView::ApplySelection(int index, Move move, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool extended = multiSelect_ && extendedSelect_;
    if (extended && anchor_ >= 0 && (move == Move::Drag ? !ctrl : shift)) {
        std::set<int> range;
        for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i)
            range.insert(range.end(), i);
        if (!Selected(anchor_))
            range.erase(anchor_);
        ChangeSelection(range);
    } else if (!multiSelect_ || (!extended && move == Move::Key)) {
        if (!Selected(index)) {
            SetState(itemIndex_, false);
            SetState(index, true);
        }
    } else if (extended) {
        anchor_ = index;
        if (!ctrl)
            ChangeSelection({index});
        else if (move == Move::Click || (move == Move::Drag && index != itemIndex_))
            SetState(index, !Selected(index));
    } else if (move == Move::Click) {
        SetState(index, !Selected(index));
    }
}

/// Makes the selection `wanted`, reporting only the items whose state changes.
void StringsView::ChangeSelection(const std::set<int>& wanted) {
    std::vector<int> dropped;
    std::set_difference(selected_.begin(), selected_.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(dropped));
    std::vector<int> added;
    std::set_difference(wanted.begin(), wanted.end(), selected_.begin(), selected_.end(),
                        std::back_inserter(added));
    selected_ = wanted;
    for (int index : dropped)
        emit ItemSelection(index, false);
    for (int index : added)
        emit ItemSelection(index, true);
}

void StringsView::SetState(int index, bool state) {
    if (index < 0 || Selected(index) == state)
        return;
    if (state)
        selected_.insert(index);
    else
        selected_.erase(index);
    emit ItemSelection(index, state);
}

void StringsView::SetSelected(int index, bool state) {
    if (index < 0 || index >= count_)
        return;
    SetState(index, state);
    viewport()->update();
}

void StringsView::ClearSelection() {
    ChangeSelection({});
    viewport()->update();
}

// ---- Input --------------------------------------------------------------------------------

void StringsView::keyPressEvent(QKeyEvent* event) {
    if (!Drawable()) {
        event->ignore();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (HorizontalScrollable()) {
        const int halfPage = std::max(1, ColumnsPerPage() / 2);
        const int far = horizontalScrollBar()->maximum() + 1;
        const std::pair<bool, int> moves[] = {{key == Qt::Key_Left, -1},
                                              {key == Qt::Key_Right, 1},
                                              {ctrl && key == Qt::Key_PageUp, -halfPage},
                                              {ctrl && key == Qt::Key_PageDown, halfPage},
                                              {ctrl && key == Qt::Key_Home, -far},
                                              {ctrl && key == Qt::Key_End, far}};
        for (const auto& [match, columns] : moves)
            if (match) {
                ScrollHorizontally(columns);
                return;
            }
    }
    const std::optional<int> vertical = VerticalStep(key);
    if (!vertical) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int step = *vertical;
    if (!enableSelect_) {
        if (key == Qt::Key_End)
            ScrollIntoView(count_ - 1);
        else if (key == Qt::Key_Home)
            ScrollTo(0, 0);
        else
            ScrollLines(step);
        return;
    }
    // Without a current item, Up and Down start at the top item.
    if (itemIndex_ < 0 && std::abs(step) == 1)
        step = 0;
    const int target = std::clamp((itemIndex_ < 0 ? topIndex_ : itemIndex_) + step, 0, count_ - 1);
    if (target != itemIndex_)
        MoveTo(target, Move::Key, event->modifiers());
}

/// Items a vertical navigation key moves by; nothing for other keys.
std::optional<int> StringsView::VerticalStep(int key) const {
    const int page = std::max(1, LinesPerPage());
    switch (key) {
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_PageUp:
        return -page;
    case Qt::Key_PageDown:
        return page;
    case Qt::Key_Home:
        return -count_;
    case Qt::Key_End:
        return count_;
    default:
        return std::nullopt;
    }
}

void StringsView::mousePressEvent(QMouseEvent* event) {
    if (!Drawable() || event->button() != Qt::LeftButton)
        return;
    const int index = IndexAt(event->position().toPoint());
    if (index >= 0)
        MoveTo(index, Move::Click, event->modifiers());
}

void StringsView::mouseMoveEvent(QMouseEvent* event) {
    if (!Drawable() || !(event->buttons() & Qt::LeftButton))
        return;
    QPoint point = event->position().toPoint();
    point.setY(std::clamp(point.y(), 0, viewport()->height() - 1));
    const int index = IndexAt(point);
    if (index >= 0 && index != itemIndex_)
        MoveTo(index, Move::Drag, event->modifiers());
}

/// The view consumes its clicks, releases included.
void StringsView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void StringsView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!Drawable())
        return;
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / kWheelNotch;
    wheelRest_ -= notches * kWheelNotch;
    if (notches != 0)
        ScrollLines(-notches);
}

void StringsView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Layout();
}

void StringsView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        RecomputeMetrics();
        Refresh();
    } else if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void StringsView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void StringsView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- Painting -----------------------------------------------------------------------------

void StringsView::paintEvent(QPaintEvent* event) {
    // The viewport fills its background with the view colour itself.
    QPainter painter(viewport());
    if (!Drawable())
        return;
    if (showLabels_)
        DrawLabelColumn(painter);
    const bool focused = hasFocus();
    for (const ScreenDrawInfo& item : screen_) {
        const QRect row(0, item.Rect.top(), viewport()->width(), item.Rect.height());
        if (!row.intersects(event->rect()))
            continue;
        const ItemState state{.Selected = Selected(item.Index),
                              .Current = item.Index == itemIndex_,
                              .Focused = focused,
                              .Enabled = isEnabled()};
        if (drawItem_)
            drawItem_(painter, item, state);
        else
            DrawItem(painter, item, state);
        if (showLabels_)
            DrawLabel(painter, item);
        if (state.Focused && state.Current) {
            painter.setPen(QPen(ItemColors(state).second, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.Rect.adjusted(0, 0, -1, -1));
        }
    }
}

/// Background and text colour of an item.
std::pair<QColor, QColor> StringsView::ItemColors(ItemState state) const {
    const QPalette& colors = palette();
    if (!state.Enabled)
        return {colors.color(QPalette::Base), colors.color(QPalette::Disabled, QPalette::Text)};
    if (state.Selected && state.Focused)
        return {colors.color(QPalette::Active, QPalette::Highlight),
                colors.color(QPalette::Active, QPalette::HighlightedText)};
    if (state.Selected)
        return {colors.color(QPalette::Midlight), colors.color(QPalette::WindowText)};
    return {colors.color(QPalette::Base), colors.color(QPalette::Text)};
}

int StringsView::LineLeft(const ScreenDrawInfo& item, const ScreenLine& line) const {
    int x = item.Rect.left() + kTextMargin;
    if (alignment_ == Alignment::Right)
        x = item.Rect.right() + 1 - kTextMargin - line.Width;
    else if (alignment_ == Alignment::Center)
        x = item.Rect.center().x() - (line.AnchorCentre >= 0 ? line.AnchorCentre : line.Width / 2);
    return x - hPosition_ * averageCharWidth_;
}

/// Fills the item's rectangle and draws its lines run by run: text outside runs in the
/// view's font and the item's text colour; runs in their own font and colour, which on a
/// selected item is exclusive-or'ed with the selected text colour so it stays readable.
void StringsView::DrawItem(QPainter& painter, const ScreenDrawInfo& item, ItemState state) const {
    const auto [background, text] = ItemColors(state);
    painter.save();
    painter.setClipRect(item.Rect, Qt::IntersectClip);
    if (background != palette().color(QPalette::Base))
        painter.fillRect(item.Rect, background);
    int top = item.Rect.top();
    for (const ScreenLine& line : item.Lines) {
        int x = LineLeft(item, line);
        for (const LinePiece& piece : line.Pieces) {
            QColor color = text;
            if (piece.Run >= 0 && state.Enabled) {
                const FontInfo& font = item.Line.Runs[piece.Run].Font;
                const QColor own = ModifiedColor(palette().color(QPalette::Text), font);
                color = state.Selected ? Xor(own, text) : own;
            }
            painter.setPen(color);
            DrawShaped(painter, x, top + line.Baseline, piece.Text);
            x += piece.Text.Width;
        }
        top += line.Height;
    }
    painter.restore();
}

void StringsView::DrawLabelColumn(QPainter& painter) const {
    const int height = viewport()->height();
    painter.fillRect(QRect(0, 0, labelWidth_, height), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(labelWidth_ - 2, 0, labelWidth_ - 2, height);
}

/// The label goes at the top of its item; not for a top item whose first lines are scrolled
/// away.
void StringsView::DrawLabel(QPainter& painter, const ScreenDrawInfo& item) const {
    if (item.Index == topIndex_ && topLineOffset_ > 0)
        return;
    const int height = item.Lines.empty() ? itemHeight_ : item.Lines.front().Height;
    const QRect rect(0, item.Rect.top(), labelWidth_ - 2, height);
    if (drawLabel_) {
        drawLabel_(painter, item.Index, rect, item.Label);
        return;
    }
    const int inside = rect.width() - 2 * kTextMargin;
    const int free = inside - item.LabelShape.Width;
    const int x = rect.left() + kTextMargin +
                  (item.Label.Alignment == Alignment::Right    ? free
                   : item.Label.Alignment == Alignment::Center ? free / 2
                                                               : 0);
    const int baseline = rect.top() +
                         (height - item.LabelShape.Ascent - item.LabelShape.Descent) / 2 +
                         item.LabelShape.Ascent;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(ModifiedColor(palette().color(QPalette::Text), item.Label.Font));
    DrawShaped(painter, x, baseline, item.LabelShape);
    painter.restore();
}

} // namespace tavrinel::gui
