/*
 * Tests drive a ResultWindow over a test session with verse files loaded in two languages. A
 * RecordingHub stands in for the window's notification hub and records what it sends. Each test
 * builds a Fixture or a MainWindow, runs a SearchRec made by Request, and then checks the
 * concordance, the per-language StringsView objects, the status panels, the caption and the
 * actions. The MainWindow tests check how searches open, reuse or close result windows. Closed
 * windows are deleted later, so deferred deletes are flushed before subwindows are counted.
 */
#include "../core/verse_corpus.h"
#include "gui/app/main_window.h"
#include "gui/results/result_window.h"
#include "gui/ui/strings_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// Records what a result window tells the other windows.
struct RecordingHub : NotificationHub {
    // Notifications from both NotifyMain and NotifyChildren land here in order, so tests read the
    // newest one with back().
    std::vector<Notification> Sent;
    QStringList Status;
    void NotifyMain(const Notification& note) override { Sent.push_back(note); }
    void NotifyChildren(const Notification& note) override { Sent.push_back(note); }
    // A null text is stored as "<cleared>", so clearing a status panel shows up as its own entry
    // that viewsKeepInStep can find.
    void PostStatusText(const QString* text) override {
        Status.push_back(text ? *text : QString("<cleared>"));
    }
};

// The single term also serves as the only pattern; options is a SearchOption bitmask, and 0 gives
// a plain new search that replaces the window's hits.
SearchRec Request(const std::string& pattern, std::uint8_t options = 0) {
    SearchRec request;
    request.Terms = request.Patterns = {pattern};
    request.SearchOptions = options;
    return request;
}

/// A result window over a loaded pair of verse files.
struct Fixture {
    test::TestSession T;
    RecordingHub Hub;
    std::unique_ptr<ResultWindow> Window;

    // The tests expect a "word" search to give one hit per loaded verse. MaximumHits is raised so
    // the hit limit does not cap runs of up to 100 hits.
    explicit Fixture(int verses) {
        test::LoadVerses(T, verses);
        T.Session.CommonConfig.MaximumHits = 100000;
        Window = std::make_unique<ResultWindow>(T.Session, Hub, 0);
        // The unique_ptr owns the window, so closing must only hide it;
        // notificationsDropLinesOrCloseTheWindow relies on this when it checks isVisible after a
        // close.
        Window->setAttribute(Qt::WA_DeleteOnClose, false);
        // A real size and a shown window give the views item heights and viewports for the mouse
        // click in viewsKeepInStep.
        Window->resize(800, 600);
        Window->show();
    }
    Concordance& result() { return Window->Result(); }
    StringsView& view(int language) { return *Window->View(language); }
};

} // namespace

class ResultWindowTest : public QObject {
    Q_OBJECT

private slots:
    /// Highlighting of collocates comes on during the run exactly at the 100th hit; with 99
    /// hits only when the run ends.
    void collocatesSwitchOnAtTheHundredthHit() {
        // The run covers both sides of the threshold: 99 hits never reach it during the run, while
        // 100 hits reach it on the last hit.
        for (int hits : {99, 100}) {
            Fixture f(hits);
            std::vector<int> onAt;
            // The window's own handler is kept and called at the end, so the views still update
            // while the test watches each hit.
            auto shown = f.result().OnHitAdded;
            f.result().OnHitAdded = [&](bool switchedOn) {
                // Only the first hit with collocates on is recorded. For 100 hits this gives
                // {100}; for 99 it stays empty because collocates come on only after the run.
                if (f.result().Items(0).CollocatesOn && onAt.empty())
                    onAt.push_back(f.result().Count());
                // The switchedOn flag may be true only on the hit that brings the count to 100.
                QVERIFY(!switchedOn || f.result().Count() == 100);
                shown(switchedOn);
            };
            f.Window->RunSearch(Request("word"));
            QCOMPARE(onAt, hits == 100 ? std::vector<int>{100} : std::vector<int>{});
            QVERIFY(f.result().Items(0).CollocatesOn);
            QCOMPARE(f.view(0).Count(), hits);
            QCOMPARE(f.view(1).Count(), hits);
            QCOMPARE(f.Window->StatusText(0), QString("%1 matches").arg(hits));
        }
    }

