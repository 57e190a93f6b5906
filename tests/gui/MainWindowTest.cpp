/*
 * Tests of the main window run against a test session: menus, title and status panels at start,
 * which commands are enabled as files are added, scanned, aligned and unloaded, the language
 * submenus, the first-start load dialog, posted status text, the progress window on minimise,
 * settings written on close, the about box cubes, the workspace title and how child windows are
 * arranged. Each test builds its own TestSession and MainWindow and changes the session directly.
 * It then calls UpdateCommands or a Refresh method so the window picks up the change. Modal
 * dialogs are answered from a zero-delay timer, which fires once the dialog's own event loop is
 * running.
 */
#include "../core/test_corpus.h"
#include "../core/verse_corpus.h"
#include "gui/app/about_box.h"
#include "gui/app/main_window.h"
#include "gui/corpus/load_dialog.h"
#include "gui/ui/progress_form.h"
#include "settings/search_rec.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menusAndTitleAtStart() {
        test::TestSession t;
        MainWindow w(t.Session);
        QCOMPARE(w.windowTitle(), QString("Tavrinel"));
        QStringList menus;
        // Only visible top-level menus are collected, so menus that exist but start hidden, such
        // as Search and Frequency, do not appear in the list.
        for (QAction* a : w.menuBar()->actions())
            if (a->isVisible())
                menus << a->text();
        QCOMPARE(menus, QStringList({"&File", "&Info"}));
        const MainActions& a = w.Actions();
        QCOMPARE(a.ViewCorpusFile->text(), QString("&View Corpus Alignment..."));
        QCOMPARE(a.PartofSpeechTags->text(), QString("&Special Tags..."));
        QCOMPARE(a.About->text(), QString("About Tavrinel..."));
        QVERIFY(!a.LoadCorpusURL->isVisible() && !a.Language->isVisible());
        QCOMPARE(a.LoadCorpusFile->shortcut(), QKeySequence("Ctrl+L"));
        QCOMPARE(a.Search->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(a.Search->property("category").toString(), QString("Search"));
        // The file count text carries a leading space; with no files the second panel is empty.
        QCOMPARE(w.StatusPanel1(), QString(" No files added"));
        QCOMPARE(w.StatusPanel2(), QString());
    }

    void enablingWithoutAndWithFiles() {
        test::TestSession t;
        MainWindow w(t.Session);
        // UpdateCommands recomputes menu visibility and enabled states from the session, so the
        // test calls it after each change below.
        w.UpdateCommands();
        const MainActions& a = w.Actions();
        QVERIFY(!w.SearchMenu()->menuAction()->isVisible());
        QVERIFY(!w.FrequencyMenu()->menuAction()->isVisible());
        QVERIFY(!a.Search->isEnabled() && !a.UnloadCorpus->isEnabled());
        QVERIFY(!a.SaveWorkspace->isEnabled());

        t.Session.AddLanguage();
        t.AddFile(0, "en.txt", "one two");
        t.AddFile(1, "fr.txt", "un deux");
        w.UpdateCommands();
        QVERIFY(w.SearchMenu()->menuAction()->isVisible());
        QVERIFY(a.UnloadCorpus->isEnabled());
        QVERIFY(a.CollectTags->isEnabled());
        QVERIFY(!a.Search->isEnabled()); // not scanned and aligned yet
        QVERIFY(a.FrequencyCopyToCB->shortcut().isEmpty());

        // With every index built there is nothing left to scan or align, so Search and
        // AdvancedSearch turn on while CollectTags and AlignCorpus turn off.
        test::BuildAllIndexes(t.Session);
        w.UpdateCommands();
        QVERIFY(a.Search->isEnabled() && a.AdvancedSearch->isEnabled());
        QVERIFY(!a.CollectTags->isEnabled() && !a.AlignCorpus->isEnabled());

        t.Session.Language(0).Files[0].Entry.WordCount = 1234;
        t.Session.Language(1).Files[0].Entry.WordCount = 0; // not counted: shown as ??
        w.RefreshStatusPanel1();
        w.RefreshStatusPanel2();
        QCOMPARE(w.StatusPanel1(), QString(" 1 parallel file loaded"));
        QCOMPARE(w.StatusPanel2(), QString("1,234 / ??"));

        // Unloading removes the files but keeps both languages, so LanguagesCount stays 2 while
        // the status and menus return to their empty state.
        a.UnloadCorpus->trigger();
        w.UpdateCommands();
        QCOMPARE(w.StatusPanel1(), QString(" No files added"));
        QVERIFY(!w.SearchMenu()->menuAction()->isVisible());
        QCOMPARE(t.Session.LanguagesCount, 2);
    }

    void scanCorpusBuildsTheIndexesCountsWordsAndAligns() {
        test::TestSession t;
        MainWindow w(t.Session);
        t.Session.AddLanguage();
        // Each side has six words (The cat sat The dog ran; Le chat Le chien court vite), which
        // the scan reports as 6 / 6 in panel 2.
        t.AddFile(0, "en.txt", "The cat sat. The dog ran.\n");
        t.AddFile(1, "fr.txt", "Le chat. Le chien court vite.\n");
        w.UpdateCommands();
        QVERIFY(w.Actions().CollectTags->isEnabled());
        // Triggering CollectTags does the whole scan before it returns: indexes, word counts and
        // line alignment are all checked straight after, with no waiting.
        w.Actions().CollectTags->trigger();
        QCOMPARE(w.StatusPanel2(), QString("6 / 6"));
        QVERIFY(!t.Session.IndexMissing());
        w.UpdateCommands();
        QVERIFY(!w.Actions().CollectTags->isEnabled());
        // One line each: aligned line by line right after the scan.
        QVERIFY(t.Session.CorpusComplete(false));
        QVERIFY(!w.Actions().AlignCorpus->isEnabled());
        QVERIFY(w.Actions().Search->isEnabled());

        // Dropping language 0's alignment makes the corpus incomplete again, which re-enables
        // AlignCorpus; triggering it completes the corpus once more.
        t.Session.DropAlignment(0);
        w.UpdateCommands();
        QVERIFY(w.Actions().AlignCorpus->isEnabled());
        w.Actions().AlignCorpus->trigger();
        QVERIFY(t.Session.CorpusComplete(false));
    }

    void languageSubmenus() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        t.Session.AddLanguage();
        t.Session.Language(0).SetLanguage(0x0409, "English (United States)");
        t.Session.Language(1).SetLanguage(0x0419, "Russian");
        // RebuildLanguageSubmenus must follow the name changes; the third submenu lists All, a
        // separator, then each language in session order.
        w.RebuildLanguageSubmenus();
        QCOMPARE(w.LanguageSubmenus().size(), 4);
        QStringList items;
        for (QAction* a : w.LanguageSubmenus()[2]->actions())
            items << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(items, QStringList({"All", "-", "English (United States)", "Russian"}));
    }

    void firstStartCancelledLeavesMenusHidden() {
        test::TestSession t;
        MainWindow w(t.Session);
        bool dialogSeen = false;
        // The one queued answer declines the apply prompt shown when the dialog is left, so the
        // language chosen below is never applied.
        t.Ui.Answers = {Answer::No}; // "You have made changes. Apply them now?"
        // The timer fires inside the modal loop that FirstActivation starts, where the load dialog
        // is the active modal widget, and it checks that the dialog offers a count of 2 before
        // rejecting.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<LoadDialog*>(QApplication::activeModalWidget());
            dialogSeen = dialog && dialog->CountBox()->currentText() == "2";
            if (!dialog)
                return;
            // Both languages chosen, so leaving does not end the program.
            dialog->Plan().ChooseLanguage(1, LanguageChoices().front());
            dialog->reject();
        });
        w.FirstActivation();
        QVERIFY(dialogSeen);
        w.UpdateCommands();
        QVERIFY(!w.SearchMenu()->menuAction()->isVisible());
        QCOMPARE(w.StatusPanel1(), QString(" No files added"));
        // Rejecting leaves the session with its single starting language and no files.
        QCOMPARE(t.Session.LanguagesCount, 1);
    }

    void postedStatusTextOverridesTheFileCount() {
        test::TestSession t;
        MainWindow w(t.Session);
        const QString text = "Searching...";
        // The panel takes the posted text later, hence QTRY_COMPARE; posting nullptr brings back
        // the file count text.
        w.PostStatusText(&text);
        QTRY_COMPARE(w.StatusPanel1(), QString(" Searching..."));
        w.PostStatusText(nullptr);
        QTRY_COMPARE(w.StatusPanel1(), QString(" No files added"));
    }

    void minimisingHidesTheProgressWindow() {
        test::TestSession t;
        MainWindow w(t.Session);
        t.Session.AddLanguage(); // two languages: no load dialog at start
        w.show();
        // The progress form is a window of its own; minimising the main window hides it, and
        // restoring shows it again.
        ProgressForm progress(ProgressMode::Cancel, "Scanning", "a.txt", 10, 0, "");
        progress.Show();
        w.setWindowState(Qt::WindowMinimized);
        QVERIFY(!progress.isVisible());
        w.setWindowState(Qt::WindowNoState);
        QVERIFY(progress.isVisible());
    }

    void closeWritesSettingsUnlessAWorkspaceIsOpen() {
        test::TestSession t;
        // The settings file sits in the session's WindowsDir. Each window is made and closed in
        // its own block, so it is destroyed before the file is read.
        const std::string settings = t.Session.WindowsDir + "QUILLAX.INI";
        {
            MainWindow w(t.Session);
            t.Session.CommonConfig.MaximumHits = 77;
            w.close();
        }
        QVERIFY(ReadFile(settings).find("MaximumHits=77") != std::string::npos);
        QVERIFY(ReadFile(settings).find("[MainForm]") != std::string::npos);

        // The file is removed so that the second check sees only what the next close writes.
        std::filesystem::remove(settings);
        {
            MainWindow w(t.Session);
            w.SetWorkspaceOpen(t.Folder.Put("corpus.TWS", ""));
            w.close();
        }
        // Only the recent list and the window position were written.
        QVERIFY(ReadFile(settings).find("RecentWorkspaces") != std::string::npos);
        QVERIFY(ReadFile(settings).find("[MainForm]") != std::string::npos);
        QVERIFY(ReadFile(settings).find("MaximumHits") == std::string::npos);
    }

    void aboutBoxCubesSwellShrinkAndStopOnClick() {
        test::TestSession t;
        AboutBox box(t.Session);
        QCOMPARE(box.windowTitle(), QString("About Tavrinel"));
        auto cubes = box.findChildren<SpinningCube*>();
        QCOMPARE(cubes.size(), 2);
        // Over 400 steps cube 0 swells and shrinks between sizes 20 and 65. Clicking it stops only
        // that cube, and a second click starts it again.
        int smallest = 1000, largest = 0;
        for (int i = 0; i < 400; ++i) {
            cubes[0]->Step();
            smallest = std::min(smallest, cubes[0]->CubeSize());
            largest = std::max(largest, cubes[0]->CubeSize());
        }
        QCOMPARE(smallest, 20);
        QCOMPARE(largest, 65);
        QVERIFY(cubes[0]->Spinning());
        QTest::mouseClick(cubes[0], Qt::LeftButton);
        QVERIFY(!cubes[0]->Spinning());
        QVERIFY(cubes[1]->Spinning());
        QTest::mouseClick(cubes[0], Qt::LeftButton);
        QVERIFY(cubes[0]->Spinning());
    }

    void workspaceTitle() {
        test::TestSession t;
        MainWindow w(t.Session);
        t.Session.AddLanguage();
        t.AddFile(0, "en.txt", "One.\n");
        // The title appends the workspace file's base name without the .TWS extension, EUROPARL
        // written as Europarl.
        w.SetWorkspaceOpen("/data/EUROPARL.TWS");
        QCOMPARE(w.windowTitle(), QString("Tavrinel - Europarl"));
        w.UpdateCommands();
        QVERIFY(w.Actions().SaveWorkspace->isEnabled());
        QVERIFY(w.Actions().SaveOnExit->isEnabled());
        // The unloaded corpus is no longer the workspace's.
        w.Actions().UnloadCorpus->trigger();
        QCOMPARE(w.windowTitle(), QString("Tavrinel"));
    }

    void tileAndCascadeKeepTheMainWindowsSize() {
        test::TestSession t;
        MainWindow w(t.Session);
        test::LoadVerses(t, 3);
        w.resize(800, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SearchRec request;
        request.Terms = request.Patterns = {"word"};
        // Each search request opens its own result window, which gives four children to arrange.
        for (int i = 0; i < 4; ++i)
            w.RunSearchRequest(request);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 4);
        // After each arrangement the main window keeps its 800 x 600 size and every child lies
        // inside the area's viewport; the failure message names the arrangement.
        for (QAction* arrange : {w.Actions().TileHorizontal, w.Actions().Cascade}) {
            arrange->trigger();
            QApplication::processEvents();
            QCOMPARE(w.size(), QSize(800, 600));
            const QRect area = w.ChildArea()->viewport()->rect();
            for (QMdiSubWindow* child : w.ChildArea()->subWindowList())
                QVERIFY2(area.contains(child->geometry()), qPrintable(arrange->text()));
        }
    }
};

// QTEST_MAIN supplies a main that creates the application object the widgets need and runs each
// private slot as a test.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
