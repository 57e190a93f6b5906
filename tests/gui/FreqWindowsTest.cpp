/*
 * Drives the frequency word-list and collocation windows over small scripted corpora, either
 * through a MainWindow or through a quiet hub, and checks their grids, titles, clipboard text,
 * saved files, fonts and progress reports. Each slot builds its own TestSession, so settings
 * changed in one slot never reach another. Lists are opened through the language submenus, which
 * scan the corpus before the first fill. Collocation tables come from a ResultWindow search whose
 * hits are counted with CountCollocates. Closing is checked by holding windows in QPointer and
 * flushing deferred deletes, because the windows remove themselves with a posted delete rather
 * than at once.
 */
#include "../core/test_corpus.h"
#include "../core/verse_corpus.h"
#include "gui/app/main_window.h"
#include "gui/freq/collocation_window.h"
#include "gui/freq/word_list_window.h"
#include "gui/results/result_window.h"
#include "gui_helpers.h"
#include "scan/corpus_freq.h"
#include "session/session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

using namespace tavrinel;
using namespace tavrinel::gui;

class FreqWindowsTest : public QObject {
    Q_OBJECT

    /// Chooses language item `language` (-1: "All") of the frequency or alphabetical submenu.
    static void Choose(MainWindow& w, bool alphabetical, int language) {
        // Index 2 of LanguageSubmenus is the frequency submenu and index 3 the alphabetical one.
        // Every non-separator item whose data equals `language` is triggered.
        for (QAction* item : w.LanguageSubmenus()[alphabetical ? 3 : 2]->actions())
            if (!item->isSeparator() && item->data().toInt() == language)
                item->trigger();
    }

    /// The rows of `grid` as its texts joined by "|".
    static QStringList Rows(const QTableWidget* grid) {
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << cells.join("|");
        }
        return rows;
    }

    // Reads the count, percentage and word columns; all three cells of row `r` must hold items.
    static QStringList Row(const QTableWidget* grid, int r) {
        return {grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text()};
    }

    /// A corpus of an English and a French file with these texts.
    static void EnglishAndFrench(test::TestSession& t, const std::string& english,
                                 const std::string& french) {
        // The session's second language is added before index 1 is named, and each language then
        // gets one file.
        t.Session.AddLanguage();
        t.Session.Language(0).SetLanguage(0x0409, "English");
        t.Session.Language(1).SetLanguage(0x040C, "French");
        t.AddFile(0, "en.txt", english);
        t.AddFile(1, "fr.txt", french);
    }

    /// Chooses "Change &Font..." of `window`'s "&Display" menu and answers the font dialog with
    /// its font at `points` points.
    static void ChangeFontTo(QWidget* window, int points) {
        // The answer is queued before the trigger because the font dialog runs modally inside
        // trigger(). The zero-delay timer then fires from that dialog's event loop, sets the point
        // size and accepts.
        QTimer::singleShot(0, [points] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QFont font = dialog->currentFont();
            font.setPointSize(points);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        // The window must own exactly one menu, "&Display", holding only the font action, or the
        // comparisons end the test before anything is triggered.
        const QList<QMenu*> menus = window->findChildren<QMenu*>();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->title(), QString("&Display"));
        QCOMPARE(menus[0]->actions().size(), 1);
        QCOMPARE(menus[0]->actions()[0]->text(), QString("Change &Font..."));
        menus[0]->actions()[0]->trigger();
    }

    /// The size of `language`'s stored frequency font.
    static int FrequencyPoints(test::TestSession& t, int language) {
        // Reads the size stored in the session's font slot rather than a grid's font, so a change
        // is seen as kept and not only as shown.
        return t.Session.Language(language).Fonts[Index(FontSlot::Frequency)].Size;
    }

    /// The result window's collocation table of its search term, counted with span 1 and every
    /// row shown; the verses' numbers give it one row per verse.
    static CollocTable VerseTable(test::TestSession& t, ResultWindow& result) {
        // Hits are allowed up to 100000 so no verse is cut off. Span 1 gives the 1L and 1R
        // positions, a minimum frequency of 1 keeps words seen once, and MaximumLines 0 leaves the
        // row count unbounded.
        t.Session.CommonConfig.MaximumHits = 100000;
        FreqSettings& settings = t.Session.FreqSettings[0];
        settings.CollocateSpan = 1;
        settings.MinimumFrequency = 1;
        settings.MaximumLines = 0;
        SearchRec request;
        request.Terms = request.Patterns = {"word"};
        result.RunSearch(request);
        ConcordItems& items = result.Result().Items(0);
        // A failed count yields an empty table rather than a partial one.
        if (!CountCollocates(items, t.Ui))
            return {};
        return MakeCollocTable(items);
    }