    void captionAndStatusPanelsOfASearchAndAnAppendedOne() {
        Fixture f(3);
        // The first search sets a caption with the term in brackets. Panel 1 shows the language
        // and the sort order, and panel 2 shows the pattern.
        f.Window->RunSearch(Request("word"));
        QCOMPARE(f.Window->windowTitle(), QString("Parallel Concordance - [word]"));
        QCOMPARE(f.Window->StatusText(1), QString("English (United States) - Original text order"));
        QCOMPARE(f.Window->StatusText(2), QString(" Strings matching: word"));
        // Append adds the new hits to the window: 3 + 3 = 6 matches. The caption and the stored
        // first term join both terms with " / ".
        f.Window->RunSearch(Request("beginning", SearchOption::Append));
        QCOMPARE(f.Window->windowTitle(), QString("Parallel Concordance - [word / beginning]"));
        QCOMPARE(f.Window->StatusText(0), QString("6 matches"));
        QCOMPARE(f.Window->Request().Terms.front(), std::string("word / beginning"));
        // The searched language is centred on the key word; the segments are left-aligned.
        QCOMPARE(f.view(0).Alignment(), Alignment::Center);
        QCOMPARE(f.view(1).Alignment(), Alignment::Left);
        // Terms are bytes of the language's code page, here Windows-1252.
        f.Window->RunSearch(Request("caf\xe9"));
        QCOMPARE(f.Window->StatusText(2), QString::fromUtf8(" Strings matching: caf\u00e9"));
    }

    /// The current line and the selection of one view are those of every view; the main
    /// window's status names the language and the file of the current line.
    void viewsKeepInStep() {
        Fixture f(5);
        f.Window->RunSearch(Request("word"));
        // The window must be active before setFocus gives keyboard focus to view 1, and
        // FocusedLanguage follows that focus.
        f.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        f.view(1).setFocus();
        QCOMPARE(f.Window->FocusedLanguage(), 1);
        // Setting the current line in one view moves the other view's current line and selection
        // to match.
        f.view(1).SetItemIndex(3);
        QCOMPARE(f.view(0).ItemIndex(), 3);
        QVERIFY(f.view(0).Selected(3) && f.view(1).Selected(3));
        QVERIFY(!f.view(0).Selected(0));
        QTest::mouseClick(f.view(0).viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          QPoint(20, f.view(0).ItemHeight() / 2));
        QCOMPARE(f.view(1).ItemIndex(), 0);
        QCOMPARE(f.view(1).SelectedItems(), (std::vector<int>{0, 1, 2, 3}));
        // The expected status is the language name followed by the file name of the current line's
        // entry.
        const std::string file = f.T.Session.Language(0).Files[0].Entry.Name;
        QCOMPARE(f.Hub.Status.back(), QString::fromStdString("English (United States) - " + file));
        // The click moved the focus: leaving view 2 cleared the status first.
        QCOMPARE(f.Window->FocusedLanguage(), 0);
        QVERIFY(f.Hub.Status.contains(QString("<cleared>")));
    }

    /// Deleting lines keeps the original order of the others without gaps; deleting the only
    /// line leaves no current line.
    void deletingLinesRenumbersTheOriginalOrder() {
        Fixture f(10);
        f.Window->RunSearch(Request("word"));
        f.Window->FocusLanguage(0);
        f.view(0).ClearSelection();
        for (int line : {2, 5, 9})
            f.view(0).SetSelected(line, true);
        f.Window->Actions().DeleteItems->trigger();
        QCOMPARE(f.result().Count(), 7);
        for (int language : {0, 1}) {
            QCOMPARE(f.view(language).Count(), 7);
            QCOMPARE(f.view(language).SelCount(), 0);
            for (int i = 0; i < 7; ++i)
                QCOMPARE(f.result().Items(language).Item(i).OrderNo, i);
        }
        for (int i = 1; i < 7; ++i)
            QVERIFY(f.result().Items(0).Item(i).HitStart >
                    f.result().Items(0).Item(i - 1).HitStart);
        QCOMPARE(f.Window->StatusText(0), QString("7 matches"));

        // A result with a single line checks the empty case: after deletion both views have no
        // current line (-1), and panel 1 becomes empty.
        Fixture one(1);
        one.Window->RunSearch(Request("word"));
        QCOMPARE(one.view(0).ItemIndex(), 0);
        one.Window->DeleteSelected();
        QCOMPARE(one.view(0).ItemIndex(), -1);
        QCOMPARE(one.view(1).ItemIndex(), -1);
        QCOMPARE(one.Window->StatusText(0), QString("No matches"));
        QCOMPARE(one.Window->StatusText(1), QString());
    }

