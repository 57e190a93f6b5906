/*
 * Tests the alignment error dialog. One test checks that its labels show both file names and the
 * message, and that the fifth constructor argument labels the default first button. The other
 * checks what Run() returns: 1 for the first button, and 2 for the second button or Escape.
 */
#include "gui/align/align_error_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tavrinel::gui;

class AlignErrorDialogTest : public QObject {
    Q_OBJECT

    static AlignErrorDialog* Make() {
        return new AlignErrorDialog("en.txt", "fr.txt", "Different number of sections.",
                                    "Ignore Sections", "Fix");
    }

private slots:
    void showsTheFilesTheMessageAndBothButtons() {
        std::unique_ptr<AlignErrorDialog> d(Make());
        QStringList texts;
        // Labels with no text are skipped, so only the three given strings are compared, in child
        // order.
        for (QLabel* label : d->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        QCOMPARE(texts, (QStringList{"en.txt", "fr.txt", "Different number of sections."}));
        QCOMPARE(d->FirstButton()->text(), QString("Fix"));
        QCOMPARE(d->SecondButton()->text(), QString("Ignore Sections"));
        QVERIFY(d->FirstButton()->isDefault());
    }

    void answersOneForTheFirstButtonAndTwoOtherwise() {
        struct Case {
            std::function<void(AlignErrorDialog&)> Act;
            int Answer;
        };
        const Case cases[] = {
            {[](AlignErrorDialog& d) { d.FirstButton()->click(); }, 1},
            {[](AlignErrorDialog& d) { d.SecondButton()->click(); }, 2},
            {[](AlignErrorDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        };
        for (const Case& c : cases) {
            std::unique_ptr<AlignErrorDialog> d(Make());
            // The action is queued with a zero delay so that it fires only once Run() is
            // processing events.
            QTimer::singleShot(0, d.get(), [&] { c.Act(*d); });
            QCOMPARE(d->Run(), c.Answer);
        }
    }
};

QTEST_MAIN(AlignErrorDialogTest)
#include "AlignErrorDialogTest.moc"
