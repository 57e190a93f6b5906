/*
 * Tests of how a result window's concordance leaves the program: the save and print options
 * dialogs, printing to a PDF that is read back with pdftotext, saving to a text file, and the
 * larger context window opened from a hit. Fixture loads the given number of verse pairs into a
 * ResultWindow wired to a QuietHub, which drops all notifications. It then searches for word, so
 * each verse yields one hit.
 */
#include "../core/verse_corpus.h"
#include "gui/results/larger_context_window.h"
#include "gui/results/output_options_dialog.h"
#include "gui/results/result_window.h"
#include "gui/ui/strings_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

struct QuietHub : NotificationHub {
    void NotifyMain(const Notification&) override {}
    void NotifyChildren(const Notification&) override {}
    void PostStatusText(const QString*) override {}
};

/// A result window holding the hits of "word" in `verses` verse pairs.
struct Fixture {
    test::TestSession T;
    QuietHub Hub;
    std::unique_ptr<ResultWindow> Window;

    explicit Fixture(int verses) {
        test::LoadVerses(T, verses);
        T.Session.CommonConfig.MaximumHits = 100000;
        Window = std::make_unique<ResultWindow>(T.Session, Hub, 0);
        // Otherwise closing would delete a window that the unique_ptr still owns.
        Window->setAttribute(Qt::WA_DeleteOnClose, false);
        SearchRec request;
        request.Terms = request.Patterns = {"word"};
        Window->RunSearch(request);
    }
};

/// The text of a PDF file as pdftotext reads it.
QString PdfText(const QString& pdf) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", pdf, "-"});
    // Waits with no time limit; if pdftotext cannot run, the text returned is empty and the checks
    // that read it fail.
    reader.waitForFinished(-1);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class ResultOutputTest : public QObject {
    Q_OBJECT

private slots:
    /// The options start at zero on language 1; page numbers need pages shown, relative lines
    /// need page numbers; printing offers "Printer..." instead of "Save As HTML".
    void optionsDialogRules() {
        Fixture f(2);
        QCOMPARE(f.Window->SaveOptions(), OutputOptions{});
        OutputOptions withPages;
        withPages.PageNumbers = withPages.RelativeLines = true;
        // Page numbers are requested but ShowPages is off, so both boxes come up disabled and
        // unchecked; the language list starts with All and selects language 0.
        OutputOptionsDialog save(f.T.Session, withPages, 2, false, {});
        QCOMPARE(save.windowTitle(), QString("Parallel Concordance - Save as File Options"));
        QCOMPARE(save.Language()->currentText(),
                 QString::fromStdString(f.T.Session.Language(0).LanguageName));
        QCOMPARE(save.Language()->itemText(0), QString("All"));
        QVERIFY(!save.PageNumbers()->isEnabled() && !save.PageNumbers()->isChecked());
        QVERIFY(!save.RelativeLines()->isEnabled() && !save.RelativeLines()->isChecked());
        QCOMPARE(save.MaxLines()->singleStep(), 25);
        QVERIFY(save.Html());

        // With ShowPages on both boxes are offered, and unchecking page numbers both disables and
        // clears relative lines.
        f.T.Session.CommonConfig.ShowPages = true;
        OutputOptionsDialog print(f.T.Session, withPages, 2, true, [] {});
        QCOMPARE(print.windowTitle(), QString("Parallel Concordance - Print Options"));
        QVERIFY(!print.Html());
        QVERIFY(print.PageNumbers()->isEnabled() && print.RelativeLines()->isEnabled());
        print.PageNumbers()->setChecked(false);
        QVERIFY(!print.RelativeLines()->isEnabled() && !print.RelativeLines()->isChecked());

        SuppressOptionsDialog suppress({});
        suppress.Box(SuppressKind::NormalTags)->click();
        suppress.Box(SuppressKind::SpecialTags)->click();
        // With both tag kinds already suppressed, the click on Words is refused.
        suppress.Box(SuppressKind::Words)->click();
        QVERIFY(!suppress.Box(SuppressKind::Words)->isChecked());
        QVERIFY(!suppress.Options().SuppressWords);
    }

    /// A print of every language goes to a PDF file: header, page numbers, footer and every
    /// hit in [[ ]].
    void printsToPdf() {
        Fixture f(120);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("result.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        OutputOptions all;
        // Language -1 prints every language, which the header names as All.
        all.Language = -1;
        f.Window->PrintTo(printer, all);
        QVERIFY(!f.Window->Busy());
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("Parallel Concordance: All"), qPrintable(text.left(400)));
        QVERIFY(text.contains("Page 1"));
        QVERIFY(text.contains("Page 2"));
        QVERIFY(text.contains("Printed by Tavrinel on"));
        // 120 hits fill more than one page, and each key word appears once, wrapped in [[ ]].
        QCOMPARE(text.count("[[word]]"), 120);
        QVERIFY(text.contains("verbo"));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }

    /// Saving writes the lines with their key words in [[ ]].
    void savesText() {
        Fixture f(3);
        QTemporaryDir folder;
        const std::string path = folder.filePath("result.txt").toStdString();
        // With default options the three verses give three marked key words in the file.
        f.Window->SaveTo(path, {});
        QFile saved(QString::fromStdString(path));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString(saved.readAll()).count("[[word]]"), 3);
    }

    /// The first hit lies near its file's start: the context starts there, the hit selected;
    /// the same line opens the same window; a deleted line takes its window along.
    void largerContextNearAFileStart() {
        Fixture f(3);
        LargerContextWindow* window = f.Window->ShowLargerContext(0, 0);
        QVERIFY(window);
        const LargerContext& context = window->Context();
        QVERIFY(context.Text.starts_with("In the beginning was the word"));
        QCOMPARE(context.Text.substr(static_cast<std::size_t>(context.HitStart),
                                     static_cast<std::size_t>(context.HitLength)),
                 std::string("word"));
        QCOMPARE(window->Text()->textCursor().selectedText(), QString("word"));
        // Asking again for the same line returns the window already open rather than a new one.
        QCOMPARE(f.Window->ShowLargerContext(0, 0), window);
        QVERIFY(f.Window->ShowLargerContext(1, 0) != window);

        QPointer<LargerContextWindow> watched(window);
        // The context size changes and the window is told. Deleting row 0 of language 0 then hides
        // or deletes the context window showing it, and QTRY waits for the deferred deletion.
        f.T.Session.BigContextSize = 30;
        f.Window->Notify(LargerContextSizeChanged{});
        f.Window->View(0)->SetItemIndex(0);
        f.Window->FocusLanguage(0);
        f.Window->DeleteSelected();
        QVERIFY(!watched || watched->isHidden());
        QTRY_VERIFY(!watched);
    }
};

QTEST_MAIN(ResultOutputTest)
#include "ResultOutputTest.moc"