    /// A menu sort orders every view by the focused language; "&KWIC Sort" then shows words in
    /// context; "&Original Order" restores the text order.
    void sortMenuSortsEveryViewInStep() {
        // Twelve verses give verse numbers 10 to 12, which sort as text before 2.
        Fixture f(12);
        f.Window->RunSearch(Request("word"));
        f.Window->FocusLanguage(0);
        const auto& sorts = f.Window->Actions().SortItems;
        // find returns nullptr for an unknown caption, so the QVERIFY below fails on a missing
        // action.
        auto find = [&](const QString& caption) {
            auto found = std::find_if(sorts.begin(), sorts.end(),
                                      [&](QAction* a) { return a->text() == caption; });
            return found == sorts.end() ? nullptr : *found;
        };
        QAction* rightLeft = find("&1st Right, 1st Left");
        QVERIFY(rightLeft && rightLeft->isEnabled());
        QCOMPARE(rightLeft->shortcut(), QKeySequence("Ctrl+F1"));
        // The sort menu is expected to hold 29 actions.
        QCOMPARE(sorts.size(), std::size_t(29));
        rightLeft->trigger();
        // The first word on the right is the verse number: 1, 10, 11, 12, 2, ...
        const ConcordItems& english = f.result().Items(0);
        QCOMPARE(english.Item(1).OrderNo, 9);
        QCOMPARE(english.Item(4).OrderNo, 1);
        // The Spanish items follow the English order: each line's segment start equals that of the
        // item aligned with the English line at the same position.
        for (int i = 0; i < f.result().Count(); ++i)
            QCOMPARE(f.result().Items(1).Item(i).SegStart,
                     f.result().Items(1).MakeAlignedItem(english.Item(i), 0)->SegStart);
        QCOMPARE(f.Window->StatusText(1), QString("English (United States) - 1st right, 1st left"));

        // Starting from Segments shows that the KWIC sort switches the searched language's context
        // to Words.
        f.result().Items(0).ContextType = ContextKind::Segments;
        f.Window->Actions().KwicSort->trigger();
        QCOMPARE(f.result().Items(0).ContextType, ContextKind::Words);
        QCOMPARE(f.Window->StatusText(1),
                 QString("English (United States) - Search word, 1st right"));
        // Original Order brings OrderNo back to 0..n-1 in line order.
        find("&Original Order")->trigger();
        for (int i = 0; i < f.result().Count(); ++i)
            QCOMPARE(english.Item(i).OrderNo, i);
    }

