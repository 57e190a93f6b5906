#include "../core/test_corpus.h"
#include "gui/app/main_window.h"
#include "gui/results/distribution_window.h"
#include "gui/results/result_window.h"
#include "gui/ui/strings_view.h"
#include "gui_helpers.h"
#include "results/concordance.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

using test::QuietHub;

/// English and Spanish books of numbered verses, one a line, aligned line by line and with
/// their line indexes; every English verse holds "word", every Spanish one "verbo".
void LoadBooks(test::TestSession& t, const std::vector<int>& verses) {
    t.EnglishWith(0x0C0A);
    Session& s = t.Session;
    for (std::size_t book = 0; book < verses.size(); ++book) {
        auto pair = std::make_unique<DoubleAlignIndex>();
        const auto add = [&](int language, const std::string& verse, AlignIndex& spans) {
            std::string text;
            auto lines = std::make_unique<IntegerList>();
            for (int i = 1; i <= verses[book]; ++i) {
                const auto start = static_cast<std::int32_t>(text.size());
                lines->Add(start);
                text += verse + " " + std::to_string(i) + ".";
                const auto end = static_cast<std::int32_t>(text.size());
                spans.AddItem({start, end, end - start});
                text += "\n";
            }
            t.AddFile(language, "book" + std::to_string(book + 1) + (language ? ".es" : ".en"),
                      text);
            s.Language(language).Files.back().Indexes.Lines = std::move(lines);
        };
        add(0, "In the beginning was the word", *pair->PivotIndex);
        add(1, "En el principio era el verbo", *pair->OtherIndex);
        s.AlignPairs[0]->push_back(std::move(pair));
    }
}

struct Fixture {
    test::TestSession T;
    QuietHub Hub;
    std::unique_ptr<ResultWindow> Window;

    /// The hits of "word", shown as `term`.
    explicit Fixture(const std::vector<int>& verses, const std::string& term = "word") {
        LoadBooks(T, verses);
        T.Session.CommonConfig.MaximumHits = 100000;
        Window = std::make_unique<ResultWindow>(T.Session, Hub, 0);
        Window->setAttribute(Qt::WA_DeleteOnClose, false);
        SearchRec request;
        request.Terms = {term};
        request.Patterns = {"word"};
        Window->RunSearch(request);
    }
    DistributionWindow& Open() { return *Window->ShowDistribution(); }
};

QHorizontalBarSeries* Series(const DistributionWindow& w) {
    return static_cast<QHorizontalBarSeries*>(w.Chart()->series().front());
}

QBarCategoryAxis* Categories(const DistributionWindow& w) {
    return static_cast<QBarCategoryAxis*>(w.Chart()->axes(Qt::Vertical).front());
}

QString HitsTitle(const DistributionWindow& w) {
    return w.Chart()->axes(Qt::Horizontal).front()->titleText();
}

/// Closes the message box that a command shows, once it is up.
void CloseNextMessage(QString* text) {
    QTimer::singleShot(0, [text] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        for (const QLabel* label : box->findChildren<QLabel*>())
            *text += label->text();
        box->close();
    });
}

using test::PdfText;

} // namespace

class DistributionWindowTest : public QObject {
    Q_OBJECT

private slots:
    /// One book: the whole corpus at 5 %, one series per language named after it in its
    /// colour, the first slice on top, the shares drawn beside the bars, "0 (0%)" for a
    /// language without hits; without "Per&cent" the slices are named by their lines.
    void positionChart() {
        Fixture f({40});
        DistributionWindow& w = f.Open();
        QCOMPARE(w.windowTitle(), QString("Hits Distribution"));
        QCOMPARE(w.ScopeBox()->currentText(), QString("All"));
        QCOMPARE(w.StepBox()->currentText(), QString("5%"));
        QVERIFY(w.PercentBox()->isChecked() && w.LabelsBox()->isChecked());
        const QList<QBarSet*> sets = Series(w)->barSets();
        QCOMPARE(sets.size(), 2);
        QCOMPARE(sets[0]->label(), QString::fromStdString(f.T.Session.Language(0).LanguageName));
        QCOMPARE(sets[0]->color(), QColor(64, 128, 128));
        QCOMPARE(sets[1]->color(), QColor(Qt::red));
        QCOMPARE(HitsTitle(w), QString("Hits"));
        QCOMPARE(Categories(w)->titleText(), QString("Percent"));
        QCOMPARE(Categories(w)->count(), 20);
        QCOMPARE(Categories(w)->at(19), QString("0 - 5"));
        QCOMPARE(Categories(w)->at(0), QString("95 - 100"));
        // 40 verses: two a slice, the top bar the first slice's.
        QCOMPARE(sets[0]->at(19), 2.0);
        const QStringList labels = w.ValueLabels();
        QCOMPARE(labels.size(), 40);
        QCOMPARE(labels.front(), QString("2 (5.00%)"));
        QCOMPARE(labels.back(), QString("0 (0%)"));

        w.PercentBox()->setChecked(false);
        QCOMPARE(Categories(w)->titleText(), QString("Lines"));
        QCOMPARE(Categories(w)->at(19), QString("1 - 2"));
        w.LabelsBox()->setChecked(false);
        QVERIFY(w.ValueLabels().isEmpty());
        w.StepBox()->setCurrentIndex(6);
        QCOMPARE(Categories(w)->count(), 2);
        QCOMPARE(Categories(w)->at(1), QString("1 - 20"));
        QCOMPARE(f.Window->ShowDistribution(), &w); // one distribution window a result
    }