private slots:
    void listsOpenAfterScanningOnceAndCloseWithTheirData() {
        test::TestSession t;
        MainWindow w(t.Session);
        // The English text has nine words, with "the" three times across cases and six other words
        // once each. That gives seven rows, with "the" at 3/9 = 33.3333% and each other word at
        // 1/9 = 11.1111%, as "cat" shows in the alphabetical list below.
        EnglishAndFrench(t, "The cat sat. The dog ran. the end now\n",
                         "Le chat. Le chien court vite.\n");
        // Only English's minimum drops to 1; French keeps its own setting.
        t.Session.FreqSettings[0].MinimumFrequency = 1;
        w.RebuildLanguageSubmenus();

        Choose(w, false, 0); // the corpus is scanned first
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        auto* list = qobject_cast<WordListWindow*>(w.ChildArea()->subWindowList()[0]->widget());
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("Corpus Frequency List - English"));
        QTableWidget* grid = list->Grid(0);
        QCOMPARE(grid->rowCount(), 7);
        QCOMPARE(Row(grid, 0), QStringList({"3", "33.3333%", "the"}));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Pct"));

        Choose(w, false, 0); // raised, not opened twice
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        Choose(w, true, -1); // French keeps its default minimum of 3: no rows
        QCOMPARE(w.ChildArea()->subWindowList().size(), 2);
        auto* all = qobject_cast<WordListWindow*>(w.ChildArea()->subWindowList()[1]->widget());
        QCOMPARE(all->windowTitle(), QString("Alphabetical Word List - All"));
        QCOMPARE(Row(all->Grid(0), 0), QStringList({"1", "11.1111%", "cat"}));
        QCOMPARE(all->Grid(1)->rowCount(), 0);

        t.Session.FreqSettings[1].MinimumFrequency = 1; // French refills, English stays
        w.NotifyChildren(FreqSettingChanged{1, FreqSetting::FrequencyLimits});
        QCOMPARE(all->Grid(1)->rowCount(), 5); // le, chat, chien, court, vite
        QCOMPARE(list->Grid(0)->rowCount(), 7);

        w.NotifyChildren(FreqListChanged{1, true}); // French: only the all-languages list
        // The zero wait lets the pending close run before the windows are counted; the
        // English-only list stays because it holds no French grid.
        QTest::qWait(0);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
    }

    void wordListsAreCopiedAndSavedWhole() {
        test::TestSession t;
        t.Session.Language(0).SetLanguage(0x0409, "English");
        t.Session.Language(0).FreqList = NewFreqList(t.Session, 0);
        // The percentages are given rather than computed, and the clipboard shows them with four
        // decimals.
        WordListRecords rows = {{2, 50.0, "cat"}, {1, 25.0, "dog"}, {1, 25.0, "sat"}};
        test::QuietHub hub;
        WordListWindow list(t.Session, hub, 0, false, {rows});
        QVERIFY(list.Fill());
        // Selects rows 0 and 1 across columns 0 to 2 (top, left, bottom, right), so only "cat" and
        // "dog" are copied, tab-separated and ending each line with CRLF.
        list.Grid(0)->setRangeSelected({0, 0, 1, 2}, true);
        list.Copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("2\t50.0000%\tcat\r\n1\t25.0000%\tdog\r\n"));

        // The file already holds other text, so the save is seen to overwrite it.
        const std::string path = t.Folder.Put("words.txt", "old\n");
        // LineLimit 2 stops after two words, and the saved lines keep the count and the word but
        // drop the percentage.
        list.SaveTo(path, {{.Language = 0, .LineLimit = 2}, false});
        // Read in binary so the CRLF line ends reach the comparison unchanged.
        std::ifstream in(path, std::ios::binary);
        std::stringstream saved;
        saved << in.rdbuf();
        QCOMPARE(saved.str(), std::string("Corpus Frequency List (0 words)\r\n\r\n2\tcat\r\n"
                                          "1\tdog\r\n"));
        // After the save nothing is left running.
        QVERIFY(!list.Busy());
    }

    void advancedCollocationClosesWhenItsHitsChange() {
        test::TestSession t;
        t.Session.Language(0).SetLanguage(0x0409, "English");
        const ResultWindowId result{7};
        // The cluster lists are bound to result window 7, and their title is taken as given.
        ClusterLists clusters{result, "Advanced Collocation - All - Span 2", {"English"}, {3}, 0};
        test::QuietHub hub;
        QPointer<WordListWindow> list = new WordListWindow(
            t.Session, hub, 0, clusters,
            std::vector<WordListRecords>{WordListRecords{{3, 100.0, "the cat"}}});
        QVERIFY(list->Fill());
        QCOMPARE(list->windowTitle(), QString("Advanced Collocation - All - Span 2"));
        QCOMPARE(list->Grid(0)->item(0, 2)->text(), QString("the cat"));
        list->Notify(FreqSettingChanged{0, FreqSetting::FrequencyLimits}); // never filtered
        // A hits change in another result window leaves the list open.
        list->Notify(HitsChanged{ResultWindowId{8}, std::nullopt});
        QVERIFY(list);
        list->Notify(HitsChanged{result, std::nullopt});
        // Its own window's hits change closes it; flushing deferred deletes lets the QPointer
        // become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!list);
    }

    void collocationTableOfAResult() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        // The verses are loaded after the main window exists, so its settings do not replace their
        // languages.
        test::LoadVerses(t, 40);
        t.Session.CommonConfig.MaximumHits = 100000;
        t.Session.FreqSettings[0].CollocateSpan = 1;
        ResultWindow result(t.Session, w, 0);
        SearchRec request;
        request.Terms = request.Patterns = {"word"};
        result.RunSearch(request);
        QVERIFY(result.Result().Count() > 0);
        ConcordItems& items = result.Result().Items(0);
        QVERIFY(CountCollocates(items, t.Ui));
        CollocTable table = MakeCollocTable(items);
        QVERIFY(!table.Rows.empty());

        // Allocated on the heap and watched by a QPointer, because a closing result window deletes
        // it.
        QPointer<CollocationWindow> window = new CollocationWindow(t.Session, w, result, 0);
        QVERIFY(window->Fill({table}));
        QCOMPARE(window->windowTitle(),
                 QString("Frequency Statistics - English (United States) - [word]"));
        QTableWidget* grid = window->Table(0);
        // With span 1, each row holds two positions, each made of a count and a word, giving four
        // columns: 1L's word is at column 1 and 1R's at column 3.
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("1L"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QString("1R"));
        QStringList expected;
        // An empty word leaves its count cell blank as well.
        for (const auto& row : table.Rows) {
            QStringList cells;
            for (const CollocCell& cell : row)
                cells << (cell.Word.empty() ? QString() : QString::number(cell.Count))
                      << QString::fromStdString(cell.Word);
            expected << cells.join("|");
        }
        QCOMPARE(Rows(grid), expected);
        grid->selectRow(0); // one row selected: every row is copied
        window->Copy();
        // One CRLF per table row shows that the whole table was copied.
        QCOMPARE(QApplication::clipboard()->text().count("\r\n"),
                 static_cast<qsizetype>(table.Rows.size()));

        t.Session.FreqSettings[0].MaximumLines = 1; // two rows at most
        // A MaximumLines change for language 1 leaves this language-0 window at its full row
        // count.
        window->Notify(FreqSettingChanged{1, FreqSetting::MaximumLines});
        QCOMPARE(grid->rowCount(), static_cast<int>(table.Rows.size()));
        window->Notify(FreqSettingChanged{0, FreqSetting::MaximumLines});
        QCOMPARE(grid->rowCount(), std::min(2, static_cast<int>(table.Rows.size())));
        t.Session.FreqSettings[0].CollocateSpan = 2; // counted again for four positions
        window->Notify(FreqSettingChanged{0, FreqSetting::CollocateSpan});
        // Span 2 gives four positions, starting with 2L, at two columns each, for eight columns in
        // all.
        QCOMPARE(grid->columnCount(), 8);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("2L"));

        // An id one past this window's own stands for another result window.
        const ResultWindowId other{static_cast<std::uint32_t>(result.Id()) + 1};
        window->Notify(ResultWindowClosing{other}); // another result window's
        QVERIFY(window);
        window->Notify(ResultWindowClosing{result.Id()});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void displayMenuChangesTheFocusedLanguagesFrequencyFont() {
        test::TestSession t;
        MainWindow w(t.Session);
        // Three verses give two languages, and grids 0 and 1 both start at 9 points.
        test::LoadVerses(t, 3);
        t.Session.Language(0).Fonts[Index(FontSlot::Frequency)].Size = 9;
        t.Session.Language(1).Fonts[Index(FontSlot::Frequency)].Size = 9;
        w.RebuildLanguageSubmenus();
        Choose(w, false, -1);
        auto* list = qobject_cast<WordListWindow*>(w.ChildArea()->subWindowList()[0]->widget());
        QVERIFY(list);
        // The focused grid decides which language's font the Display menu changes.
        list->Grid(1)->setFocus();
        ChangeFontTo(list, 22); // the focused grid's language: Spanish
        QCOMPARE(FrequencyPoints(t, 1), 22);
        QCOMPARE(list->Grid(1)->font().pointSize(), 22);
        QCOMPARE(FrequencyPoints(t, 0), 9);
        QCOMPARE(list->Grid(0)->font().pointSize(), 9);

        ResultWindow result(t.Session, w, 0);
        const CollocTable table = VerseTable(t, result);
        // Created with new because the MDI area takes ownership once the window is added.
        auto* window = new CollocationWindow(t.Session, w, result, 0);
        w.ChildArea()->addSubWindow(window); // reached by the main window's notifications
        QVERIFY(window->Fill({table}));
        ChangeFontTo(window, 14); // a window of one language: English
        QCOMPARE(FrequencyPoints(t, 0), 14);
        QCOMPARE(window->Table(0)->font().pointSize(), 14);
        QCOMPARE(list->Grid(0)->font().pointSize(), 14); // every window follows
        QCOMPARE(list->Grid(1)->font().pointSize(), 22);
    }

    void longCollocationListsFillAndClearUnderProgress() {
        test::TestSession t;
        MainWindow w(t.Session);
        test::LoadVerses(t, 300);
        ResultWindow result(t.Session, w, 0);
        const CollocTable table = VerseTable(t, result);
        QCOMPARE(table.Rows.size(), std::size_t{300}); // 1R: each verse's number once
        // The log is cleared so that the fill's progress window is its only entry.
        t.Ui.ProgressLog.clear();

        QPointer<CollocationWindow> window = new CollocationWindow(t.Session, w, result, 0);
        QVERIFY(window->Fill({table}));
        QCOMPARE(window->Table(0)->rowCount(), 300);
        QCOMPARE(window->windowTitle(),
                 QString("Frequency Statistics - English (United States) - [word]"));
        QCOMPARE(t.Ui.ProgressLog.size(), std::size_t{1});
        const ScriptedUi::ProgressWindow filling = t.Ui.ProgressLog.back();
        QCOMPARE(filling.Title, std::string("Frequency Statistics - English (United States) - "
                                            "[word]"));
        QCOMPARE(filling.Text, std::string("Filling list..."));
        // Maximum is the row count, and a single position report of 256 was logged for the 300
        // rows.
        QCOMPARE(filling.Maximum, 300);
        QCOMPARE(filling.Positions, std::vector<int>{256});
        QVERIFY(filling.Shown && filling.Closed);

        window->close(); // emptied under "Clearing list..."
        QCOMPARE(t.Ui.ProgressLog.back().Text, std::string("Clearing list..."));
        QCOMPARE(t.Ui.ProgressLog.back().Positions, std::vector<int>{256});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);

        t.Ui.CancelAfterSteps = 0; // stopped at the first move: no half list, no window
        // Language -1 with two tables builds the all-languages window, whose title adds "All".
        QPointer<CollocationWindow> stopped = new CollocationWindow(t.Session, w, result, -1);
        // Fill returns false on the cancel, and the window deletes itself, as the QPointer shows
        // after the flush.
        QVERIFY(!stopped->Fill({table, table}));
        QCOMPARE(t.Ui.ProgressLog.back().Title,
                 std::string("Frequency Statistics - All - English (United States) - [word]"));
        QCOMPARE(stopped->Table(0)->rowCount(), 0);
        QCOMPARE(t.Ui.ProgressLog.back().Closed, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!stopped);
    }

    void longWordListsFillUnderProgressAndACancelOpensNothing() {
        test::TestSession t;
        MainWindow w(t.Session);
        // Builds 300 distinct French words, w0 to w299, each once; with minimum 1 and no line
        // limit the French grid gets 300 rows.
        std::string words;
        for (int i = 0; i < 300; ++i)
            words += "w" + std::to_string(i) + " ";
        EnglishAndFrench(t, "the cat\n", words + "\n");
        for (FreqSettings& settings : t.Session.FreqSettings) {
            settings.MinimumFrequency = 1;
            settings.MaximumLines = 0;
        }
        w.RebuildLanguageSubmenus();

        Choose(w, true, -1); // scanned, then filled
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        auto* list = qobject_cast<WordListWindow*>(w.ChildArea()->subWindowList()[0]->widget());
        QCOMPARE(list->windowTitle(), QString("Alphabetical Word List - All"));
        QCOMPARE(list->Grid(1)->rowCount(), 300);
        // The last logged progress is the French grid's fill, and its title ends with the
        // language.
        const ScriptedUi::ProgressWindow filling = t.Ui.ProgressLog.back();
        QCOMPARE(filling.Title, std::string("Alphabetical Word List - All - French"));
        QCOMPARE(filling.Text, std::string("Filling list..."));
        QCOMPARE(filling.Maximum, 300);
        QCOMPARE(filling.Positions, std::vector<int>{256});
        // The windows are closed and their deletes run, so the cancelled run starts from an empty
        // area.
        w.ChildArea()->closeAllSubWindows();
        QTest::qWait(0);

        t.Ui.CancelAfterSteps = 0; // stopped at the first move: no window
        Choose(w, true, -1);
        QTest::qWait(0);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 0);
        QVERIFY(t.Ui.ProgressLog.back().Closed);
    }
};

QTEST_MAIN(FreqWindowsTest)
#include "FreqWindowsTest.moc"
