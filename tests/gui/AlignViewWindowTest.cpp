/*
 * Checks the alignment editor that the main window opens over an English-French pair of files.
 * LoadPair builds that pair, scans it and aligns it, and each test then drives the editor through
 * the main window's alignment controller. The tests cover opening and reusing the editor, and how
 * it switches the Search action and the Alignment menu. They also cover popup command states by
 * click position and mode, the guard that asks before an aligned pair is edited, the sections
 * window opening and closing the editor, and the markers and tag settings dialogs. Each test
 * builds its MainWindow before calling LoadPair, because the window's constructor reads settings
 * that replace the languages.
 */
#include "../core/test_corpus.h"
#include "align/marks_align.h"
#include "gui/align/align_box.h"
#include "gui/align/align_settings_dialogs.h"
#include "gui/align/align_view_window.h"
#include "gui/align/alignment_windows.h"
#include "gui/align/sections_window.h"
#include "gui/app/main_window.h"
#include "scan/scanner.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// Two languages, one file each: two paragraphs of two sentences, aligned line by line.
void LoadPair(test::TestSession& t) {
    Session& s = t.Session;
    s.Language(0).LanguageName = "English";
    s.AddLanguage().LanguageName = "French";
    // With the NewLine format each line of a file is one aligned unit, so the two lines of each
    // file give two paragraph pairs.
    s.CommonConfig.AlignFormat = AlignFormatKind::NewLine;
    t.AddFile(0, "en.txt", "One sentence here. Another one follows.\nSecond line. And more.\n");
    t.AddFile(1, "fr.txt", "Une phrase ici. Une autre suit.\nDeuxieme ligne. Et plus.\n");
    // QVERIFY only returns from this helper on failure, so the failed check is recorded but the
    // calling test goes on.
    QVERIFY(ScanAll(s));
    // Aligning relies on the scan above, so the two calls must stay in this order.
    AlignLoadedCorpus(s);
}

// Only visible top-level menus count, so a menu that is kept but hidden reads as absent.
QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            titles << a->text();
    return titles;
}

} // namespace

class AlignViewWindowTest : public QObject {
    Q_OBJECT

private slots:
    void editorOpensForAFileRowAndDisablesSearch() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        LoadPair(t);
        // Action states are recomputed only on UpdateCommands, so it is called before every check
        // of Search.
        w.UpdateCommands();
        QVERIFY(w.Actions().Search->isEnabled());

        w.Alignment()->OpenForFile(0);
        AlignViewWindow* editor = w.Alignment()->Editor();
        QVERIFY(editor);
        // The title joins both language names, both file names and the mode, which starts as
        // Segments.
        QCOMPARE(editor->windowTitle(),
                 QString("Alignment English - French (en.txt - fr.txt): Segments"));
        QCOMPARE(editor->Box()->Splitter()->handleWidth(), 4);
        w.UpdateCommands();
        QVERIFY(w.Facts().EditorOpen);
        QVERIFY(!w.Actions().Search->isEnabled());
        QVERIFY(MenuTitles(w.menuBar()).contains("&Alignment"));

