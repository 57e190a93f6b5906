/*
 * Drives the main window's language submenus to open frequency and alphabetical word lists over a
 * two-language test corpus. Choosing a language a second time raises its open list instead of
 * opening another. The rows and percentages come from counts over the scanned corpus. A
 * FreqListChanged notification closes the lists that show the changed language.
 */
#include "../core/test_corpus.h"
#include "gui/app/main_window.h"
#include "gui/freq/word_list_window.h"
#include "session/session.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

class WordListWindowTest : public QObject {
    Q_OBJECT

    /// Chooses language item `language` (-1: "All") of the frequency or alphabetical submenu.
    static void Choose(MainWindow& w, bool alphabetical, int language) {
        // Submenu 2 holds the frequency items and submenu 3 the alphabetical ones. Each item
        // carries its language number in data(), with -1 for "All"; separators are skipped so only
        // real items are compared.
        for (QAction* item : w.LanguageSubmenus()[alphabetical ? 3 : 2]->actions())
            if (!item->isSeparator() && item->data().toInt() == language)
                item->trigger();
    }

    static QStringList Row(const QTableWidget* grid, int r) {
        return {grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text()};
    }

private slots:
    void listsOpenAfterScanningOnceAndCloseWithTheirData() {
        test::TestSession t;
        MainWindow w(t.Session);
        t.Session.AddLanguage();
        t.Session.Language(0).SetLanguage(0x0409, "English");
        t.Session.Language(1).SetLanguage(0x040C, "French");
        t.AddFile(0, "en.txt", "The cat sat. The dog ran. the end now\n");
        t.AddFile(1, "fr.txt", "Le chat. Le chien court vite.\n");
        // Lowering the English minimum to 1 lets words seen once appear. French is left at its
        // default minimum.
        t.Session.FreqSettings[0].MinimumFrequency = 1;
        w.RebuildLanguageSubmenus();

        Choose(w, false, 0); // the corpus is scanned first
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        auto* list = qobject_cast<WordListWindow*>(w.ChildArea()->subWindowList()[0]->widget());
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("Corpus Frequency List - English"));
        QTableWidget* grid = list->Grid(0);
        // The English line has 9 words but only 7 distinct ones: the, cat, sat, dog, ran, end,
        // now.
        QCOMPARE(grid->rowCount(), 7);
        // "The", "The" and "the" are counted as one word: 3 of 9 words, and 3/9 gives 33.3333%.
        QCOMPARE(Row(grid, 0), QStringList({"3", "33.3333%", "the"}));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Pct"));

        Choose(w, false, 0); // raised, not opened twice
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        Choose(w, true, -1); // French keeps its default minimum of 3: no rows
        QCOMPARE(w.ChildArea()->subWindowList().size(), 2);
        auto* all = qobject_cast<WordListWindow*>(w.ChildArea()->subWindowList()[1]->widget());
        QCOMPARE(all->windowTitle(), QString("Alphabetical Word List - All"));
        // "cat" sorts first and occurs once: 1/9 gives 11.1111%.
        QCOMPARE(Row(all->Grid(0), 0), QStringList({"1", "11.1111%", "cat"}));
        // Grid 1 is the French grid; none of its words reach the minimum of 3.
        QCOMPARE(all->Grid(1)->rowCount(), 0);

        // Only the all-languages list shows French, so only that list closes. qWait(0) lets
        // pending events run before the windows are counted.
        w.NotifyChildren(FreqListChanged{1, true}); // French: only the all-languages list
        QTest::qWait(0);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
    }
};

QTEST_MAIN(WordListWindowTest)
#include "WordListWindowTest.moc"
