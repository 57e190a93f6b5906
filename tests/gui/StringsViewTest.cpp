/*
 * Checks StringsView and ToDisplayLine. StringsView is a scrolling list that reads its lines on
 * demand from a StringList. ToDisplayLine converts a byte line in a code page into text and moves
 * its format runs from byte positions to character positions. TestLines supplies the lines, counts
 * Get calls and can return format runs per line. Prepare shows the view, sizes it to a whole
 * number of rows and then attaches the source. The tests cover selection modes, scrolling and how
 * many lines it reads, centring, word wrap, labels and horizontal scrolling.
 */
#include "gui/ui/strings_view.h"

#include "platform/code_page.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// Lines made on demand, counting how many the view asked for.
class TestLines : public StringList {
public:
    // Holds a reference to the code page returned by CodePage::Get; the default page is 1252.
    TestLines(int count, std::function<std::string(int)> make, int codePage = 1252)
        : count_(count), make_(std::move(make)), page_(*CodePage::Get(codePage)) {}
    // Makes lines "item 0", "item 1" and so on.
    explicit TestLines(int count)
        : TestLines(count, [](int i) { return "item " + std::to_string(i); }) {}

    int Count() const override { return count_; }
    std::string Get(int index) const override {
        // Counts every read, so tests can check how many lines the view laid out.
        ++Gets;
        return make_(index);
    }
    const CodePage& TextCodePage() const override { return page_; }
    // The result is returned by reference, so it is kept in lastFormat_ and overwritten on the
    // next call. Without Formats, every line has no runs.
    const FormatArray& Format(int index) const override {
        lastFormat_ = Formats ? Formats(index) : FormatArray();
        return lastFormat_;
    }

    // Changes the count without telling the view; tests follow it with CountChanged.
    void SetCount(int count) { count_ = count; }
    // Mutable because it is bumped from the const Get.
    mutable int Gets = 0;
    /// The runs the list renders with each line; none without.
    std::function<FormatArray(int)> Formats;

private:
    int count_;
    std::function<std::string(int)> make_;
    const CodePage& page_;
    mutable FormatArray lastFormat_;
};

