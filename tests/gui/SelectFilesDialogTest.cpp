/*
 * Checks the file selection dialog on a session with two languages. The language lists are padded
 * with N/A up to the longest list, and choosing a row in one list chooses it in every list. The
 * Show and Alignment buttons follow the chosen row, and Show emits showRequested with that row.
 */
#include "../core/test_corpus.h"
#include "gui/corpus/select_files_dialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

class SelectFilesDialogTest : public QObject {
    Q_OBJECT

private slots:
    void rowsArePaddedAndSelectedAcrossColumns() {
        // Language 0 gets two files and language 1 gets one, so list 1 is padded to two rows, the
        // second being N/A.
        test::TestSession t;
        t.Session.AddLanguage();
        t.AddFile(0, "a1.txt", "x");
        t.AddFile(0, "a2.txt", "x");
        t.AddFile(1, "b1.txt", "x");
        SelectFilesDialog d(t.Session);
        QCOMPARE(d.windowTitle(), QString("Select Files to View"));
        QCOMPARE(d.FileList(1)->count(), 2);
        QCOMPARE(d.FileList(1)->item(1)->text(), QString("N/A"));
        // No row is chosen at first, so Show is off.
        QVERIFY(!d.ShowButton()->isEnabled());

        // Choosing row 0 in list 1 also moves list 0 to row 0.
        d.FileList(1)->setCurrentRow(0);
        QCOMPARE(d.FileList(0)->currentRow(), 0);
        QVERIFY(d.ShowButton()->isEnabled());
        QVERIFY(!d.AlignmentButton()->isEnabled()); // not scanned yet
        // Row 1 is the N/A row in list 1, so Show turns off again.
        d.FileList(0)->setCurrentRow(1);
        QCOMPARE(d.FileList(1)->currentRow(), 1);
        QVERIFY(!d.ShowButton()->isEnabled());

        // Full paths replace the bare name with the folder path plus the name; the chosen row
        // stays 1.
        d.FullPathsBox()->setChecked(true);
        QCOMPARE(d.FileList(0)->item(1)->text(),
                 QString::fromStdString(t.Folder.Path() + "a2.txt"));
        QCOMPARE(d.Row(), 1);

        // Once the indexes are built, choosing a row also enables Alignment.
        test::BuildAllIndexes(t.Session);
        d.FileList(0)->setCurrentRow(0);
        QVERIFY(d.AlignmentButton()->isEnabled());
        // The spy records one emission, whose first argument is the chosen row.
        QSignalSpy shown(&d, &SelectFilesDialog::showRequested);
        d.ShowButton()->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toInt(), 0);
    }
};

QTEST_MAIN(SelectFilesDialogTest)
#include "SelectFilesDialogTest.moc"
