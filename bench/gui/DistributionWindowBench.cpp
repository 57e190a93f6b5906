// The files distribution of 1,000 files in two languages: how long the window takes to count
// every language and draw its chart with a value label beside each of the 2,000 bars (target
// under 2 s).
//
//   DistributionWindowBench      runs the benchmark (QT_QPA_PLATFORM=offscreen for no display)

#include "../../tests/core/test_corpus.h"
#include "gui/results/distribution_window.h"
#include "results/concordance.h"
#include "settings/search_rec.h"

#include <QApplication>
#include <QChartView>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

constexpr int kFiles = 1000;
constexpr int kHitsPerFile = 20;

/// English and Spanish with 1,000 one-line files each, and a result with hits in every file.
struct Corpus {
    test::TestSession T;
    std::unique_ptr<Concordance> Result;
    SearchRec Request;

    Corpus() {
        T.EnglishWith(0x0C0A);
        for (int language = 0; language < 2; ++language)
            for (int file = 0; file < kFiles; ++file)
                T.AddFile(language, "book" + std::to_string(file) + (language ? ".es" : ".en"),
                          "word\n");
        Result = std::make_unique<Concordance>(T.Session, 0);
        for (int i = 0; i < kFiles * kHitsPerFile; ++i) {
            auto item = std::make_unique<ConcordItem>(0);
            item->FileIndex = i % kFiles;
            item->Words[kKeyWordSlot] = "word";
            Result->Items(0).AddHit(std::move(item));
            Result->Items(1).AddHit(std::make_unique<ConcordItem>(1));
        }
        Request.Terms = Request.Patterns = {"word"};
    }
};

} // namespace

class DistributionWindowBench : public QObject {
    Q_OBJECT

private slots:
    void drawFilesDistribution() {
        Corpus corpus;
        QBENCHMARK {
            DistributionWindow window(corpus.T.Session, *corpus.Result, corpus.Request, nullptr);
            window.show();
            window.ChartView()->grab();
        }
    }
};

QTEST_MAIN(DistributionWindowBench)
#include "DistributionWindowBench.moc"
