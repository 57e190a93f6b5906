/*
 * Checks the corpus text window, which shows one file as lines while a background count goes on.
 * The tests also cover the limit on suppression options and how the main window keeps one text
 * window per file. Those windows follow file exchanges and removals, and when a file cannot be
 * opened a message is shown and no window is made. The helpers list the text windows by age and
 * build large line-based texts.
 */
#include "../core/test_corpus.h"
#include "gui/app/main_window.h"
#include "gui/corpus/corpus_view_form.h"
#include "gui/ui/strings_view.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// The corpus text windows of the main window, oldest first.
QList<CorpusViewForm*> TextWindows(const MainWindow& w) {
    QList<CorpusViewForm*> found;
    // CreationOrder makes index 0 the oldest window, which the tests below use to tell the windows
    // apart.
    for (QMdiSubWindow* frame : w.ChildArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* text = qobject_cast<CorpusViewForm*>(frame->widget()))
            found << text;
    return found;
}

// Each line ends in CRLF, so the final line break leaves an empty line after the last numbered
// one.
std::string ManyLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

} // namespace

class CorpusViewFormTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheFileAsLinesWhileCounting() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        // The empty a.txt comes first so that the large file is index 1.
        t.AddFile(0, "a.txt", "");
        t.AddFile(0, "b.txt", ManyLines(200000));
        CorpusViewForm text(t.Session, w, 0, 1);
        QCOMPARE(text.windowTitle(), QString("Corpus Text - b.txt"));
        QCOMPARE(text.TextMenu()->title(), QString("Corpus &Text"));
        QVERIFY(!text.View()->WordWrap());
        text.resize(400, 300);
        text.show();
        // QTRY_ keeps the event loop running, because the count goes on in the background after
        // the window is shown.
        QTRY_VERIFY(text.Lines().Counted());
        // 200000 numbered lines plus the empty line after the final CRLF give 200001 rows.
        QTRY_COMPARE(text.View()->Count(), 200001);
        QCOMPARE(text.View()->TopIndex(), 0); // counting did not scroll
        // Get is zero-based and returns the line without its CRLF.
        QCOMPARE(text.Lines().Get(199999), std::string("line 200000"));
        QVERIFY(!text.View()->Screen().empty());
        QCOMPARE(text.View()->Screen().front().Line.Text, QString("line 1"));

        text.WordWrapAction()->trigger();
        QVERIFY(text.View()->WordWrap());
    }

    void aThirdSuppressionIsRefused() {
        test::TestSession t;
        MainWindow w(t.Session);
        t.AddFile(0, "a.txt", "<p>dog_NN</p>");
        CorpusViewForm text(t.Session, w, 0, 0);
        text.SuppressAction(Suppress::Tags)->trigger();
        text.SuppressAction(Suppress::Words)->trigger();
        // With Tags and Words on, the third suppression is refused and its action unchecks itself.
        text.SuppressAction(Suppress::WordTags)->trigger();
        QVERIFY(!text.SuppressAction(Suppress::WordTags)->isChecked());
        QVERIFY(!text.Lines().Suppression().HideWordTags);
        QVERIFY(text.SuppressAction(Suppress::Tags)->isChecked());
        // Turning Words off again must clear TagsOnly while Tags stays checked.
        text.SuppressAction(Suppress::Words)->trigger();
        QVERIFY(!text.Lines().Suppression().TagsOnly);
    }

    void oneWindowPerFileFollowingExchangesAndClosingOnRemoval() {
        test::TestSession t;
        MainWindow w(t.Session);
        t.AddFile(0, "a.txt", "alpha");
        t.AddFile(0, "b.txt", "beta");
        w.NotifyMain(ShowCorpusFile{0, 1});
        w.NotifyMain(ShowCorpusFile{0, 0});
        // Asking for b.txt again brings its existing window to the front, so two requests for
        // b.txt and one for a.txt give two windows.
        w.NotifyMain(ShowCorpusFile{0, 1});
        QCOMPARE(TextWindows(w).size(), 2);
        QCOMPARE(w.ChildArea()->activeSubWindow()->widget(), TextWindows(w)[0]);

        t.Session.Language(0).ExchangeFiles(0, 1);
        // After the exchange, the window opened on b.txt now shows file 0 and the a.txt window
        // shows file 1.
        w.NotifyMain(FilesExchanged{0, 0, 1});
        QCOMPARE(TextWindows(w)[0]->File(), 0);
        QCOMPARE(TextWindows(w)[1]->File(), 1);

        t.Session.RemoveFile(0, 0); // the main window hears of it through the session's Ui
        // File 0 is now b.txt, so its window closes and a.txt is renumbered to 0. QTRY waits
        // because the closing is deferred.
        w.NotifyMain(FileRemoving{0, 0});
        QTRY_COMPARE(TextWindows(w).size(), 1);
        QCOMPARE(TextWindows(w)[0]->File(), 0);
        QCOMPARE(TextWindows(w)[0]->windowTitle(), QString("Corpus Text - a.txt"));
    }

    void aFileThatCannotBeOpenedShowsItsMessage() {
        test::TestSession t;
        MainWindow w(t.Session);
        t.AddFile(0, "a.txt", "alpha");
        // The file is deleted on disk after being added, so opening it fails.
        std::filesystem::remove(t.Session.Language(0).Files[0].Entry.ReadPath);
        // The timer is set before the blocking call and fires inside the message box's own event
        // loop; without it ShowCorpusText would wait forever.
        QTimer::singleShot(0, [] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            modal->close();
        });
        w.ShowCorpusText(0, 0);
        QVERIFY(TextWindows(w).isEmpty());
    }
};

QTEST_MAIN(CorpusViewFormTest)
#include "CorpusViewFormTest.moc"
