/*
 * Checks LoadDialog against a session of two languages. It covers how the dialog lists files,
 * refuses duplicates, shows and sets the UTF-8 state, reorders files, imports a TMX file, changes
 * the language count and asks before dropping changes. Question answers come from the
 * TestSession's scripted Ui; the one test that goes through LoadDialog::Run answers the modal
 * dialog with a zero-delay timer instead. LoadedCorpus gives each test a fresh session whose
 * English language holds three files.
 */
#include "../core/test_corpus.h"
#include "gui/corpus/load_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

/// English and French, language 1 holding a.txt, b.txt and c.txt.
struct LoadedCorpus {
    test::TestSession T;
    QString A, B, C;
    LoadedCorpus() {
        Session& s = T.Session;
        s.AddLanguage();
        s.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        s.Language(1).SetLanguage(0x040C, GetLanguageName(0x040C));
        // Each file is written to the temporary folder and added to language 0 by its full path,
        // which is also kept in A, B or C.
        for (QString* path : {&A, &B, &C}) {
            std::string name = std::string(1, char('a' + (path - &A))) + ".txt";
            std::string full = T.Folder.Put(name, "text");
            s.Language(0).AddFile({full, false, 0, full});
            *path = QString::fromStdString(full);
        }
    }
    // The configured names are full paths, so they compare directly against A, B and C.
    QStringList Configured(int lang) const {
        QStringList names;
        for (const auto& f : T.Session.Language(lang).Files)
            names << QString::fromStdString(f.Entry.Name);
        return names;
    }
};