/// A view of `lines` items in height, `width` pixels wide, with a source attached.
void Prepare(StringsView& view, const StringList& source, int lines, int width = 400) {
    // The first show lets the frame be measured as the widget height minus the viewport height.
    // The second resize then makes the viewport exactly `lines` rows tall, e.g. 10 rows of 16
    // pixels plus a 4 pixel frame gives 164.
    view.resize(width, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int frame = view.height() - view.viewport()->height();
    view.resize(width, lines * view.ItemHeight() + frame);
    // The source is attached only after the final size is set.
    view.SetSource(&source);
}

QPoint RowPoint(const StringsView& view, int index) {
    // Gives the middle of the row at `index`, counted from the top visible item. With top 0 and
    // rows of 16 pixels, index 3 gives y 56.
    return {40, (index - view.TopIndex()) * view.ItemHeight() + view.ItemHeight() / 2};
}

std::vector<int> Selection(const StringsView& view) {
    return view.SelectedItems();
}

/// Left and right edges of the pixels of a kind in a band of rows.
std::pair<int, int> InkOf(const QImage& image, int top, int height,
                          const std::function<bool(QColor)>& kind) {
    // left starts above any x and right below any x. A band with no matching pixels therefore
    // returns (INT_MAX, -1), which fails the callers' right > left checks.
    int left = INT_MAX;
    int right = -1;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (kind(image.pixelColor(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

bool Reddish(QColor c) {
    return c.red() > 160 && c.green() < 100 && c.blue() < 100;
}
bool Cyanish(QColor c) {
    // Cyanish is Reddish with every channel test inverted: low red, high green and high blue.
    return c.red() < 100 && c.green() > 160 && c.blue() > 160;
}
bool Dark(QColor c) {
    return c.lightness() < 128;
}

/// One notch of the mouse wheel, down or up.
void Wheel(StringsView& view, bool down) {
    // A delta of 120 is one standard wheel notch, and a negative y scrolls down.
    QWheelEvent event(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), {},
                      {0, down ? -120 : 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // Sent to the viewport, where the view takes its mouse input.
    QApplication::sendEvent(view.viewport(), &event);
}

// Start is a 1-based byte position, matching the byte runs in the display-line data.
FormatInfo Run(int start, int length, std::uint32_t color = 0, bool anchor = false) {
    FormatInfo run;
    run.Start = start;
    run.Length = length;
    run.Anchor = anchor;
    run.Font.Color = color;
    return run;
}

} // namespace

// Click and DragTo aim at RowPoint, so they hit the right row only while that row is on screen.
class StringsViewTest : public QObject {
    Q_OBJECT

    /// A click (or move with the button held) on a row, with modifiers.
    static void Click(StringsView& view, int index, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, RowPoint(view, index));
    }
    // A move that reports the left button as held, as during a drag, sent without any press or
    // release.
    static void DragTo(StringsView& view, int index) {
        QMouseEvent move(QEvent::MouseMove, RowPoint(view, index),
                         view.viewport()->mapToGlobal(RowPoint(view, index)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }

private slots:
    // Each row pairs byte runs (1-based start, length) with the text runs expected back (0-based
    // start, length in characters).
    void displayLineMapsByteRunsOntoText_data() {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QPoint>>("runs"); // (start, length) in bytes, 1-based
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QPoint>>("shown"); // (start, length) in the text

        const QString japanese = QString::fromUtf8("\u65e5\u672c\u8a9eabc");
        // In 1252 each byte is one character and the tab is shown as a space. Run (9,4) covers
        // bytes 9..12, "lait", which become text 8..11.
        QTest::newRow("single-byte accents")
            << 1252 << QByteArray("caf\xe9 au\tlait") << QList<QPoint>{{1, 4}, {9, 4}}
            << QString::fromUtf8("café au lait") << QList<QPoint>{{0, 4}, {8, 4}};
        // Shift-JIS: three two-byte characters, then "abc".
        const QByteArray sjis("\x93\xfa\x96\x7b\x8c\xea"
                              "abc");
        // Byte 2 is the second byte of the first character and byte 3 is the first byte of the
        // second. Both characters are taken whole, giving text (0,2).
        QTest::newRow("run edges inside pairs take the whole character")
            << 932 << sjis << QList<QPoint>{{2, 2}} << japanese << QList<QPoint>{{0, 2}};
        // Run (3,2) is exactly the second character, giving (1,1). Run (4,3) reaches into the
        // third character but may not start before the end of the run before it, so it gives
        // (2,1). Run (8,100) starts at "b" and is cut at the end of "abc", giving (4,2).
        QTest::newRow("runs past the end are cut, overlaps start after the run before")
            << 932 << sjis << QList<QPoint>{{3, 2}, {4, 3}, {8, 100}} << japanese
            << QList<QPoint>{{1, 1}, {2, 1}, {4, 2}};
        // A zero length, a start and length at INT_MAX, and a negative start each produce no run.
        QTest::newRow("empty and absurd runs are dropped")
            << 1252 << QByteArray("abc") << QList<QPoint>{{2, 0}, {INT_MAX, INT_MAX}, {-5, 2}}
            << QString("abc") << QList<QPoint>{};
        // A lead byte with no trail byte is shown as a space, and the run still maps onto it.
        QTest::newRow("a lone lead byte at the end")
            << 932 << QByteArray("ab\x93") << QList<QPoint>{{3, 1}} << QString("ab ")
            << QList<QPoint>{{2, 1}};
    }

    void displayLineMapsByteRunsOntoText() {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QPoint>, runs);
        QFETCH(QString, text);
        QFETCH(QList<QPoint>, shown);
        // Each QPoint's x and y become a run's start and length.
        FormatArray format;
        for (QPoint run : runs)
            format.push_back(Run(run.x(), run.y()));
        const DisplayLine line =
            ToDisplayLine(*CodePage::Get(codePage), bytes.toStdString(), format);
        QCOMPARE(line.Text, text);
        QList<QPoint> got;
        for (const DisplayRun& run : line.Runs)
            got.append({run.Start, run.Length});
        QCOMPARE(got, shown);
    }

    void selectionRules() {
        // Ten of the twenty rows are visible, so every row clicked is on screen without scrolling.
        // Item 0 starts out current and selected.
        TestLines source(20);
        StringsView view;
        Prepare(view, source, 10);
        QCOMPARE(view.ItemIndex(), 0);
        QCOMPARE(Selection(view), std::vector<int>{0});

        // Single selection: a click or key moves the one selected item.
        Click(view, 3);
        QCOMPARE(Selection(view), std::vector<int>{3});
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(Selection(view), std::vector<int>{4});

        // Extended: Shift selects from the anchor, Ctrl toggles and moves the anchor, the
        // anchor keeps its own state in a range.
        view.SetMultiSelect(true);
        view.SetExtendedSelect(true);
        Click(view, 2);
        // Shift selects from anchor 2 to 5.
        Click(view, 5, Qt::ShiftModifier);
        QCOMPARE(Selection(view), (std::vector<int>{2, 3, 4, 5}));
        // Ctrl adds 8 and makes it the anchor.
        Click(view, 8, Qt::ControlModifier);
        QCOMPARE(Selection(view), (std::vector<int>{2, 3, 4, 5, 8}));
        QSignalSpy selections(&view, &StringsView::ItemSelection);
        // Shift from anchor 8 to 6 replaces the selection with 6..8. ItemSelection fires once for
        // each item whose state changes: four removed and two added.
        Click(view, 6, Qt::ShiftModifier);
        QCOMPARE(Selection(view), (std::vector<int>{6, 7, 8}));
        QCOMPARE(selections.count(), 6); // 2..5 dropped, 6 and 7 added; 8 stays
        // Ctrl removes 7 and makes it the anchor. Shift+Down then covers 7..8, but 7 keeps its own
        // unselected state, leaving only 8.
        Click(view, 7, Qt::ControlModifier);
        QCOMPARE(Selection(view), (std::vector<int>{6, 8}));
        QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Selection(view), std::vector<int>{8});
        // Ctrl+Down moves the current item to 9 without touching the selection.
        QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(view.ItemIndex(), 9);
        QCOMPARE(Selection(view), std::vector<int>{8});

        // Dragging with the button held selects from the anchor, Ctrl toggles on the way.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, RowPoint(view, 1));
        DragTo(view, 4);
        QCOMPARE(Selection(view), (std::vector<int>{1, 2, 3, 4}));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, RowPoint(view, 4));

        // Multiple without extended: clicks toggle, keys move the selected item.
        view.SetExtendedSelect(false);
        view.ClearSelection();
        // Clicking 1, then 3, then 1 again toggles 1 off and leaves only 3 selected.
        Click(view, 1);
        Click(view, 3);
        Click(view, 1);
        QCOMPARE(Selection(view), std::vector<int>{3});
        // The current item is 1 after the last click; Down moves it to 2 and selects it while 3
        // stays selected.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(Selection(view), (std::vector<int>{2, 3}));

        // Switching multiple selection or selection off clears it.
        view.SetMultiSelect(false);
        QCOMPARE(view.SelCount(), 0);
        // Selecting 5 in single mode, then turning selection off, clears it as well.
        view.SetSelected(5, true);
        view.SetEnableSelect(false);
        QCOMPARE(view.SelCount(), 0);
    }

    void currentItemScrollsIntoViewAndRaisesEventsOnce() {
        TestLines source(100);
        StringsView view;
        Prepare(view, source, 10);
        QSignalSpy changed(&view, &StringsView::ItemChanged);
        QSignalSpy top(&view, &StringsView::TopIndexChanged);
        // Setting the item that is already current raises no ItemChanged.
        view.SetItemIndex(0);
        QCOMPARE(changed.count(), 0);
        view.SetItemIndex(30);
        QCOMPARE(changed.count(), 1);
        // The view scrolls just far enough to put 30 on the bottom row: top = 30 - 10 + 1 = 21,
        // with one TopIndexChanged.
        QCOMPARE(view.TopIndex(), 21); // item 30 is the last one on screen
        QCOMPARE(top.count(), 1);
        view.SetItemIndex(30);
        QCOMPARE(changed.count(), 1);
        // PageUp moves the current item back one screen of ten rows, from 30 to 20, and brings it
        // to the top.
        QTest::keyClick(&view, Qt::Key_PageUp);
        QCOMPARE(view.ItemIndex(), 20);
        QCOMPARE(view.TopIndex(), 20);
        view.SetItemIndex(-1);
        QCOMPARE(view.ItemIndex(), -1);
        // 500 is past the count, and the index stays at -1.
        view.SetItemIndex(500);
        QCOMPARE(view.ItemIndex(), -1);
    }

    // With 100000 items the scroll bar range is capped at 32767 and scaled onto the items. Its
    // ends must map exactly and its middle roughly, and jumping must read only the lines it shows.
    void scaledScrollBarReachesTheLastItemWithoutReadingTheOthers() {
        TestLines source(100000);
        StringsView view;
        Prepare(view, source, 10);
        QScrollBar* bar = view.verticalScrollBar();
        QCOMPARE(bar->maximum(), 32767);
        source.Gets = 0;
        // The bar's maximum puts the last item at the top, even though only that one line is then
        // filled.
        bar->setValue(bar->maximum());
        QCOMPARE(view.TopIndex(), 99999);
        QCOMPARE(view.Screen().front().Index, 99999);
        QVERIFY(source.Gets < 20);
        // 16384 is about half of 32767, so the top lands within 10 items of 50000.
        bar->setValue(16384);
        QVERIFY(std::abs(view.TopIndex() - 50000) < 10);
        bar->setValue(1);
        QCOMPARE(view.TopIndex(), 0);

        // End makes the last item current and the last line on screen.
        source.Gets = 0;
        // End puts 99999 on the bottom row, so top = 99999 - 10 + 1 = 99990.
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(view.ItemIndex(), 99999);
        QCOMPARE(view.Screen().back().Index, 99999);
        QCOMPARE(view.TopIndex(), 99990);
        QVERIFY(source.Gets < 40);
        // An arrow click on the bar scrolls one item even on the scaled range.
        view.SetTopIndex(500);
        // One scroll-bar unit covers about three items here, but an arrow step still moves by
        // exactly one.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(view.TopIndex(), 501);
    }

    // Centre alignment puts the middle of a line's anchor run at the row's centre, and a line with
    // no anchor is centred as a whole. Both are measured from a grab of the viewport.
    void centredLinesCentreTheAnchorRunOrTheWholeLine() {
        const std::vector<std::string> lines = {"a long left context before the KEY and a bit",
                                                "no anchor here"};
        TestLines source(2, [&](int i) { return lines[i]; });
        // The list itself renders "KEY" in red; the view takes the runs from it.
        source.Formats = [&](int i) {
            // find is 0-based and run starts are 1-based, hence the +1. The run covers the three
            // bytes of KEY and is marked as the anchor.
            return i == 0 ? FormatArray{Run(int(lines[0].find("KEY")) + 1, 3, 0x0000FF, true)}
                          : FormatArray{};
        };
        StringsView view;
        view.SetAlignment(Alignment::Center);
        // With selection off, item 0 is not drawn as selected, so its text keeps the formatted
        // colours.
        view.SetEnableSelect(false);
        Prepare(view, source, 4, 600);
        const QImage image = view.viewport()->grab().toImage();
        const int centre = view.Screen()[0].Rect.center().x();
        const int h = view.ItemHeight();
        // The red pixels in the first row's band give the key's extent. Its midpoint must lie
        // within 3 pixels of the item rectangle's centre.
        const auto [keyLeft, keyRight] = InkOf(image, 0, h, Reddish);
        QVERIFY(keyRight > keyLeft);
        QVERIFY2(std::abs((keyLeft + keyRight) / 2 - centre) <= 3, "the key word is centred");
        // The dark text pixels in the second row's band give that line's extent.
        const auto [left, right] = InkOf(image, h, h, Dark);
        QVERIFY(right > left);
        QVERIFY2(std::abs((left + right) / 2 - centre) <= 3, "a line without anchor is centred");
    }

    // On a selected row, a coloured run is drawn in the exclusive-or of its colour with
    // HighlightedText. Red XOR white is cyan.
    void selectedRunsTakeTheExclusiveOrOfTheirColour() {
        TestLines source(1, [](int) { return std::string("one RED word"); });
        StringsView view;
        view.SetFormatItem([](int, std::string&, FormatArray& format, LabelInfo&) {
            format.push_back(Run(5, 3, 0x0000FF)); // red
        });
        // The palette is fixed so the XOR result is known: white text on a dark blue highlight.
        QPalette colours = view.palette();
        colours.setColor(QPalette::Active, QPalette::HighlightedText, QColor(255, 255, 255));
        colours.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 128));
        view.setPalette(colours);
        Prepare(view, source, 3);
        view.activateWindow();
        view.setFocus();
        // Active palette colours apply to an active, focused window, so the test is skipped where
        // the view cannot get focus.
        if (!QTest::qWaitForWindowActive(&view) || !view.hasFocus())
            QSKIP("this platform gives the view no focus");
        const QImage image = view.viewport()->grab().toImage();
        const auto [left, right] = InkOf(image, 0, view.ItemHeight(), Cyanish);
        QVERIFY2(right > left, "red XOR white is cyan");
    }

    // Word wrap splits an item into screen lines. Each line fits the width less 4 pixels and
    // breaks after a space, and the lines together rebuild the text. The wheel then scrolls by
    // screen lines inside an item.
    void wrappingBreaksAfterSpacesAndScrollsByScreenLines() {
        const std::string text = "the quick brown fox jumps over the lazy dog and "
                                 "Supercalifragilisticexpialidociouswordthatdoesnotfit end";
        TestLines source(3, [&](int) { return text; });
        StringsView view;
        view.SetWordWrap(true);
        // Many narrow characters: their widths must add up as the screen draws them.
        const std::string words = "il y a des mots ici et l\xe0 " + std::string(60, 'i') + " " +
                                  "fil lit ici il y a " + "il lit " + "ici il " + "lit";
        TestLines many(1, [&](int) { return words + words + words; });
        StringsView wide;
        wide.SetWordWrap(true);
        Prepare(wide, many, 12, 500);
        // Every wrapped line of the first item must fit inside its rectangle less 4 pixels.
        for (const ScreenLine& line : wide.Screen().front().Lines)
            QVERIFY(line.Width <= wide.Screen().front().Rect.width() - 4);

        // At 160 pixels wide, the first item wraps onto at least four lines.
        Prepare(view, source, 12, 160);
        const ScreenDrawInfo item = view.Screen().front();
        QVERIFY(item.Lines.size() >= 4);
        QString joined;
        int height = 0;
        for (std::size_t k = 0; k < item.Lines.size(); ++k) {
            const ScreenLine& line = item.Lines[k];
            // Each screen line is a (Start, Length) slice of the display text. Joined in order,
            // the slices must give back the whole line, and their heights must add up to the
            // item's height.
            const QString piece = item.Line.Text.mid(line.Start, line.Length);
            joined += piece;
            height += line.Height;
            QVERIFY2(line.Width <= item.Rect.width() - 4, qPrintable(piece));
            QVERIFY(line.Height >= view.ItemHeight());
            // Lines break after a space; a line without any breaks inside its word.
            if (k + 1 < item.Lines.size())
                QVERIFY2(piece.endsWith(' ') || !piece.contains(' '), qPrintable(piece));
        }
        QCOMPARE(joined, QString::fromStdString(text));
        QCOMPARE(item.Rect.height(), height);

        // One notch down scrolls a single screen line inside item 0. The top item stays 0, the
        // line offset becomes 1 and the item is drawn shifted up by its first line's height.
        Wheel(view, true);
        QCOMPARE(view.TopIndex(), 0);
        QCOMPARE(view.TopLineOffset(), 1);
        QCOMPARE(view.Screen().front().Rect.top(), -item.Lines[0].Height);
        Wheel(view, false);
        QCOMPARE(view.TopLineOffset(), 0);
    }

    /// The items next to the screen are kept laid out: scrolling by one line reads one new
    /// line, whichever way, and a refresh reads the screen again.
    void scrollingByOneLineReadsOneNewLine() {
        TestLines source(1000);
        StringsView view;
        Prepare(view, source, 10);
        // Starting mid-list means there are items on both sides of the screen, so each wheel move
        // lays out just the one line that newly comes next to it.
        view.SetTopIndex(500);
        for (bool down : {true, true, false}) {
            source.Gets = 0;
            Wheel(view, down);
            QCOMPARE(source.Gets, 1);
        }
        QCOMPARE(view.TopIndex(), 501);
        source.Gets = 0;
        view.Refresh();
        QCOMPARE(source.Gets, 12); // the ten on screen and the two beside them
    }

    void tooSmallViewIgnoresKeysAndClicks() {
        TestLines source(10);
        StringsView view;
        Prepare(view, source, 10);
        // The viewport is made one pixel shorter than a row, so no whole row fits; a key press and
        // a click then leave the current item at 0.
        view.resize(view.width(),
                    view.height() - view.viewport()->height() + view.ItemHeight() - 1);
        QTest::keyClick(&view, Qt::Key_Down);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 2));
        QCOMPARE(view.ItemIndex(), 0);
    }

    void countChangesPullTheTopBackAndDropVanishedItems() {
        TestLines source(3);
        StringsView view;
        Prepare(view, source, 10);
        // Three items fill 3 of the 10 rows. After growing to 50 and calling CountChanged, the
        // screen is full and the bar's maximum is the last index, 49.
        QCOMPARE(int(view.Screen().size()), 3);
        source.SetCount(50);
        view.CountChanged();
        QCOMPARE(int(view.Screen().size()), 10);
        QCOMPARE(view.verticalScrollBar()->maximum(), 49);

        view.SetMultiSelect(true);
        view.SetExtendedSelect(true);
        view.SetItemIndex(45);
        view.SetSelected(44, true);
        view.SetTopIndex(45);
        QSignalSpy top(&view, &StringsView::TopIndexChanged);
        // Shrinking to 40 removes the top item 45, the current item 45 and the selected item 44.
        // The top is pulled back to the last item, 39, with one TopIndexChanged. The current item
        // becomes 39 and the selection is emptied.
        source.SetCount(40);
        view.CountChanged();
        QCOMPARE(view.TopIndex(), 39);
        QCOMPARE(top.count(), 1);
        QCOMPARE(view.ItemIndex(), 39);
        QCOMPARE(view.SelCount(), 0);
        QCOMPARE(view.Screen().back().Index, 39);
    }

    void labelColumnAndHorizontalScrolling() {
        // Each line is 40 characters longer than the one before, so the widest overflows 300
        // pixels and the horizontal bar gets a range. The label callback numbers rows from 1,
        // aligned right.
        TestLines source(5, [](int i) { return std::string(20 + i * 40, 'w'); });
        StringsView view;
        view.SetFormatItem([](int index, std::string&, FormatArray&, LabelInfo& label) {
            label.Text = std::to_string(index + 1);
            label.Alignment = Alignment::Right;
        });
        Prepare(view, source, 5, 300);
        // A width of 0 is refused, and so is one that leaves 6 pixels or less for the text; 30 is
        // accepted.
        QVERIFY(!view.SetLabelWidth(0));
        QVERIFY(!view.SetLabelWidth(view.viewport()->width() - 6));
        QVERIFY(view.SetLabelWidth(30));
        view.ShowLabels(true);
        // The text starts 2 pixels past the 30-pixel label column.
        QCOMPARE(view.Screen().front().Rect.left(), 32);
        QCOMPARE(view.Screen().front().LabelText, QString("1"));

        QScrollBar* bar = view.horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Right scrolls one unit, and Ctrl+End and Ctrl+Home go to the bar's ends.
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.HorizontalPosition(), 1);
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view.HorizontalPosition(), bar->maximum());
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view.HorizontalPosition(), 0);
        // Centred text gets no horizontal scrolling: the range drops to 0 and the bar is switched
        // off.
        view.SetAlignment(Alignment::Center);
        QCOMPARE(bar->maximum(), 0);
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
};

QTEST_MAIN(StringsViewTest)
#include "StringsViewTest.moc"