    void copiesTheSelectedLinesWithTheKeyWordMarked() {
        Fixture f(3);
        f.Window->RunSearch(Request("word"));
        // A Segments context copies whole verses, with the key word wrapped in [[ ]] and each line
        // ended by CRLF.
        f.result().Items(0).ContextType = ContextKind::Segments;
        f.view(0).SetSelected(2, true);
        f.Window->CopyToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("In the beginning was the [[word]] 1.\r\nIn the beginning was the "
                         "[[word]] 3.\r\n"));
        f.Window->FocusLanguage(1);
        f.view(1).ClearSelection();
        f.view(1).SetSelected(1, true);
        f.Window->CopyToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("En el principio era el verbo 2.\r\n"));
    }

    void lettersAndLineNumbersFillTheLabelColumn() {
        Fixture f(12);
        f.Window->RunSearch(Request("word"));
        QVERIFY(!f.view(0).LabelsShown());
        f.Window->FocusLanguage(0);
        f.view(0).ClearSelection();
        f.view(0).SetSelected(1, true);
        f.Window->AssignLetter('b');
        QVERIFY(f.view(0).LabelsShown() && !f.view(1).LabelsShown());
        QCOMPARE(f.view(0).LabelWidth(), 5 * f.view(0).AverageCharWidth());
        QCOMPARE(f.view(0).Screen()[1].Label.Text, std::string("b "));
        QCOMPARE(f.view(0).Screen()[0].Label.Text, std::string());
        // Line numbers count from 1 and turn labels on in both views: "2 b " next to the letter,
        // and "2   " where the letter slot is filled with blanks.
        f.Window->Actions().ShowLineNumbers->trigger();
        QVERIFY(f.view(1).LabelsShown());
        QCOMPARE(f.view(0).Screen()[1].Label.Text, std::string("2 b "));
        QCOMPARE(f.view(1).Screen()[1].Label.Text, std::string("2   "));
        f.view(0).SetItemIndex(1);
        // Emitting aboutToShow makes the menu check the current line's letter; 'b' is Letters[1].
        f.Window->PopupMenu()->aboutToShow();
        QVERIFY(f.Window->Actions().Letters[1]->isChecked());
        // After the letters are removed and line numbers are toggled off again, no label column
        // remains.
        f.Window->RemoveAllLetters();
        f.Window->Actions().ShowLineNumbers->trigger();
        QVERIFY(!f.view(0).LabelsShown());
    }

    /// The menus follow the focused language; suppressing all three classes is refused.
    void menusFollowTheFocusedLanguage() {
        Fixture f(3);
        f.Window->RunSearch(Request("word"));
        const ResultActions& a = f.Window->Actions();
        // With the searched language focused, context and sort commands are enabled, hot-word font
        // and search query are not, and KwicSort reads "KWIC/Highlight".
        f.Window->FocusLanguage(0);
        QVERIFY(a.ContextType->isEnabled() && f.Window->SortMenu()->menuAction()->isEnabled());
        QVERIFY(!a.ChangeHotWordsFont->isEnabled() && !a.SearchQuery->isVisible());
        QCOMPARE(a.KwicSort->text(), QString("&KWIC/Highlight"));
        QVERIFY(a.HighlightCollocates->isChecked());
        // With the other language focused, these states are reversed. The sort menu stays visible
        // but is disabled, and the hot-word clearing and distribution commands start disabled.
        f.Window->FocusLanguage(1);
        QVERIFY(!a.ContextType->isEnabled() && !f.Window->SortMenu()->menuAction()->isEnabled());
        QVERIFY(f.Window->SortMenu()->menuAction()->isVisible());
        QVERIFY(a.ChangeHotWordsFont->isEnabled() && a.SearchQuery->isVisible());
        QCOMPARE(a.KwicSort->text(), QString("&KWIC"));
        QVERIFY(a.HotWords->isEnabled() && !a.HotWords->isChecked());
        QVERIFY(!a.ClearHotWords->isEnabled() && !a.Distribution->isEnabled());

        // Word wrap applies only to the focused view 1.
        a.WordWrap->trigger();
        QVERIFY(f.view(1).WordWrap() && !f.view(0).WordWrap());
        // Once normal and special tags are suppressed, suppressing words too would hide all three
        // classes, so that action is refused and stays unchecked.
        a.SuppressNormalTags->trigger();
        a.SuppressSpecialTags->trigger();
        a.SuppressWords->trigger();
        QVERIFY(!a.SuppressWords->isChecked() && !f.result().Items(0).SuppressWords);
        QVERIFY(f.result().Items(0).SuppressSpecialTags && f.result().Items(1).SuppressNormalTags);
        // Concealing hits replaces the key word in language 0's lines with dashes, giving "the
        // ----".
        a.ConcealHits->trigger();
        QVERIFY(f.result().Lines(0).Get(0).find("the ----") != std::string::npos);
    }

    void oneLanguageHasOneView() {
        test::TestSession t;
        RecordingHub hub;
        // A session with one language gets a single view that fills most of the window height
        // (over 200 of 300).
        ResultWindow window(t.Session, hub, 0);
        window.resize(400, 300);
        window.show();
        QCOMPARE(window.findChildren<StringsView*>().size(), 1);
        QVERIFY(window.View(0)->height() > 200);
        QCOMPARE(window.StatusText(0), QString("No matches"));
    }

    void notificationsDropLinesOrCloseTheWindow() {
        Fixture f(3);
        f.Window->RunSearch(Request("word"));
        // Removing this file drops every hit, and the window then reports HitsChanged with its own
        // id and no value.
        f.Window->Notify(FileRemoved{1, 0});
        QCOMPARE(f.result().Count(), 0);
        QCOMPARE(f.view(0).Count(), 0);
        QVERIFY(f.Hub.Sent.back() == Notification(HitsChanged{f.Window->Id(), std::nullopt}));
        // Each of these notifications closes the window. A fresh fixture is used for each one, and
        // every window gets an id of its own.
        for (const Notification& closing :
             {Notification(AlignmentDropped{}), Notification(AlignmentDropped{1}),
              Notification(SpansDropped{1})}) {
            Fixture g(3);
            g.Window->Notify(closing);
            QVERIFY(!g.Window->isVisible());
            QVERIFY(g.Hub.Sent.back() == Notification(ResultWindowClosing{g.Window->Id()}));
            QVERIFY(g.Window->Id() != f.Window->Id());
        }
    }

    /// Which change of a frequency setting drops the language's collocates, re-ranks them or
    /// leaves them alone.
    void frequencySettingChangesActOnCollocates() {
        struct Case {
            FreqSetting Setting;
            bool WantedAfter;
        };
        // Frequency limits, maximum lines and highlighted collocates keep the collocates wanted; a
        // change of span, or of case or counting of all words, drops them.
        for (auto [setting, wantedAfter] :
             {Case{FreqSetting::FrequencyLimits, true}, Case{FreqSetting::MaximumLines, true},
              Case{FreqSetting::CollocateSpan, false},
              Case{FreqSetting::HighlightedCollocates, true},
              Case{FreqSetting::CaseOrCountAllWords, false}}) {
            Fixture f(3);
            f.Window->RunSearch(Request("word"));
            QVERIFY(f.result().Items(0).CollocatesOn);
            f.Window->Notify(FreqSettingChanged{0, setting});
            QCOMPARE(f.result().CollocatesWanted[0], wantedAfter);
            QCOMPARE(f.result().Items(0).CollocatesOn, wantedAfter);
            f.Window->Notify(FreqSettingChanged{1, setting}); // another language's: no change
            QCOMPARE(f.result().Items(0).CollocatesOn, wantedAfter);
        }
    }

    /// The main window runs a search request into a new result window; an appending request
    /// adds to it, a failing one leaves no window behind.
    void mainWindowSearchOpensAResultWindow() {
        test::TestSession t;
        MainWindow w(t.Session);
        test::LoadVerses(t, 4);
        w.show();
        const QString title = w.windowTitle();
        // The first search opens one result window with 4 hits; the main window's own title stays
        // unchanged.
        w.RunSearchRequest(Request("word"));
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        ResultWindow* window = w.ActiveResultWindow();
        QVERIFY(window);
        QCOMPARE(window->Result().Count(), 4);
        QCOMPARE(window->windowTitle(), QString("Parallel Concordance - [word]"));
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(w.Facts().ResultsActive);

        // An appending request for the same language adds to the active window: 4 + 4 = 8 hits,
        // still in one subwindow.
        w.RunSearchRequest(Request("beginning", SearchOption::Append));
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        QCOMPARE(window->Result().Count(), 8);
        SearchRec spanish = Request("principio", SearchOption::Append);
        spanish.LanguageIndex = 1; // another searched language: a window of its own
        w.RunSearchRequest(spanish);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 2);
        QCOMPARE(w.ActiveResultWindow()->Result().Count(), 4);

        SearchRec broken = Request("(");
        broken.Syntax = SearchSyntax::Regex;
        // The broken regex brings up a modal message. A zero-delay timer closes it once the event
        // loop runs inside that modal call, so the search returns and no new window is left.
        QTimer::singleShot(0, [] {
            if (QWidget* message = QApplication::activeModalWidget())
                message->close();
        });
        w.RunSearchRequest(broken);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 2);
        QCOMPARE(w.windowTitle(), title);

        w.NotifyChildren(AlignmentDropped{}); // every result window closes and goes
        // Closed subwindows are deleted later, so deferred deletes must be flushed before the list
        // shrinks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 0);
    }

    /// The main window turns a removed language into removed files for the result windows,
    /// and passes an exchange of files on, which closes a window with hits in them.
    void mainWindowForwardsFileChangesToTheResultWindows() {
        test::TestSession t;
        MainWindow w(t.Session);
        test::LoadVerses(t, 4);
        w.show();
        w.RunSearchRequest(Request("word"));
        ResultWindow* emptied = w.ActiveResultWindow();
        // Removing language 1 becomes removed files for the result window, which empties it but
        // keeps it open.
        w.NotifyMain(LanguageRemoving{1});
        QCOMPARE(emptied->Result().Count(), 0);

        w.RunSearchRequest(Request("word"));
        QCOMPARE(w.ChildArea()->subWindowList().size(), 2);
        // Exchanging files closes the window that still has hits, so only the emptied window
        // remains once deletes are flushed.
        w.NotifyMain(FilesExchanged{0, 1, 0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        QCOMPARE(w.ChildArea()->subWindowList().front()->widget(), emptied);
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(ResultWindowTest)
#include "ResultWindowTest.moc"