    /// Two books: the files first, named after language 1's files, the first on top, with
    /// "Ste&p:" and "Per&cent" disabled; a file of its own counts positions within it.
    void filesAndOneFile() {
        Fixture f({3, 5});
        DistributionWindow& w = f.Open();
        QCOMPARE(w.ScopeBox()->count(), 4);
        QCOMPARE(w.ScopeBox()->currentText(), QString("Files distribution"));
        QVERIFY(!w.StepBox()->isEnabled() && !w.PercentBox()->isEnabled());
        QCOMPARE(Categories(w)->titleText(), QString("Files"));
        QCOMPARE(Categories(w)->categories(), (QStringList{"book2.en", "book1.en"}));
        QCOMPARE(Series(w)->barSets()[0]->at(0), 5.0);
        QCOMPARE(w.ValueLabels().first(), QString("3 (37.50%)"));

        w.ScopeBox()->setCurrentIndex(3);
        QVERIFY(w.StepBox()->isEnabled());
        QCOMPARE(w.Current().Scope, 1);
        // Five lines of book 2 alone: slices of one line each.
        QCOMPARE(Categories(w)->count(), 5);
        QCOMPARE(w.Current().Totals[0], 5);
    }

    /// Deleting lines and removing a file refresh the window; a scope past language 1's files
    /// becomes "All". Closing the result closes it.
    void refreshesWithTheHits() {
        Fixture f({3, 5});
        DistributionWindow& w = f.Open();
        w.ScopeBox()->setCurrentIndex(3);
        f.Window->View(0)->SetSelected(0, true);
        f.Window->FocusLanguage(0);
        f.Window->DeleteSelected();
        QCOMPARE(w.Current().Totals[0], 5);
        w.ScopeBox()->setCurrentIndex(1);
        QCOMPARE(w.Current().Bars[0][0].Hits, 2);

        w.ScopeBox()->setCurrentIndex(3);
        for (int language = 0; language < 2; ++language)
            f.T.Session.Language(language).RemoveFile(1, f.T.Folder.Path());
        f.Window->Notify(FileRemoved{0, 1});
        QCOMPARE(w.ScopeBox()->count(), 3);
        QCOMPARE(w.ScopeBox()->currentText(), QString("All"));
        QCOMPARE(w.Current().Totals[0], 2);

        QPointer<DistributionWindow> open(&w);
        f.Window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!open);
    }

    /// In the main window the distribution is a child window beside its result; closing every
    /// child window, the result first, leaves none and nothing dangling; files reordered under
    /// the hits close both.
    void childWindowOfTheMainWindow() {
        test::TestSession t;
        MainWindow main(t.Session);
        LoadBooks(t, {3, 5});
        main.show();
        SearchRec request;
        request.Terms = request.Patterns = {"word"};
        main.RunSearchRequest(request);
        main.ActiveResultWindow()->ShowDistribution();
        QCOMPARE(main.ChildArea()->subWindowList().size(), 2);
        for (QMdiSubWindow* child : main.ChildArea()->subWindowList())
            child->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main.ChildArea()->subWindowList().size(), 0);

        main.RunSearchRequest(request);
        main.ActiveResultWindow()->ShowDistribution();
        main.NotifyMain(FilesExchanged{0, 0, 1});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main.ChildArea()->subWindowList().size(), 0);
    }

    /// The report to the byte; a missing folder shows the system's message and keeps nothing
    /// half-written; the printout on PDF carries the title, the rows and the footer.
    void saveAndPrint() {
        Fixture f({3, 5});
        DistributionWindow& w = f.Open();
        QTemporaryDir folder;
        folder.setAutoRemove(qEnvironmentVariableIsEmpty("KEEP_PDF"));
        const QString report = folder.filePath("report.txt");
        w.SaveTo(report.toStdString());
        QCOMPARE(ReadFile(report.toStdString()), DistributionReport(w.Current()));

        QString message;
        CloseNextMessage(&message);
        w.SaveTo(folder.filePath("missing/report.txt").toStdString());
        QVERIFY2(message.contains("missing"), qPrintable(message));

        w.ScopeBox()->setCurrentIndex(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString pdf = folder.filePath("distribution.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        w.PrintTo(printer);
        const QString text = PdfText(pdf);
        for (const char* expected :
             {"Hits Distribution", "Scope:", "Entire corpus", "Search pattern:", "word",
              "Hits:", "Freq. of hits:", "Sent. mode:", "Printed by Tavrinel on", "0 - 5"})
            QVERIFY2(text.contains(expected), qPrintable(expected + ("\n" + text.left(800))));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }

    /// A file without its line index is named in a message; the window stays, empty.
    void missingLineIndex() {
        Fixture f({3});
        f.T.Session.Language(0).Files[0].Indexes.Lines.reset();
        QString message;
        CloseNextMessage(&message);
        DistributionWindow& w = f.Open();
        QVERIFY2(message.contains("has no line index"), qPrintable(message));
        QVERIFY(w.Current().Bars.empty());
    }

    /// The pattern is shown as it was typed, never as markup.
    void patternIsPlainText() {
        Fixture f({3}, "<b>word");
        DistributionWindow& w = f.Open();
        bool found = false;
        for (const QLabel* label : w.findChildren<QLabel*>())
            if (label->text() == "<b>word") {
                found = true;
                QCOMPARE(label->textFormat(), Qt::PlainText);
                QVERIFY(label->font().bold());
            }
        QVERIFY(found);
    }
};

QTEST_MAIN(DistributionWindowTest)
#include "DistributionWindowTest.moc"
