/*
 * Tests the text format dialog against a fresh ConcordConfig. OK copies the heading choice and a
 * trimmed pattern into the config. The sentences-only form shows a single group box. Rejecting
 * puts the sentence options back to ".!?" and the default abbreviation flag.
 */
#include "gui/config/text_format_dialog.h"
#include "session/concord_config.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

class TextFormatDialogTest : public QObject {
    Q_OBJECT

private slots:
    void okStoresTheChoices() {
        ConcordConfig c(0);
        TextFormatDialog d(c, false);
        QCOMPARE(d.windowTitle(), QString("Text format"));
        QCOMPARE(d.HeadingList()->count(), 3);
        QCOMPARE(d.ParagraphList()->itemText(2), QString("Two New Lines delimited"));
        d.HeadingList()->setCurrentIndex(hfPattern);
        // The spaces around the pattern are expected to be trimmed away when it is stored.
        d.HeadingPattern()->setText(" Chapter %r ");
        QVERIFY(d.Apply());
        QCOMPARE(c.HeadingFormat, std::uint8_t(hfPattern));
        QCOMPARE(QString::fromStdString(c.HPattern), QString("Chapter %r"));
        // Apply returns true only when something changed: a second dialog opened on the values
        // just stored has nothing to write, so it returns false.
        QVERIFY(!TextFormatDialog(c, false).Apply()); // nothing changed the second time
    }

    void sentencesOnlyHidesTheOtherBoxes() {
        ConcordConfig c(0);
        TextFormatDialog d(c, true);
        d.show();
        int visible = 0;
        // isVisible() yields a bool, which adds 0 or 1, so this counts the boxes actually shown.
        for (QGroupBox* box : d.findChildren<QGroupBox*>())
            visible += box->isVisible();
        QCOMPARE(visible, 1);
    }

    void cancelRestoresTheSentenceOptions() {
        ConcordConfig c(0);
        TextFormatDialog d(c, false);
        // These edits come after the dialog was built, so reject is expected to replace them with
        // ".!?" and the default flag.
        c.SentDelimiters = "."; // as the sentence options dialog would change it
        c.SmartAbbrDetect = !c.SmartAbbrDetect;
        d.reject();
        QCOMPARE(QString::fromStdString(c.SentDelimiters), QString(".!?"));
        QCOMPARE(c.SmartAbbrDetect, ConcordConfig(0).SmartAbbrDetect);
    }
};

QTEST_MAIN(TextFormatDialogTest)
#include "TextFormatDialogTest.moc"
