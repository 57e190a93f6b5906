// The parallel view over two large files: how soon both columns draw their first screen, when
// the background counts of their lines end, and the memory in use at both moments (it should
// stay flat: the files are never held in memory).
//
//   ParallelViewBench FILE1 FILE2        (QT_QPA_PLATFORM=offscreen for no display)

#include "gui/app/main_window.h"
#include "gui/corpus/file_lines_view.h"
#include "gui/corpus/parallel_view_window.h"
#include "platform/scripted_ui.h"
#include "session/session.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// The resident memory of this process in MB, from /proc.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

bool FirstScreensDrawn(const ParallelViewWindow& window) {
    for (int lang = 0; lang < window.Columns(); ++lang) {
        const auto& screen = window.View(lang)->Screen();
        if (screen.empty() || screen.back().Line.Text.isEmpty())
            return false;
    }
    return true;
}

bool AllCounted(const ParallelViewWindow& window) {
    for (int lang = 0; lang < window.Columns(); ++lang)
        if (!window.View(lang)->Lines().Counted())
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: ParallelViewBench FILE1 FILE2\n");
        return 1;
    }
    const std::string temp = std::filesystem::temp_directory_path().string() + "/";
    ScriptedUi ui;
    Session session(ui, Folders{temp, temp, temp});
    MainWindow hub(session); // reads the settings, which replace the languages
    session.ResetLanguages(2);
    for (int lang = 0; lang < 2; ++lang) {
        const std::string path = std::filesystem::absolute(argv[lang + 1]).string();
        session.Language(lang).AddFile({path, false, 0, path});
    }
    const double memoryBefore = ResidentMegabytes();

    QElapsedTimer clock;
    clock.start();
    ParallelViewWindow window(session, hub, 0);
    window.resize(1000, 700);
    window.show();
    while (!FirstScreensDrawn(window))
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    const qint64 firstScreen = clock.nsecsElapsed();
    const double memoryAtFirstScreen = ResidentMegabytes();
    while (!AllCounted(window))
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 counted = clock.nsecsElapsed();
    std::printf("parallel view: first screen of both columns %.1f ms (want < 500), all lines "
                "counted %.1f ms (%d + %d lines)\n",
                static_cast<double>(firstScreen) / 1e6, static_cast<double>(counted) / 1e6,
                window.View(0)->Lines().Count(), window.View(1)->Lines().Count());
    std::printf("memory: %.1f MB before, %.1f MB at the first screen, %.1f MB when counted "
                "(files %.1f + %.1f MB)\n",
                memoryBefore, memoryAtFirstScreen, ResidentMegabytes(),
                static_cast<double>(window.View(0)->Lines().FileSize()) / 1e6,
                static_cast<double>(window.View(1)->Lines().FileSize()) / 1e6);
    return 0;
}
