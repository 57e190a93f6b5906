/*
 * Checks the shared dialogs: which button Enter and Escape pick in message boxes, their titles and
 * plain text, the cancel states and registration of the progress form, and what the input query
 * returns. Modal dialogs block the calling test. Each one is therefore handled by a zero-delay
 * timer that is set before the call and fires once the dialog's own event loop is running.
 */
#include "gui/ui/input_query.h"
#include "gui/ui/message_dialog.h"
#include "gui/ui/progress_form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

class DialogsTest : public QObject {
    Q_OBJECT

    /// Presses a key in the modal dialog that opens next.
    static void PressInNextDialog(Qt::Key key) {
        // The timer must be set before the blocking call, since the test does not get control back
        // until the dialog closes.
        QTimer::singleShot(0, [key] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            // The key goes to the focused widget when there is one, so Return presses whichever
            // button holds the focus.
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
        });
    }

private slots:
    void enterPressesTheFocusedButton() {
        PressInNextDialog(Qt::Key_Return);
        // The last argument picks the default button: false makes No the default, so Return
        // answers false; true makes Yes the default.
        QCOMPARE(AskYesNo(nullptr, MessageKind::Confirmation, "Delete?", false), false);
        PressInNextDialog(Qt::Key_Return);
        QCOMPARE(AskYesNo(nullptr, MessageKind::Confirmation, "Delete?", true), true);
        PressInNextDialog(Qt::Key_Return);
        QCOMPARE(AskOkCancel(nullptr, "Go on?", false), false);
    }

    void escapeAnswersCancelElseNoElseOk() {
        PressInNextDialog(Qt::Key_Escape);
        // Escape gives Cancel when it is offered, otherwise No, and on an Ok-only box Ok.
        QCOMPARE(AskYesNoCancel(nullptr, "Apply?", true), Answer::Cancel);
        PressInNextDialog(Qt::Key_Escape);
        QCOMPARE(AskYesNo(nullptr, MessageKind::Warning, "Sure?", true), false);
        MessageDialog ok(MessageKind::Error, "Bad", {Button::Ok}, Button::Ok);
        // Using the dialog as the timer's context drops the call if the dialog is gone before it
        // fires.
        QTimer::singleShot(0, &ok, [&ok] { QTest::keyClick(&ok, Qt::Key_Escape); });
        QCOMPARE(ok.Run(), Button::Ok);
    }

    void kindsTitlesAndPlainText() {
        MessageDialog d(MessageKind::Confirmation, "Save & quit?", {Button::Yes, Button::No},
                        Button::Yes);
        QCOMPARE(d.windowTitle(), QString("Confirm"));
        bool textShown = false;
        for (QLabel* label : d.findChildren<QLabel*>())
            textShown |= label->text() == "Save & quit?" && label->textFormat() == Qt::PlainText;
        QVERIFY(textShown);
        QVERIFY(d.ButtonWidget(Button::Yes)->isDefault());
        QCOMPARE(MessageDialog(MessageKind::Warning, "", {Button::Ok}, Button::Ok).windowTitle(),
                 QString("Warning"));
        QCOMPARE(MessageDialog(MessageKind::Error, "", {Button::Ok}, Button::Ok).windowTitle(),
                 QString("Error"));
    }

    void progressCancelAllKeepsTheWindowOpen() {
        // Building the form registers it as the current progress form, and an empty title falls
        // back to a placeholder.
        ProgressForm p(ProgressMode::CancelAll, "", "", 100, 0, "");
        QCOMPARE(ProgressForm::Current(), &p);
        QCOMPARE(p.windowTitle(), QString("[Your title here]"));
        p.Show();
        QVERIFY(p.CancelButton() && p.CancelAllButton());
        QCOMPARE(p.State(), ProgressState::Running);
        // Cancel All changes the state but leaves the window open, so a later Cancel can still
        // change the state to Cancelled.
        QTest::mouseClick(p.CancelAllButton(), Qt::LeftButton);
        QCOMPARE(p.State(), ProgressState::CancelledAll);
        QVERIFY(p.isVisible());
        QTest::mouseClick(p.CancelButton(), Qt::LeftButton);
        QCOMPARE(p.State(), ProgressState::Cancelled);
    }

    void progressModesAndRegistration() {
        {
            ProgressForm noButton(ProgressMode::NoButton, "Saving", "file", 10, 0, "");
            noButton.Show();
            QVERIFY(!noButton.CancelButton() && !noButton.CancelAllButton());
            noButton.close();
            // The form without buttons ignores close and stays visible.
            QVERIFY(noButton.isVisible()); // refuses to be closed
            ProgressForm single(static_cast<ProgressMode>(3), "Scan", "file", 10, 0, "");
            QVERIFY(single.CancelButton() && !single.CancelAllButton());
            // The form built last becomes the current one.
            QCOMPARE(ProgressForm::Current(), &single);
        }
        // Both forms have been destroyed at the end of the scope, and no current form is left
        // afterwards.
        QCOMPARE(ProgressForm::Current(), nullptr);
    }

    void inputQueryReturnsTextOnlyOnOk() {
        QTimer::singleShot(0, [] {
            auto* form = qobject_cast<InputQueryForm*>(QApplication::activeModalWidget());
            QVERIFY(form);
            form->Edit()->setText("Nouns");
            form->accept();
        });
        QCOMPARE(InputQuery(nullptr, "Meta tag", "Name:", QFont()),
                 std::optional<QString>("Nouns"));
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        // Closing the query returns nullopt even though the field started with "x"; only accepting
        // returns the text.
        QCOMPARE(InputQuery(nullptr, "Meta tag", "Name:", QFont(), "x"), std::nullopt);
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
