/*
 * Checks the tag settings dialogs against a test session: the tags settings dialog with its
 * tracked-tag list, the tracked-tag and meta-tag editors, and the special tags dialog for word
 * tags. Accepting writes into the session and fills Result with what must be rescanned. Accepting
 * with no change counts as cancel. Invalid input shows a message and keeps the dialog open.
 * Message boxes are answered in advance with AnswerNextMessage, whose optional string receives the
 * box text.
 */
#include "../core/test_corpus.h"
#include "gui/config/special_tags_dialog.h"
#include "gui/config/tags_settings_dialog.h"
#include "gui/ui/message_dialog.h"
#include "message_answers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// The box in which an item of `list` is being edited, or null.
QLineEdit* ItemEditor(const QListWidget* list) {
    // Returns the first visible line edit under the list's viewport, which is where an item being
    // edited gets its editor.
    for (QLineEdit* box : list->viewport()->findChildren<QLineEdit*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

} // namespace

class TagSettingsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Relative lines can be enabled only while page numbers are on, and turning page numbers off
    // also unchecks it.
    void relativeLinesOnlyWithPageNumbers() {
        test::TestSession t;
        TagsSettingsDialog d(t.Session);
        QCOMPARE(d.windowTitle(), QString("Tags Settings"));
        QVERIFY(!d.RelativeLinesBox()->isEnabled());
        d.PageNumbersBox()->setChecked(true);
        d.RelativeLinesBox()->setChecked(true);
        QVERIFY(d.RelativeLinesBox()->isEnabled());
        d.PageNumbersBox()->setChecked(false);
        QVERIFY(!d.RelativeLinesBox()->isEnabled() && !d.RelativeLinesBox()->isChecked());
    }

    void okWithoutChangeIsCancelAndAnEmptyTagCharacterKeepsTheDialog() {
        test::TestSession t;
        TagsSettingsDialog d(t.Session);
        // Accepting with no change gives Rejected and leaves Result empty.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.Result());

        TagsSettingsDialog e(t.Session);
        e.show();
        e.TagStartBox()->clear();
        // An empty tag start box keeps the dialog open with no Result.
        e.accept(); // beeps
        QVERIFY(e.isVisible());
        QVERIFY(!e.Result());
        e.TagStartBox()->setText("[");
        e.accept();
        QVERIFY(!e.isVisible());
        // Changing the tag start gives a Result that asks for tag characters but not for the page
        // separator, and stores '['.
        QVERIFY(e.Result() && e.Result()->TagCharacters && !e.Result()->PageSeparator);
        QCOMPARE(t.Session.CommonConfig.TagStart, '[');
    }

    void cancelWithChangesAsks() {
        test::TestSession t;
        TagsSettingsDialog d(t.Session);
        d.show();
        d.LineNumbersBox()->setChecked(true);
        // Rejecting with changes asks whether to save: Cancel keeps the dialog, and Yes stores the
        // change and closes it.
        AnswerNextMessage(Button::Cancel);
        d.reject();
        QVERIFY(d.isVisible()); // Cancel keeps it open
        AnswerNextMessage(Button::Yes);
        d.reject();
        QVERIFY(!d.isVisible());
        QVERIFY(t.Session.CommonConfig.ShowLines);
        // Showing line numbers gives a Result, but one without TagCharacters.
        QVERIFY(d.Result() && !d.Result()->TagCharacters);
    }

    void trackedTagsAreAddedEditedAndRemoved() {
        test::TestSession t;
        t.Session.WatchedTags = {{"speaker", "<S>", "", true}};
        TagsSettingsDialog d(t.Session);
        QCOMPARE(d.Tracked().List()->topLevelItemCount(), 1);
        // Edit and Remove start off with the one row; adding a row turns them on.
        QVERIFY(!d.Tracked().EditButton()->isEnabled() && !d.Tracked().RemoveButton()->isEnabled());
        d.Tracked().AddRow({"title", "<title>", "</title>", false});
        QVERIFY(d.Tracked().EditButton()->isEnabled() && d.Tracked().RemoveButton()->isEnabled());
        QCOMPARE(d.Tracked().List()->topLevelItem(1)->text(2), QString("</title>"));
        QString question;
        // The question text is captured and answered Yes, and the row is then removed.
        AnswerNextMessage(Button::Yes, &question);
        d.Tracked().RemoveButton()->click();
        QCOMPARE(question, QString("Are you sure want to delete \"title\" tag?"));
        QCOMPARE(d.Tracked().List()->topLevelItemCount(), 1);
        d.Tracked().AddRow({"date", "<d>", "</d>", false});
        d.accept();
        QCOMPARE(t.Session.WatchedTags.size(), std::size_t(2));
        QCOMPARE(t.Session.WatchedTags[1].StopTag, std::string("</d>"));
        // Tracked tags are stored, yet Result asks for nothing, since Any is false.
        QVERIFY(d.Result() && !d.Result()->Any()); // no rescan for tracked tags
    }

    void cocoaFormatRenamesTheStartAndEmptiesTheStop() {
        const std::vector<WatchedTag> rows = {{"title", "<title>", "</title>", false}};
        // A Cocoa tag has a single tag string. The start label loses "Start", the stop box is
        // emptied and disabled, and unchecking restores the row's stop tag.
        TrackedTagEditor e(rows, 0);
        QCOMPARE(e.windowTitle(), QString("Edit Tag"));
        QCOMPARE(e.StartLabel()->text(), QString("&Tag Start:"));
        e.CocoaBox()->setChecked(true);
        QCOMPARE(e.StartLabel()->text(), QString("&Tag:"));
        QVERIFY(e.StopBox()->text().isEmpty() && !e.StopBox()->isEnabled());
        e.CocoaBox()->setChecked(false);
        QCOMPARE(e.StopBox()->text(), QString("</title>"));
        QVERIFY(e.StopBox()->isEnabled());

        // A row whose last field is true opens with the Cocoa box checked.
        TrackedTagEditor cocoa({{"speaker", "<S>", "", true}}, 0);
        QVERIFY(cocoa.CocoaBox()->isChecked());
    }

    void aDuplicateTrackedTagNameIsRefused() {
        const std::vector<WatchedTag> rows = {{"Title", "<title>", "</title>", false}};
        // Index -1 adds a new row. Names compare without case, so "title" clashes with "Title",
        // and accept shows a message and stays open.
        TrackedTagEditor e(rows, -1);
        QCOMPARE(e.windowTitle(), QString("Add New Tag"));
        e.show();
        e.NameBox()->setText("title");
        e.StartBox()->setText("<t>");
        e.CocoaBox()->setChecked(true);
        AnswerNextMessage(Button::Ok);
        e.accept();
        QVERIFY(e.isVisible() && !e.Result());
        // Once the name is unique, accept fills Result with the typed name and the Cocoa setting.
        e.NameBox()->setText("heading");
        e.accept();
        QVERIFY(e.Result());
        QCOMPARE(e.Result()->Name, std::string("heading"));
        QVERIFY(e.Result()->IsCocoa);
    }

    // Embedded and outside word tags exclude each other. Each one enables only its own group, and
    // unchecking leaves neither enabled.
    void wordTagModesAreExclusive() {
        test::TestSession t;
        SpecialTagsDialog d(t.Session);
        QCOMPARE(d.windowTitle(), QString("Special Tags Settings"));
        QVERIFY(!d.EmbeddedGroup()->isEnabled() && !d.OutsideGroup()->isEnabled());
        d.EmbeddedBox()->click();
        QVERIFY(d.EmbeddedGroup()->isEnabled() && !d.OutsideGroup()->isEnabled());
        d.OutsideBox()->click();
        QVERIFY(!d.EmbeddedBox()->isChecked());
        QVERIFY(!d.EmbeddedGroup()->isEnabled() && d.OutsideGroup()->isEnabled());
        d.OutsideBox()->click(); // unchecking: no word tags
        QVERIFY(!d.EmbeddedGroup()->isEnabled() && !d.OutsideGroup()->isEnabled());
    }

    void anEmptyStartStringIsOpenedForEditingAndEnterDoesNotCloseTheDialog() {
        test::TestSession t;
        SpecialTagsDialog d(t.Session);
        d.show();
        d.OutsideBox()->click();
        // Adding a start string adds an empty item and opens it for editing. Return ends that edit
        // without accepting the dialog.
        d.AddStartButton()->click();
        QCOMPARE(d.StartList()->count(), 1);
        QLineEdit* editor = ItemEditor(d.StartList());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QString error;
        // Accepting with an empty entry reports it, keeps the dialog and reopens the item's
        // editor, which QTRY waits for.
        AnswerNextMessage(Button::Ok, &error);
        d.accept();
        QCOMPARE(error, QString("Empty \"Tag Start\"."));
        QVERIFY(d.isVisible());
        QTRY_VERIFY((editor = ItemEditor(d.StartList())) != nullptr);
        QTest::keyClicks(editor, "<w");
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit is polled until the typed text reaches the item, and accept then stores it as a
        // word tag start.
        QTRY_COMPARE(d.StartList()->item(0)->text(), QString("<w"));
        d.accept();
        QVERIFY(!d.isVisible());
        QVERIFY(d.WordTagsChanged());
        QCOMPARE(t.Session.CommonConfig.WordTagStarts, std::vector<std::string>{"<w"});
    }

    void metaTagsCountAsChangesButAreNoWordTagChange() {
        test::TestSession t;
        SpecialTagsDialog d(t.Session);
        // Adding a meta-tag is a change, so accept gives Accepted, but WordTagsChanged stays
        // false.
        d.MetaTags().AddRow({"nouns", "NN, NNS"});
        QVERIFY(d.MetaTags().EditButton()->isEnabled());
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.WordTagsChanged());
        QCOMPARE(t.Session.CommonConfig.MetaTags.size(), std::size_t(1));

        // Meta-tag names compare without case, so "n" clashes with "N" and the editor stays open.
        MetaTagEditor e({{"N", "NN"}}, -1);
        QCOMPARE(e.windowTitle(), QString("Add New Meta-Tag"));
        e.show();
        e.NameBox()->setText("n");
        e.ContentsBox()->setText("NNS");
        QString error;
        AnswerNextMessage(Button::Ok, &error);
        e.accept();
        QCOMPARE(error, QString("Meta-Tag with name \"n\" already exists."));
        QVERIFY(e.isVisible());
    }
};

QTEST_MAIN(TagSettingsDialogsTest)
#include "TagSettingsDialogsTest.moc"