        // A second request for the same file reuses the open editor, so the MDI area still holds a
        // single child.
        w.Alignment()->OpenForFile(0);
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1); // reused

        editor->parentWidget()->close();
        // Closing the frame only schedules deletion; flushing DeferredDelete lets the controller
        // see the editor gone before UpdateCommands runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.UpdateCommands();
        QVERIFY(!w.Alignment()->EditorOpen());
        QVERIFY(w.Actions().Search->isEnabled());
        QVERIFY(!MenuTitles(w.menuBar()).contains("&Alignment"));
    }

    void popupFollowsTheClickAndTheMode() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        LoadPair(t);
        // The window is sized and shown so that the columns have real geometry and the clicks
        // below land on text.
        w.resize(900, 600);
        w.show();
        w.Alignment()->OpenForFile(0);
        AlignBox* box = w.Alignment()->Editor()->Box();
        QWidget* left = box->Column(EditorSide::Pivot);
        QAction* split = box->CommandAction(EditCommand::SplitSentence);
        QAction* section = box->CommandAction(EditCommand::SplitSection);

        // A click 4 pixels in puts the caret on the first character of the first sentence, where
        // Split Sentence is disabled.
        QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(4, 8));
        // PreparePopup sets the command states from the caret, the same as opening the context
        // menu would.
        box->PreparePopup(EditorSide::Pivot);
        QVERIFY(!split->isEnabled()); // the first character of a sentence
        QCOMPARE(split->text(), QString("Split Sentence"));
        QCOMPARE(box->CommandAction(EditCommand::SplitUnit)->text(), QString("Split Segment"));
        // Split Section is hidden in Segments mode and only shows up after the switch to
        // Paragraphs below.
        QVERIFY(!section->isVisible());

        // At 40 pixels the caret is inside the sentence, so splitting becomes possible.
        QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(40, 8));
        box->PreparePopup(EditorSide::Pivot);
        QVERIFY(split->isEnabled());

        // Switching to Paragraphs relabels the unit split, shows the section split and changes the
        // title suffix.
        w.Alignment()->Editor()->ParagraphsAction()->trigger();
        box->PreparePopup(EditorSide::Pivot);
        QCOMPARE(box->CommandAction(EditCommand::SplitUnit)->text(), QString("Split Paragraph"));
        QVERIFY(section->isVisible());
        QVERIFY(w.Alignment()->Editor()->windowTitle().endsWith(": Paragraphs"));
    }

    void guardKeepsOrDiscardsTheAlignment() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        LoadPair(t);
        w.Alignment()->OpenEditor(EditorMode::Paragraphs, 1, 0, 0);
        AlignViewWindow* editor = w.Alignment()->Editor();
        // The caret goes on the first unit of the pivot side, so the merge joins it with the next
        // one.
        editor->Editor().Click(EditorSide::Pivot, 0, 0);

        // The scripted UI answers the guard's question; No cancels the merge, so the pair stays
        // aligned and exactly one question is logged.
        t.Ui.Answers = {Answer::No};
        editor->Box()->RunCommand(EditCommand::MergeNextUnit, EditorSide::Pivot);
        QVERIFY(editor->Editor().PairAligned());
        QCOMPARE(t.Ui.Questions.size(), std::size_t{1});

        // Yes lets the merge through, which breaks the pairing and marks the session's alignment
        // as edited.
        t.Ui.Answers = {Answer::Yes};
        editor->Box()->RunCommand(EditCommand::MergeNextUnit, EditorSide::Pivot);
        QVERIFY(!editor->Editor().PairAligned());
        QVERIFY(w.Alignment()->Editor() == editor); // its own guard does not close it
        // The Segments state is read while the alignment menu is up, and the menu is hidden
        // afterwards.
        editor->AlignmentMenu()->popup(QPoint(0, 0));
        QVERIFY(!editor->SegmentsAction()->isEnabled());
        editor->AlignmentMenu()->hide();
        QVERIFY(t.Session.AlignmentEdited);
    }

    void sectionsWindowDrivesTheEditor() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        LoadPair(t);
        // This one call opens both the sections window and the editor, with the editor in
        // Paragraphs mode.
        w.Alignment()->OpenFix({1, 0, 0, 1});
        SectionsWindow* sections = w.Alignment()->Sections();
        QVERIFY(sections && w.Alignment()->Editor());
        QCOMPARE(w.Alignment()->Editor()->Editor().Mode(), EditorMode::Paragraphs);
        QVERIFY(sections->Header(0)->text().contains("Language: English"));
        QVERIFY(sections->Header(1)->text().endsWith("File: fr.txt"));
        // With full paths switched on, the header shows the folder too, so a slash comes before
        // the file name.
        sections->ToggleFullPaths();
        QVERIFY(sections->Header(1)->text().contains("/fr.txt"));

        // Row 5 lies beyond the pair's sections; the editor is closed and its deletion deferred,
        // so the deletes are flushed before the check.
        emit sections->View()->rowClicked(5); // no such section: the editor closes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.Alignment()->EditorOpen());
        // Activating a valid row opens the editor again.
        emit sections->View()->rowActivated(0);
        QVERIFY(w.Alignment()->EditorOpen());

        // Closing the sections window closes the editor as well. The editor's deletion is only
        // queued while the sections window is deleted, so two rounds of deferred deletes are
        // needed.
        sections->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the sections
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // then the editor
        QVERIFY(!w.Alignment()->EditorOpen());
    }

    void markersDialogStoresTrimmedMarkers() {
        test::TestSession t;
        // No MainWindow is built here, so the languages stay as LoadPair set them.
        LoadPair(t);
        AlignMarkersDialog d(t.Session);
        QCOMPARE(d.NumbersBox(0)->parentWidget()->property("title").toString(),
                 QString(" English "));
        QVERIFY(!d.RemoveButton(0)->isEnabled());
        QVERIFY(d.OkButton()->isDefault());
        // Adding starts editing a new item and takes the default from OK, so Enter ends the edit
        // instead of closing the dialog.
        d.AddButton(0)->click();
        QVERIFY(!d.OkButton()->isDefault()); // Enter ends the editing
        QVERIFY(d.RemoveButton(0)->isEnabled());
        // The surrounding spaces are trimmed by Store, and the second, empty item is dropped,
        // which leaves only "page".
        d.MarkerList(0)->item(0)->setText("  page  ");
        d.AddButton(0)->click(); // left empty
        d.NumbersBox(1)->setChecked(true);
        d.Store();
        QCOMPARE(t.Session.Language(0).Markers, std::vector<std::string>{"page"});
        QVERIFY(t.Session.Language(1).HiliteNumbers);
    }

    void tagSettingsRefuseBlanks() {
        CommonConcordConfig common;
        // A default config gives the delimiter field "seg" to start with.
        AlignTagDialog delimiter(common, AlignFormatKind::Delimiter);
        QLineEdit* field = delimiter.Fields()[0];
        QCOMPARE(field->text(), QString("seg"));
        field->clear();
        // An empty tag name disables OK.
        QVERIFY(!delimiter.OkButton()->isEnabled());
        QTest::keyClicks(field, "a b");
        // Typing "a b" gives "ab", and inserting " c" leaves "ab" unchanged, so any input that
        // holds a blank is refused whole, not just stripped of its blank.
        field->insert(" c"); // pasted blanks are refused too
        QCOMPARE(field->text(), QString("ab"));
        QVERIFY(delimiter.OkButton()->isEnabled());
        delimiter.Store();
        QCOMPARE(common.AlignDelimiter, std::string("ab"));

        AlignTagDialog startStop(common, AlignFormatKind::StartStop);
        // Start/stop tags have three fields. Only the second, the attribute, may be left empty,
        // and clearing the first disables OK.
        QCOMPARE(startStop.Fields().size(), std::size_t{3});
        startStop.Fields()[1]->clear(); // an empty attribute is allowed
        QVERIFY(startStop.OkButton()->isEnabled());
        startStop.Fields()[0]->clear();
        QVERIFY(!startStop.OkButton()->isEnabled());
        // For the NewLine format, Edit returns false, with no parent needed.
        QVERIFY(!AlignTagDialog::Edit(common, AlignFormatKind::NewLine, nullptr));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test; the .moc include
// is needed because the Q_OBJECT class sits in this .cpp.
QTEST_MAIN(AlignViewWindowTest)
#include "AlignViewWindowTest.moc"
