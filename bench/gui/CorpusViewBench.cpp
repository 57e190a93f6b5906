// The corpus text window over a large file: how soon it draws its first screen, and how long
// the background count of the file's lines takes.
//
//   CorpusViewBench FILE        (QT_QPA_PLATFORM=offscreen for no display)

#include "gui/app/main_window.h"
#include "gui/corpus/corpus_view_form.h"
#include "gui/ui/strings_view.h"
#include "platform/scripted_ui.h"
#include "session/session.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <filesystem>

using namespace tavrinel;
using namespace tavrinel::gui;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: CorpusViewBench FILE\n");
        return 1;
    }
    const std::string path = std::filesystem::absolute(argv[1]).string();
    const std::string temp = std::filesystem::temp_directory_path().string() + "/";
    ScriptedUi ui;
    Session session(ui, Folders{temp, temp, temp});
    MainWindow hub(session); // reads the settings, which replace the languages
    session.Language(0).SetLanguage(0x409, "English");
    session.Language(0).AddFile({path, false, 0, path});

    QElapsedTimer clock;
    clock.start();
    CorpusViewForm window(session, hub, 0, 0);
    window.resize(800, 600);
    window.show();
    while (window.View()->Screen().empty() || window.View()->Screen().back().Line.Text.isEmpty())
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    const qint64 firstScreen = clock.nsecsElapsed();
    const bool countingAtFirstScreen = !window.Lines().Counted();
    while (!window.Lines().Counted())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 counted = clock.nsecsElapsed();
    std::printf("corpus text window: first screen %.1f ms (%s), all %d lines counted %.1f ms, "
                "%.1f MB\n",
                static_cast<double>(firstScreen) / 1e6,
                countingAtFirstScreen ? "while counting" : "after counting", window.Lines().Count(),
                static_cast<double>(counted) / 1e6,
                static_cast<double>(window.Lines().FileSize()) / 1e6);
    return 0;
}
