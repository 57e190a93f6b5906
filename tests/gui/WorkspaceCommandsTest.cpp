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
        t.session.KeepFrequency = false;
        WorkspaceOptionsDialog saveAs(t.session, true);
        QVERIFY(saveAs.Frequency()->isChecked());
        WorkspaceOptionsDialog save(t.session, false);
        QVERIFY(!save.Frequency()->isChecked() && save.LinesPages()->isChecked());
        QCOMPARE(save.SegmentIndexes()->text(), QString("&Format and Alignment info"));
        save.LinesPages()->setChecked(false);
        save.accept();
        QVERIFY(!t.session.KeepLinesPages && !t.session.KeepFrequency);
        QVERIFY(t.session.KeepWatchedTags && t.session.KeepSegmentIndexes);
    }

    void recentDialogListsTheOtherWorkspaces() {
        test::TestSession t;
        t.session.RecentWorkspaces = {"/w/Open.TWS", "/w/b/Second.TWS", "/w/Third.TWS"};
        t.session.CurrentWorkspace = "/w/Open.TWS";
        RecentWorkspacesDialog dialog(t.session);
        QCOMPARE(dialog.List()->count(), 2);
        QCOMPARE(dialog.List()->item(0)->text(), QString("Second.TWS"));
        QCOMPARE(dialog.Chosen(), QString("/w/b/Second.TWS"));
        dialog.FullPath()->setChecked(true);
        QCOMPARE(dialog.List()->item(1)->text(), QString("/w/Third.TWS"));
        dialog.List()->setCurrentRow(1);
        QCOMPARE(dialog.Chosen(), QString("/w/Third.TWS"));
    }

    void exportDialogEnablesOkAndKeepsOpenForAMissingFolder() {
        test::TestSession t;
        ExportDialog dialog(t.session);
        dialog.Folder()->setText("  ");
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.Folder()->setText(QString::fromStdString(t.folder.Path() + "missing"));
        QVERIFY(dialog.OkButton()->isEnabled());
        dialog.Tags()->setChecked(true);
        QVERIFY(!dialog.Tag()->isHidden());
        dialog.Tag()->setText(" ");
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.Tag()->setText("seg");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QString::fromStdString(t.ui.Messages.back().Text), QString(kExportDirMissing));
        dialog.Folder()->setText(QString::fromStdString(t.folder.Path()));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(t.session.CommonConfig.ExportAlignFormat, std::uint8_t(kExportTags));
    }

    void saveAsOpenAndSaveOnExit() {
        test::TestSession t;
        std::string workspace = t.folder.Path() + "EUROPARL.TWS";
        {
            MainWindow w(t.session);
            t.session.AddLanguage();
            t.AddFile(0, "en.txt", "The cat sat.\n");
            t.AddFile(1, "fr.txt", "Le chat.\n");
            w.Actions().CollectTags->trigger();
            QVERIFY(w.SaveWorkspaceTo(workspace));
            QCOMPARE(w.windowTitle(), QString("Tavrinel - Europarl"));
            QVERIFY(w.WorkspaceOpen());
            QCOMPARE(t.session.RecentWorkspaces.front(), workspace);

            std::size_t messages = t.ui.Messages.size();
            w.SaveWorkspaceAs(workspace);
            QCOMPARE(t.ui.Messages.size(), messages + 1);
            QCOMPARE(QString::fromStdString(t.ui.Messages.back().Text),
                     QString(kOverwriteCurrentWorkspace));

            std::filesystem::remove(CompanionPath(workspace));
            w.Actions().SaveOnExit->setChecked(true);
            w.close();
            QVERIFY(std::filesystem::exists(CompanionPath(workspace)));
        }

        ScriptedUi ui;
        Session opened(ui, Folders{t.folder.Path(), t.folder.Path() + "config/", t.folder.Path()});
        MainWindow w(opened);
        QVERIFY(w.OpenWorkspaceFile(workspace));
        QCOMPARE(w.windowTitle(), QString("Tavrinel - Europarl"));
        QCOMPARE(opened.Language(1).FileCount(), 1);
        QVERIFY(opened.CorpusComplete(false));
        QCOMPARE(opened.WorkspacePath, t.folder.Path());
        QCOMPARE(w.StatusPanel1(), QString(" 1 parallel file loaded"));
    }
};

QTEST_MAIN(WorkspaceCommandsTest)
#include "WorkspaceCommandsTest.moc"
