/*
 * Sets up the desktop application and the run around the main window. notify wraps every event
 * dispatch, so an exception thrown from any handler becomes a message box instead of ending the
 * program. RunDesktop creates the per-run temp folder, the UI bridge and the session, then runs
 * the event loop with the main window.
 */
#include "gui/app/application.h"

#include "gui/app/main_window.h"
#include "gui/ui/message_dialog.h"
#include "gui/ui/qt_ui.h"
#include "platform/error.h"
#include "platform/run_temp_folder.h"
#include "session/session.h"
#include "session/settings.h"

#include <csignal>

namespace tavrinel::gui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv),
      trace_(ExceptionTrace::DefaultPath(), kProductName, std::to_string(kBuild)) {
    setApplicationName(kProductName);
    TraceFatalSignals(trace_);
}

// The handlers differ by type. Error shows only its message. SilentAbort is dropped without any
// message. Any other std::exception is logged to the trace first. In every caught case the event
// counts as unhandled.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        ShowMessage(activeWindow(), MessageKind::Error, QString::fromStdString(e.what()));
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        trace_.LogCurrentException();
        ShowMessage(activeWindow(), MessageKind::Error, QString::fromStdString(e.what()));
    }
    return false;
}

int RunDesktop(Application& app, const QString& workspace) {
    // A file size limit makes a write fail with its message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    Folders folders = Folders::FromEnvironment();
    // runTemp owns the per-run folder until RunDesktop returns, and the session's temp dir is
    // redirected into it.
    RunTempFolder runTemp(folders.TempDir);
    folders.TempDir = runTemp.Path();
    QtUi ui;
    Session session(ui, folders);
    ReadStartupValues(session);
    int result = 0;
    {
        MainWindow window(session);
        ui.SetParent(&window);
        ui.SetHub(&window);
        window.show();
        if (!workspace.isEmpty())
            window.OpenWorkspaceFile(workspace.toStdString());
        result = app.exec();
        // The UI's links are cleared before the window is destroyed, so the UI holds no pointer to
        // it afterwards.
        ui.SetHub(nullptr);
        ui.SetParent(nullptr);
    }
    WriteStartupValues(session);
    return result;
}

} // namespace tavrinel::gui
