// The desktop program against the headless tool on one saved workspace (the demo Bible by
// default): opening the workspace in the main window against tavrinel-cli's opening, and the
// result window's search of every hit of a word against tavrinel-cli's search kernel, printing
// the ratios and the longest time the window left its events waiting during its search.
//
//   QT_QPA_PLATFORM=offscreen DesktopSearchBench [WORKSPACE [WORD]]

#include "cli/cli_search.h"
#include "cli/cli_session.h"
#include "cli/console_ui.h"
#include "gui/app/main_window.h"
#include "gui/results/result_window.h"
#include "gui/ui/qt_ui.h"
#include "platform/folders.h"
#include "search/search_engine.h"
#include "session/session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

using namespace tavrinel;

namespace {

/// Settings of a fresh user: nothing of the machine's own settings file.
Folders BenchFolders(const QDir& home) {
    Folders folders = Folders::FromEnvironment();
    folders.AppDir = home.path().toStdString() + "/";
    folders.WindowsDir = folders.AppDir;
    return folders;
}

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

/// The headless tool's kernel: opening the workspace, then the search printed in full.
struct CliFigures {
    double Open = 0;
    double Search = 0;
};

CliFigures MeasureCli(const std::string& workspace, const std::string& word,
                      const Folders& folders) {
    cli::ConsoleUi ui(false);
    cli::Options options;
    options.Workspace = workspace;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<Session> session = cli::LoadCorpus(options, ui, folders);
    CliFigures figures;
    figures.Open = Seconds(timer);
    cli::SearchCommand command;
    command.MaxHits = 0;
    command.Pattern = word;
    std::ofstream nowhere("/dev/null");
    timer.restart();
    cli::RunSearchCommand(*session, command, ui, false, nowhere, nowhere);
    figures.Search = Seconds(timer);
    return figures;
}

/// The longest time between two turns of the event loop while the window searches.
class EventGapMeter : public QObject {
public:
    EventGapMeter() {
        connect(&tick_, &QTimer::timeout, this, [this] {
            if (last_.isValid())
                longest_ = std::max(longest_, last_.restart());
            else
                last_.start();
        });
        tick_.start(1);
    }
    qint64 LongestMs() const { return longest_; }

private:
    QTimer tick_;
    QElapsedTimer last_;
    qint64 longest_ = 0;
};

struct DesktopFigures {
    double Start = 0;
    double Open = 0;
    double Search = 0;
    int Hits = 0;
    qint64 LongestGapMs = 0;
};

DesktopFigures MeasureDesktop(const std::string& workspace, const std::string& word,
                              const Folders& folders) {
    DesktopFigures figures;
    QElapsedTimer timer;
    timer.start();
    gui::QtUi ui;
    Session session(ui, folders);
    gui::MainWindow window(session);
    ui.SetParent(&window);
    ui.SetHub(&window);
    window.resize(1200, 800);
    window.show();
    figures.Start = Seconds(timer);

    // As `tavrinel WORKSPACE` starts: the workspace opens before the first activation.
    timer.restart();
    window.OpenWorkspaceFile(workspace);
    QApplication::processEvents();
    figures.Open = Seconds(timer);

    session.CommonConfig.MaximumHits = kNoHitLimit;
    SearchRec request;
    request.Terms = request.Patterns = {word};
    EventGapMeter meter;
    timer.restart();
    window.RunSearchRequest(request);
    figures.Search = Seconds(timer);
    figures.LongestGapMs = meter.LongestMs();
    for (QMdiSubWindow* child : window.ChildArea()->subWindowList())
        if (auto* results = qobject_cast<gui::ResultWindow*>(child->widget()))
            figures.Hits = results->Result().Count();
    ui.SetHub(nullptr);
    ui.SetParent(nullptr);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string workspace = argc > 1 ? argv[1] : "build/demo/Bible.TWS";
    const std::string word = argc > 2 ? argv[2] : "the";
    if (!QFileInfo::exists(QString::fromStdString(workspace))) {
        std::fprintf(stderr, "DesktopSearchBench: no workspace %s (make run makes the demo)\n",
                     workspace.c_str());
        return 1;
    }
    QTemporaryDir home;
    const Folders folders = BenchFolders(QDir(home.path()));
    const CliFigures cli = MeasureCli(workspace, word, folders);
    const DesktopFigures desktop = MeasureDesktop(workspace, word, folders);

    std::printf("Opening %s\n", workspace.c_str());
    std::printf("  tavrinel-cli kernel            %8.3f s\n", cli.Open);
    std::printf("  main window start              %8.3f s\n", desktop.Start);
    std::printf("  main window open               %8.3f s\n", desktop.Open);
    std::printf("  ratio window / (cli + start)   %8.2f   (want <= 2)\n",
                desktop.Open / (cli.Open + desktop.Start));
    std::printf("Searching every hit of \"%s\" (%d hits in the window)\n", word.c_str(),
                desktop.Hits);
    std::printf("  tavrinel-cli kernel            %8.3f s\n", cli.Search);
    std::printf("  result window                  %8.3f s\n", desktop.Search);
    std::printf("  ratio window / cli             %8.2f   (want <= 1.5)\n",
                desktop.Search / cli.Search);
    std::printf("  longest gap between events     %8lld ms (want <= 50)\n",
                static_cast<long long>(desktop.LongestGapMs));
    return 0;
}