QStringList Items(QListWidget* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

class LoadDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLanguagesAndFiles() {
        LoadedCorpus corpus;
        LoadDialog d(corpus.T.Session, false);
        QCOMPARE(d.windowTitle(), QString("Load Corpus Files"));
        // The count box shows the session's two languages.
        QCOMPARE(d.CountBox()->currentText(), QString("2"));
        QCOMPARE(d.LanguageBox(1)->currentText(), QString::fromStdString(GetLanguageName(0x040C)));
        // Only names are shown until full paths are asked for.
        QCOMPARE(Items(d.FileList(0)), QStringList({"a.txt", "b.txt", "c.txt"}));
        d.FullPathsBox()->setChecked(true);
        QCOMPARE(d.FileList(0)->item(0)->text(), corpus.A);
        // With nothing selected there is nothing to remove or show.
        QVERIFY(!d.RemoveButton()->isEnabled() && !d.ShowButton()->isEnabled());
        QVERIFY(!d.OptionsButton()->isEnabled());
        d.AlignFormatBox()->setCurrentIndex(Underlying(AlignFormatKind::StartStop));
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is raised by hand; the StartStop format enables the options button.
        emit d.AlignFormatBox()->activated(Underlying(AlignFormatKind::StartStop));
        QVERIFY(d.OptionsButton()->isEnabled());
    }

    void sameFileTwiceAndAFileOfAnotherLanguage() {
        LoadedCorpus corpus;
        LoadDialog d(corpus.T.Session, false);
        QString d1 = QString::fromStdString(corpus.T.Folder.Put("d.txt", "text"));
        d.AddFiles(1, {d1});
        // Adding d.txt again along with b.txt, which English already holds, leaves a single d.txt
        // in language 1. The only warning names English, so the repeat within language 1 is
        // dropped without a warning.
        d.AddFiles(1, {d1, corpus.B});
        QCOMPARE(Items(d.FileList(1)), QStringList({"d.txt"}));
        auto warnings = corpus.T.Ui.Texts(MessageKind::Warning);
        QCOMPARE(warnings.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(warnings[0]),
                 "File \"" + corpus.B + "\" already exists into " +
                     QString::fromStdString(GetLanguageName(kEnglishUS)) + " corpus.");
    }

    void utf8BoxIsGrayedForAMixedSelectionAndAClickChecksBoth() {
        LoadedCorpus corpus;
        LoadDialog d(corpus.T.Session, false);
        QListWidget* list = d.FileList(0);
        list->item(0)->setSelected(true);
        // With one file selected, a click ticks it.
        d.Utf8Box(0)->click();
        QCOMPARE(d.Utf8Box(0)->checkState(), Qt::Checked);
        list->item(1)->setSelected(true);
        QVERIFY(d.Utf8Box(0)->isEnabled());
        // A selection that mixes ticked and unticked files shows the partial state, and a click
        // from there ticks both.
        QCOMPARE(d.Utf8Box(0)->checkState(), Qt::PartiallyChecked);
        d.Utf8Box(0)->click();
        QCOMPARE(d.Utf8Box(0)->checkState(), Qt::Checked);
        QVERIFY(d.Plan().Language(0).Files[0].IsUtf8 && d.Plan().Language(0).Files[1].IsUtf8);
        QVERIFY(d.RemoveButton()->isEnabled() && d.ShowButton()->isEnabled());
    }

    void utf8FilesComeTickedAndTheBoxSpeaksForTheListWhileNothingIsSelected() {
        LoadedCorpus corpus;
        LoadDialog d(corpus.T.Session, false);
        QCheckBox* box = d.Utf8Box(1);
        QVERIFY(!box->isEnabled()); // an empty list
        const QString utf8 =
            QString::fromStdString(corpus.T.Folder.Put("fr-utf8.txt", "La lumi\xC3\xA8re.\n"));
        const QString ansi =
            QString::fromStdString(corpus.T.Folder.Put("fr-1252.txt", "La lumi\xE8re.\n"));
        const QString bom =
            QString::fromStdString(corpus.T.Folder.Put("bom.txt", "\xEF\xBB\xBFLa"));
        // Each file is ticked as UTF-8 by its content: the first and third are detected, the
        // second is not.
        d.AddFiles(1, {utf8, ansi, bom});
        const auto& files = d.Plan().Language(1).Files;
        QCOMPARE(files[0].IsUtf8, true);
        QCOMPARE(files[1].IsUtf8, false);
        QCOMPARE(files[2].IsUtf8, true);
        QVERIFY(box->isEnabled());
        // Nothing is selected, so the box reflects the whole list; the list is mixed, hence
        // partial, and a click ticks every file.
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        box->click();
        QVERIFY(files[0].IsUtf8 && files[1].IsUtf8 && files[2].IsUtf8);
        d.FileList(1)->item(0)->setSelected(true);
        box->click(); // the user may untick a detected file
        QCOMPARE(files[0].IsUtf8, false);
        QCOMPARE(files[1].IsUtf8, true);
    }

    void reorderingAbcToCabIsAppliedByOk() {
        LoadedCorpus corpus;
        bool shown = false;
        // A missing dialog returns early, so the test fails on `shown` instead of dereferencing
        // null.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<LoadDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            shown = true;
            d->FileList(0)->item(2)->setSelected(true);
            // Dropping the selection at row 0 moves c.txt to the top and keeps it selected.
            d->DropSelection(0, 0);
            QCOMPARE(Items(d->FileList(0)), QStringList({"c.txt", "a.txt", "b.txt"}));
            QVERIFY(d->FileList(0)->item(0)->isSelected());
            d->accept();
        });
        // OK writes the new order into language 0 and sends a FilesExchanged notification.
        QCOMPARE(LoadDialog::Run(corpus.T.Session, false, nullptr), LoadOutcome::Confirmed);
        QVERIFY(shown);
        QCOMPARE(corpus.Configured(0), QStringList({corpus.C, corpus.A, corpus.B}));
        QVERIFY(!corpus.T.Ui.SentOf<FilesExchanged>(true).empty());
    }

    void importTmxReplacesTheLanguagesByThoseOfTheFile() {
        LoadedCorpus corpus;
        std::string tmx = corpus.T.Folder.Put(
            "tm.tmx", "<tmx version=\"1.4\"><body><tu><tuv xml:lang=\"de-DE\"><seg>Hallo</seg>"
                      "</tuv><tuv xml:lang=\"es-ES\"><seg>Hola</seg></tuv><tuv xml:lang=\"it\">"
                      "<seg>Ciao</seg></tuv></tu></body></tmx>");
        LoadDialog d(corpus.T.Session, false);
        QString folder = QString::fromStdString(corpus.T.Folder.Path());
        // The file's three tuv languages replace both existing ones. Each language's segments go
        // to a text file in `folder` named after the TMX file and the language code, marked as
        // UTF-8 and using the new-line alignment format.
        d.ImportTmx(QString::fromStdString(tmx), folder);
        QCOMPARE(d.CountBox()->currentText(), QString("3"));
        QCOMPARE(d.LanguageBox(0)->currentText(), QString::fromStdString(GetLanguageName(0x0407)));
        QCOMPARE(Items(d.FileList(2)), QStringList({"tm.it.txt"}));
        QCOMPARE(d.AlignFormatBox()->currentIndex(), int(AlignFormatKind::NewLine));
        d.FileList(1)->item(0)->setSelected(true);
        QCOMPARE(d.Utf8Box(1)->checkState(), Qt::Checked);

        // A malformed file reports its name and line, and leaves the lists from the earlier import
        // unchanged.
        d.ImportTmx(QString::fromStdString(corpus.T.Folder.Put("bad.tmx", "<tmx>")), folder);
        QVERIFY(corpus.T.Ui.Messages.back().Text.starts_with("bad.tmx, line 1: "));
        QCOMPARE(Items(d.FileList(2)), QStringList({"tm.it.txt"}));
    }

    void twoToThreeLanguagesAndCancel() {
        LoadedCorpus corpus;
        LoadDialog d(corpus.T.Session, false);
        d.CountBox()->setCurrentIndex(1);
        // Index 1 stands for three languages, and the session count changes at once, before OK.
        emit d.CountBox()->activated(1);
        QCOMPARE(corpus.T.Session.LanguagesCount, 3);
        QVERIFY(d.FileList(2) != nullptr);
        QCOMPARE(d.LanguageBox(2)->currentIndex(), -1); // undefined
        corpus.T.Ui.Answers = {Answer::No};             // do not apply the changes
        d.reject();
        QCOMPARE(corpus.T.Ui.Questions,
                 std::vector<std::string>{"You have made changes. Apply them now?"});
        // Declining to apply restores two languages, and language 0 keeps its three files.
        QCOMPARE(corpus.T.Session.LanguagesCount, 2);
        QCOMPARE(corpus.Configured(0).size(), 3);
    }

    void firstRunLeftUndefinedEndsTheProgramOnYes() {
        test::TestSession t;
        LoadDialog d(t.Session, true);
        // On a first run, language 0 starts at the user's default language.
        QCOMPARE(d.LanguageBox(0)->currentText(),
                 QString::fromStdString(GetLanguageName(UserDefaultLanguage())));
        t.Ui.Answers = {Answer::No};
        d.reject();
        QVERIFY(!d.ExitRequested()); // No keeps the dialog open
        d.reject();                  // the scripted answer is Yes now
        QVERIFY(d.ExitRequested());
    }
};

QTEST_MAIN(LoadDialogTest)
#include "LoadDialogTest.moc"
