// A result window holding 100,000 hits of a search in a two-language corpus: how long one
// screen takes to lay out and draw (50 lines a language), every line rendered from the corpus
// files with its runs, and how many lines a jump to the last hit lays out.
//
//   ResultWindowBench            runs the benchmarks (QT_QPA_PLATFORM=offscreen for no display)

#include "../../tests/core/verse_corpus.h"
#include "gui/results/result_window.h"
#include "gui/ui/notification_target.h"
#include "gui/ui/strings_view.h"

#include <QApplication>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

constexpr int kHits = 100000;
constexpr int kLinesPerView = 50;

struct QuietHub : NotificationHub {
    void NotifyMain(const Notification&) override {}
    void NotifyChildren(const Notification&) override {}
    void PostStatusText(const QString*) override {}
};

/// The window after its search, sized to show 50 lines in each view.
struct SearchedWindow {
    test::TestSession T;
    QuietHub Hub;
    std::unique_ptr<ResultWindow> Window;

    SearchedWindow() {
        test::LoadVerses(T, kHits);
        T.Session.CommonConfig.MaximumHits = kHits;
        Window = std::make_unique<ResultWindow>(T.Session, Hub, 0);
        Window->setAttribute(Qt::WA_DeleteOnClose, false);
        Window->resize(1000, 400);
        Window->show();
        SearchRec request;
        request.Terms = request.Patterns = {"word"};
        Window->RunSearch(request);
        StringsView* view = Window->View(0);
        const int grow = kLinesPerView * view->ItemHeight() - view->viewport()->height();
        Window->resize(1000, Window->height() + 2 * grow + 8);
        QApplication::processEvents();
    }
    StringsView* view(int language) const { return Window->View(language); }
};

} // namespace

class ResultWindowBench : public QObject {
    Q_OBJECT

private slots:
    void renderOneScreen() {
        SearchedWindow w;
        QCOMPARE(w.Window->Result().Count(), kHits);
        QVERIFY(w.view(0)->LinesPerPage() >= kLinesPerView);
        QVERIFY(w.view(1)->LinesPerPage() >= kLinesPerView);
        QImage image(w.view(0)->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK {
            for (int language : {0, 1}) {
                w.view(language)->Refresh();
                w.view(language)->viewport()->render(&image);
            }
        }
    }

    void jumpToTheLastHit() {
        SearchedWindow w;
        QImage image(w.view(0)->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK {
            w.view(0)->SetItemIndex(0);
            QTest::keyClick(w.view(0), Qt::Key_End);
            w.view(0)->viewport()->render(&image);
        }
        QCOMPARE(w.view(0)->Screen().back().Index, kHits - 1);
        QCOMPARE(w.view(1)->ItemIndex(), kHits - 1);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ResultWindowBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "ResultWindowBench.moc"
