// The alignment editor on a large line-aligned pair: how long "Alignment View" takes to show
// its first screen, and to redraw after an edit and after its undo, with one section of some
// 620,000 segments; then the same pair aligned as one segment of the whole files, opened and
// scrolled a page. Prints milliseconds and the peak memory; bench/run sets the two files and
// prints the ratios against wc.
//
//   TAVRINEL_ALIGN_PIVOT=en.txt TAVRINEL_ALIGN_OTHER=es.txt AlignViewBench

#include "../../tests/core/test_corpus.h"
#include "align/marks_align.h"
#include "gui/align/align_box.h"
#include "gui/align/align_view_window.h"
#include "scan/corpus_files.h"
#include "scan/scanner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// Milliseconds `step` takes, the window drawn into an image at its end.
template <class Step> double Timed(std::unique_ptr<AlignViewWindow>& window, Step&& step) {
    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    step();
    window->render(&image);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

std::unique_ptr<AlignViewWindow> OpenEditor(Session& session) {
    auto window = std::make_unique<AlignViewWindow>(
        session, std::make_unique<AlignEditor>(session, 1, 0, EditorMode::Segments, 0));
    window->resize(1200, 800);
    window->show();
    return window;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* pivot = std::getenv("TAVRINEL_ALIGN_PIVOT");
    const char* other = std::getenv("TAVRINEL_ALIGN_OTHER");
    if (!pivot || !other) {
        std::fprintf(stderr, "AlignViewBench: set TAVRINEL_ALIGN_PIVOT and TAVRINEL_ALIGN_OTHER\n");
        return 1;
    }
    test::TestSession t;
    Session& s = t.Session;
    s.AddLanguage();
    s.CommonConfig.AlignFormat = AlignFormatKind::NewLine;
    if (!AddFile(s, 0, pivot, false) || !AddFile(s, 1, other, false) || !ScanAll(s))
        return 1;
    AlignLoadedCorpus(s);

    std::unique_ptr<AlignViewWindow> window;
    double first = Timed(window, [&] { window = OpenEditor(s); });
    AlignEditor& editor = window->Editor();
    const int rows = editor.RowCount();
    editor.PlaceAtUnit(EditorSide::Other, 5);
    double edit = Timed(
        window, [&] { window->Box()->RunCommand(EditCommand::MergeNextUnit, EditorSide::Other); });
    double undo =
        Timed(window, [&] { window->Box()->RunCommand(EditCommand::Undo, EditorSide::Other); });
    window.reset();

    // One segment of the whole files on each side.
    auto& pair = (*s.AlignPairs[0])[0];
    for (AlignIndex* side : {pair->PivotIndex.get(), pair->OtherIndex.get()}) {
        AlignRec whole{side->GetItem(0).StartPos, side->GetItem(side->Count() - 1).EndPos, 0};
        side->Clear();
        side->AddItem(whole);
    }
    double oneSegment = Timed(window, [&] { window = OpenEditor(s); });
    double scrolled = Timed(window, [&] {
        QKeyEvent page(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(window->Box(), &page);
    });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("rows %d first %.1f edit %.1f undo %.1f onesegment %.1f scroll %.1f peakkb %ld\n",
                rows, first, edit, undo, oneSegment, scrolled, usage.ru_maxrss);
    return 0;
}
