/*
 * Covers the workspace dialogs and a full save/open cycle. The options dialog starts from Session
 * flags, or with Frequency checked for Save As, and OK writes its boxes back to Session. The
 * recent-workspaces dialog leaves out the open workspace. The export dialog enables OK by format:
 * a folder, plus a tag for tag export, or an output file for TMX. It refuses a missing folder only
 * on accept. The last test saves a workspace, refuses Save As onto the open file, writes the
 * companion file on exit, and reopens everything in a new Session.
 */
#include "../core/test_corpus.h"
#include "gui/app/main_window.h"
#include "gui/workspace/export_dialog.h"
#include "gui/workspace/workspace_dialogs.h"
#include "workspace/workspace_file.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

using namespace tavrinel;
using namespace tavrinel::gui;

class WorkspaceCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void optionsDialogStartsCheckedForSaveAsAndStoresOnOk() {
        test::TestSession t;
        t.Session.KeepFrequency = false;
        // With true, the Save As form checks Frequency even though KeepFrequency is false. The
        // plain Save form below mirrors the session's flags.
        WorkspaceOptionsDialog saveAs(t.Session, true);
        QVERIFY(saveAs.Frequency()->isChecked());
        // The word index is kept only when asked for, by Save Workspace As too.
        QVERIFY(!saveAs.WordIndex()->isChecked());
        QCOMPARE(saveAs.WordIndex()->text(), QString("&Word index"));
        WorkspaceOptionsDialog save(t.Session, false);
        QVERIFY(!save.Frequency()->isChecked() && save.LinesPages()->isChecked());
        QCOMPARE(save.SegmentIndexes()->text(), QString("&Format and Alignment info"));
        save.LinesPages()->setChecked(false);
        save.WordIndex()->setChecked(true);
        // Accepting writes the boxes back: LinesPages and Frequency become false and WordIndex
        // true. WatchedTags and SegmentIndexes, left untouched, stay true.
        save.accept();
        QVERIFY(!t.Session.KeepLinesPages && !t.Session.KeepFrequency);
        QVERIFY(t.Session.KeepWatchedTags && t.Session.KeepSegmentIndexes);
        QVERIFY(t.Session.KeepWordIndex);
    }

    void recentDialogListsTheOtherWorkspaces() {
        test::TestSession t;
        t.Session.RecentWorkspaces = {"/w/Open.TWS", "/w/b/Second.TWS", "/w/Third.TWS"};
        t.Session.CurrentWorkspace = "/w/Open.TWS";
        RecentWorkspacesDialog dialog(t.Session);
        // The open workspace is left out, so three recent entries give two rows. Each row shows
        // its file name until FullPath is checked.
        QCOMPARE(dialog.List()->count(), 2);
        QCOMPARE(dialog.List()->item(0)->text(), QString("Second.TWS"));
        // Chosen gives the full path of the current row, the first row here, even while only names
        // are shown.
        QCOMPARE(dialog.Chosen(), QString("/w/b/Second.TWS"));
        dialog.FullPath()->setChecked(true);
        QCOMPARE(dialog.List()->item(1)->text(), QString("/w/Third.TWS"));
        dialog.List()->setCurrentRow(1);
        QCOMPARE(dialog.Chosen(), QString("/w/Third.TWS"));
    }

    void exportDialogEnablesOkAndKeepsOpenForAMissingFolder() {
        test::TestSession t;
        ExportDialog dialog(t.Session);
        // A folder of only spaces counts as empty and keeps OK disabled. A folder that does not
        // exist still enables OK and is refused only on accept.
        dialog.Folder()->setText("  ");
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.Folder()->setText(QString::fromStdString(t.Folder.Path() + "missing"));
        QVERIFY(dialog.OkButton()->isEnabled());
        // The tag field appears only for tag export, and a blank tag disables OK again.
        dialog.Tags()->setChecked(true);
        QVERIFY(!dialog.Tag()->isHidden());
        dialog.Tag()->setText(" ");
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.Tag()->setText("seg");
        QCOMPARE(dialog.Utf8()->text(), QString("UTF-8"));
        QVERIFY(dialog.Utf8()->isVisibleTo(&dialog) && !dialog.Utf8()->isChecked());
        dialog.Utf8()->setChecked(true);
        // Because the folder is missing, accept leaves the dialog with a Rejected result and posts
        // kExportDirMissing through the scripted UI.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QString::fromStdString(t.Ui.Messages.back().Text), QString(kExportDirMissing));
        dialog.Folder()->setText(QString::fromStdString(t.Folder.Path()));
        // With an existing folder, accept succeeds and stores the tag format and the UTF-8 choice
        // in CommonConfig.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(t.Session.CommonConfig.ExportAlignFormat, std::uint8_t(kExportTags));
        QVERIFY(t.Session.CommonConfig.ExportUtf8);

        // TMX swaps the folder field for an output file field and shows the line-break option
        // instead of the header option. OK stays off until a file is named.
        dialog.Tmx()->setChecked(true);
        QVERIFY(!dialog.Folder()->isVisibleTo(&dialog));
        QVERIFY(dialog.OutputFile()->isVisibleTo(&dialog));
        QVERIFY(dialog.KeepLineBreaks()->isVisibleTo(&dialog) &&
                !dialog.Header()->isVisibleTo(&dialog));
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.OutputFile()->setText(QString::fromStdString(t.Folder.Path() + "tm.tmx"));
        dialog.KeepEmpty()->setChecked(true);
        dialog.accept();
        QCOMPARE(t.Session.CommonConfig.ExportAlignFormat, std::uint8_t(kExportTmx));
        QCOMPARE(t.Session.CommonConfig.ExportFile, t.Folder.Path() + "tm.tmx");
        QVERIFY(t.Session.CommonConfig.ExportKeepEmpty);
    }

    void saveAsOpenAndSaveOnExit() {
        test::TestSession t;
        std::string workspace = t.Folder.Path() + "EUROPARL.TWS";
        {
            MainWindow w(t.Session);
            t.Session.AddLanguage();
            t.AddFile(0, "en.txt", "The cat sat.\n");
            t.AddFile(1, "fr.txt", "Le chat.\n");
            w.Actions().CollectTags->trigger();
            QVERIFY(w.SaveWorkspaceTo(workspace));
            QCOMPARE(w.windowTitle(), QString("Tavrinel - Europarl"));
            QVERIFY(w.WorkspaceOpen());
            // A saved workspace becomes the open one and goes to the front of the recent list.
            QCOMPARE(t.Session.RecentWorkspaces.front(), workspace);

            std::size_t messages = t.Ui.Messages.size();
            // Saving as the path already open is refused with exactly one new message,
            // kOverwriteCurrentWorkspace.
            w.SaveWorkspaceAs(workspace);
            QCOMPARE(t.Ui.Messages.size(), messages + 1);
            QCOMPARE(QString::fromStdString(t.Ui.Messages.back().Text),
                     QString(kOverwriteCurrentWorkspace));

            // The companion file is deleted first, so finding it again proves that closing with
            // SaveOnExit checked wrote it.
            std::filesystem::remove(CompanionPath(workspace));
            w.Actions().SaveOnExit->setChecked(true);
            w.close();
            QVERIFY(std::filesystem::exists(CompanionPath(workspace)));
        }

        ScriptedUi ui;
        // A second Session, with its own scripted UI, reopens the file, so every value checked
        // below must come from the saved workspace.
        Session opened(ui, Folders{t.Folder.Path(), t.Folder.Path() + "config/", t.Folder.Path()});
        MainWindow w(opened);
        QVERIFY(w.OpenWorkspaceFile(workspace));
        QCOMPARE(w.windowTitle(), QString("Tavrinel - Europarl"));
        QCOMPARE(opened.Language(1).FileCount(), 1);
        QVERIFY(opened.CorpusComplete(false));
        // WorkspacePath becomes the folder that holds the workspace file.
        QCOMPARE(opened.WorkspacePath, t.Folder.Path());
        // One French file was added alongside the English one, so the status panel reports one
        // parallel file.
        QCOMPARE(w.StatusPanel1(), QString(" 1 parallel file loaded"));
    }
};

QTEST_MAIN(WorkspaceCommandsTest)
#include "WorkspaceCommandsTest.moc"
