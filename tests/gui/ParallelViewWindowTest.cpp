/*
 * Tests of the parallel view window, which shows one file of each language side by side: opening
 * it from the file selection dialog, equal column widths, synchronised scrolling, word wrap and
 * suppression across columns, and how open views follow file exchanges and removals. TwoPairs
 * loads two English and French file pairs, and ParallelViews lists the main window's parallel
 * views oldest first. WaitCounted waits until each column has counted its lines, so line counts
 * are only checked after that.
 */
#include "../core/test_corpus.h"
#include "gui/app/main_window.h"
#include "gui/corpus/file_lines_view.h"
#include "gui/corpus/parallel_view_window.h"
#include "gui/corpus/select_files_dialog.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

constexpr LanguageId kFrench = 0x040C;

/// The parallel views of the main window, oldest first.
QList<ParallelViewWindow*> ParallelViews(const MainWindow& w) {
    QList<ParallelViewWindow*> found;
    // Creation order keeps index 0 on the first view opened, whatever window has focus.
    for (QMdiSubWindow* frame : w.ChildArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* view = qobject_cast<ParallelViewWindow*>(frame->widget()))
            found << view;
    return found;
}

std::string Lines(const std::string& word, int count) {
    // Lines("ligne", 2) gives "ligne 1\nligne 2\n", with every line ending in a break.
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += word + " " + std::to_string(i) + "\n";
    return text;
}

/// English and French, two files each; the second pair has 300 and 100 lines.
void TwoPairs(test::TestSession& t) {
    t.EnglishWith(kFrench);
    t.AddFile(0, "first.en.txt", "one\n");
    t.AddFile(1, "first.fr.txt", "un\n");
    // Each English line starts with a <p> tag, which tag suppression later strips.
    t.AddFile(0, "second.en.txt", Lines("<p>line", 300));
    t.AddFile(1, "second.fr.txt", Lines("ligne", 100));
}

void WaitCounted(ParallelViewWindow& view) {
    for (int lang = 0; lang < view.Columns(); ++lang) {
        // Counting ends some time after the window is built, so both waits retry until the view's
        // count matches the counted lines.
        QTRY_VERIFY(view.View(lang)->Lines().Counted());
        QTRY_COMPARE(view.View(lang)->Count(), view.View(lang)->Lines().Count());
    }
}

} // namespace

class ParallelViewWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showOfTheFilesDialogOpensTheRowSideBySide() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        TwoPairs(t);
        SelectFilesDialog dialog(t.Session, &w);
        QObject::connect(&dialog, &SelectFilesDialog::showRequested, &w,
                         &MainWindow::ShowParallelView);
        // Row 1 of the French list picks the second pair, so the view shows second.en.txt and
        // second.fr.txt.
        dialog.FileList(1)->setCurrentRow(1);
        dialog.ShowButton()->click();
        QCOMPARE(ParallelViews(w).size(), 1);
        ParallelViewWindow& view = *ParallelViews(w)[0];
        QCOMPARE(view.windowTitle(), QString("Corpus Text Parallel View"));
        QCOMPARE(view.Columns(), 2);
        QCOMPARE(view.Header(0)->text(),
                 QString::fromStdString(GetLanguageName(kEnglishUS)) + "\nsecond.en.txt");
        QCOMPARE(view.Header(1)->text(),
                 QString::fromStdString(GetLanguageName(kFrench)) + "\nsecond.fr.txt");
        QCOMPARE(view.FontAction(1)->text(),
                 QString::fromStdString(GetLanguageName(kFrench)) + "...");
        WaitCounted(view);
        QCOMPARE(view.View(0)->Count(), 301); // the line after the last break is empty
        QCOMPARE(view.View(1)->Lines().Get(99), std::string("ligne 100"));
    }

    void equalWidthsAndSynchronizedTopLines() {
        test::TestSession t;
        MainWindow w(t.Session);
        TwoPairs(t);
        ParallelViewWindow view(t.Session, w, 1);
        view.resize(603, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        WaitCounted(view);
        // (603 - 3 * 2 + 3) / 2
        QTRY_COMPARE(view.Splitter()->sizes(), QList<int>({300, 300}));
        view.resize(903, 300);
        // At width 903 the same formula gives (903 - 6 + 3) / 2 = 450 per column.
        QTRY_COMPARE(view.Splitter()->sizes(), QList<int>({450, 450}));
        // Triggering the action turns equal widths off, so the 200 and 700 split survives the
        // resize.
        view.EqualWidthsAction()->trigger();
        view.Splitter()->setSizes({200, 700});
        view.resize(803, 300);
        QTRY_COMPARE(view.width(), 803);
        QVERIFY(view.Splitter()->sizes()[0] != view.Splitter()->sizes()[1]);

        // Lines are matched by number; a shorter text stops at its last line.
        view.View(0)->SetTopIndex(40);
        QCOMPARE(view.View(1)->TopIndex(), 40);
        view.View(1)->SetTopIndex(10);
        QCOMPARE(view.View(0)->TopIndex(), 10);
        view.View(0)->SetTopIndex(250);
        QVERIFY(view.View(1)->TopIndex() >= view.View(1)->Count() - view.View(1)->LinesPerPage());
        view.SynchronizeAction()->trigger();
        view.View(0)->SetTopIndex(5);
        QCOMPARE(view.View(0)->TopIndex(), 5);
        QVERIFY(view.View(1)->TopIndex() != 5);
        view.SynchronizeAction()->trigger(); // on again: the others follow language 1 at once
        QCOMPARE(view.View(1)->TopIndex(), 5);
    }

    void wrapAndSuppressionActOnEveryColumn() {
        test::TestSession t;
        MainWindow w(t.Session);
        TwoPairs(t);
        ParallelViewWindow view(t.Session, w, 1);
        WaitCounted(view);
        // The action flips the first column's state and applies it to every column, so both end
        // wrapped.
        view.View(1)->SetWordWrap(true); // the first column decides
        view.WordWrapAction()->trigger();
        QVERIFY(view.View(0)->WordWrap() && view.View(1)->WordWrap());
        QVERIFY(view.WordWrapAction()->isChecked());

        // Tag suppression strips the <p> from the English lines, and each choice reaches the line
        // sources of both columns.
        view.SuppressAction(Suppress::Tags)->trigger();
        QCOMPARE(view.View(0)->Lines().Get(0), std::string("line 1"));
        view.SuppressAction(Suppress::Words)->trigger();
        view.SuppressAction(Suppress::WordTags)->trigger(); // the third is refused
        for (int lang = 0; lang < 2; ++lang) {
            const ExtractOptions& flags = view.View(lang)->Lines().Suppression();
            QVERIFY(IsSuppressed(flags, Suppress::Tags) && IsSuppressed(flags, Suppress::Words));
            QVERIFY(!IsSuppressed(flags, Suppress::WordTags));
        }
        QVERIFY(!view.SuppressAction(Suppress::WordTags)->isChecked());
        QVERIFY(view.SuppressAction(Suppress::Words)->isChecked());
    }

    void followsExchangesAndClosesWhenAShownFileGoes() {
        test::TestSession t;
        MainWindow w(t.Session);
        TwoPairs(t);
        w.ShowParallelView(1);
        w.ShowParallelView(0);
        QCOMPARE(ParallelViews(w).size(), 2);

        // The session changes first and the notification follows. The first view, showing the
        // second pair, then holds French file 0, and the second view holds French file 1.
        t.Session.Language(1).ExchangeFiles(0, 1);
        w.NotifyMain(FilesExchanged{1, 0, 1});
        QCOMPARE(ParallelViews(w)[0]->ShownFile(1), 0);
        QCOMPARE(ParallelViews(w)[1]->ShownFile(1), 1);
        QCOMPARE(ParallelViews(w)[0]->ShownFile(0), 1);

        // Removing French file 0 (the second pair's) closes the view showing it; the other one's
        // French file moves down.
        t.Session.RemoveFile(1, 0);
        w.NotifyMain(FileRemoving{1, 0});
        // The view closes later, hence QTRY_COMPARE.
        QTRY_COMPARE(ParallelViews(w).size(), 1);
        QCOMPARE(ParallelViews(w)[0]->ShownFile(1), 0);
        QCOMPARE(ParallelViews(w)[0]->ShownFile(0), 0);
    }
};

QTEST_MAIN(ParallelViewWindowTest)
#include "ParallelViewWindowTest.moc"
