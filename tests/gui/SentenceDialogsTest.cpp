/*
 * Checks the sentence options, text format and sentence exceptions dialogs against the
 * ConcordConfig they edit. Each dialog writes into the config only when accepted. Rejecting a
 * modified exceptions list asks first and stores the list only on Yes. Message boxes are answered
 * in advance with AnswerNextMessage, so each call sits right before the action that raises the
 * box. A nested modal dialog is driven from a zero-delay timer that fires inside its exec loop.
 */
#include "gui/config/text_format_dialog.h"
#include "gui/corpus/sentence_exceptions_dialog.h"
#include "gui/corpus/sentence_options_dialog.h"
#include "gui/ui/message_dialog.h"
#include "message_answers.h"
#include "session/concord_config.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

class SentenceDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Delimiters are stored with their spaces stripped, so ". ! ? ;" becomes ".!?;".
    void optionsStoreDelimitersWithoutSpacesOnOk() {
        ConcordConfig c(0);
        SentenceOptionsDialog d(c);
        QCOMPARE(d.windowTitle(), QString("Sentence Options"));
        QCOMPARE(d.Delimiters()->text(), QString(".!?"));
        d.Delimiters()->setText(". ! ? ;");
        d.TrailingQuotes()->setChecked(true);
        // Cancelling leaves the defaults in place; a second dialog then checks what accept stores.
        d.reject();
        QCOMPARE(QString::fromStdString(c.SentDelimiters), QString(".!?")); // Cancel stores nothing
        QVERIFY(!c.IncludeTrailingQuotes);
        SentenceOptionsDialog again(c);
        again.Delimiters()->setText(". ! ? ;");
        again.SmartAbbreviations()->setChecked(true);
        again.accept();
        QCOMPARE(QString::fromStdString(c.SentDelimiters), QString(".!?;"));
        QVERIFY(c.SmartAbbrDetect);
    }

    // The exceptions list can be edited only while smart abbreviation detection is off.
    void exceptionsButtonOnlyWithoutSmartDetection() {
        ConcordConfig c(0);
        SentenceOptionsDialog d(c);
        QVERIFY(d.ExceptionsButton()->isEnabled());
        d.SmartAbbreviations()->setChecked(true);
        QVERIFY(!d.ExceptionsButton()->isEnabled());
    }

    void textFormatOptionsOpensSentenceOptions() {
        ConcordConfig c(0);
        TextFormatDialog d(c, true);
        // The options button blocks in a modal exec. The timer runs inside that loop, finds the
        // dialog as the active modal widget and accepts it.
        QTimer::singleShot(0, [] {
            auto* options = qobject_cast<SentenceOptionsDialog*>(QApplication::activeModalWidget());
            QVERIFY(options);
            options->Delimiters()->setText("!");
            options->accept();
        });
        d.OptionsButton()->click();
        // The delimiters typed into the nested dialog reach the same config.
        QCOMPARE(QString::fromStdString(c.SentDelimiters), QString("!"));
    }

    void exceptionsAddSelectAndEnableButtons() {
        ConcordConfig c(0);
        c.SetLanguage(0x409, "English");
        SentenceExceptionsDialog d(c);
        QCOMPARE(d.windowTitle(), QString("Sentence Delimiters Exceptions List"));
        QVERIFY(!d.RemoveButton()->isEnabled());
        QVERIFY(!d.SaveButton()->isEnabled() && !d.ClearButton()->isEnabled());
        // " Dr. " and "Dr" both reduce to "dr", so one of them is dropped as a duplicate and two
        // entries remain. The last word added ends up selected.
        d.AddWord(" Dr. ");
        d.AddWord("Dr");
        d.AddWord("etc");
        QCOMPARE(d.List()->count(), 2);
        QCOMPARE(d.List()->item(0)->text(), QString("dr"));
        QCOMPARE(d.List()->selectedItems().front()->text(), QString("etc"));
        QVERIFY(d.RemoveButton()->isEnabled() && d.SaveButton()->isEnabled());
        // Removing the selected entry leaves nothing selected, so Remove turns off.
        d.RemoveButton()->click();
        QCOMPARE(d.List()->count(), 1);
        QVERIFY(!d.RemoveButton()->isEnabled());
        d.accept();
        QCOMPARE(c.SentExceptions, std::vector<std::string>{"dr"});
    }

    void clearAsksAndOkWithoutChangesIsCancel() {
        ConcordConfig c(0);
        c.SentExceptions = {"etc"};
        SentenceExceptionsDialog d(c);
        // Cancelling the clear question keeps the list.
        AnswerNextMessage(Button::Cancel);
        d.ClearButton()->click();
        QCOMPARE(d.List()->count(), 1);
        // The result is set to -1 first, so the check shows that accepting with no changes sets
        // Rejected rather than keeping an earlier value.
        d.setResult(-1);
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Once the clear is confirmed, the list is emptied and accept stores the empty list.
        AnswerNextMessage(Button::Ok);
        d.ClearButton()->click();
        QCOMPARE(d.List()->count(), 0);
        d.accept();
        QVERIFY(c.SentExceptions.empty());
    }

    void closingWhileModifiedAsks() {
        ConcordConfig c(0);
        SentenceExceptionsDialog d(c);
        d.show();
        d.AddWord("vs");
        // Cancel on the save question keeps the dialog open. No closes it without storing, and Yes
        // on a fresh dialog stores the word.
        AnswerNextMessage(Button::Cancel);
        d.reject();
        QVERIFY(d.isVisible()); // still open
        AnswerNextMessage(Button::No);
        d.reject();
        QVERIFY(!d.isVisible());
        QVERIFY(c.SentExceptions.empty());
        SentenceExceptionsDialog again(c);
        again.AddWord("vs");
        AnswerNextMessage(Button::Yes);
        again.reject();
        QCOMPARE(c.SentExceptions, std::vector<std::string>{"vs"});
    }

    void saveAndLoadShowTheFileAndReportFailures() {
        QTemporaryDir dir;
        ConcordConfig c(0);
        c.SentExceptions = {"etc"};
        SentenceExceptionsDialog d(c);
        // Saving adds a .TXT extension, and the file label shows the resulting path.
        d.SaveTo(dir.filePath("words"));
        QCOMPARE(d.FileLabel()->text(), dir.filePath("words.TXT"));
        d.LoadFrom(dir.filePath("words.TXT"));
        QCOMPARE(d.List()->currentRow(), 0);
        // A missing file raises an error box, answered Ok, and the list keeps its one entry.
        AnswerNextMessage(Button::Ok);
        d.LoadFrom(dir.filePath("missing.txt"));
        QCOMPARE(d.List()->count(), 1);
    }
};

QTEST_MAIN(SentenceDialogsTest)
#include "SentenceDialogsTest.moc"
