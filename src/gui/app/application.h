#pragma once
/// \file
/// The desktop application object: runs the program's start and end around the main window,
/// shows the message of an error that escapes an event handler, and traces run-time faults.

#include "app/exception_trace.h"

#include <QApplication>

namespace tavrinel::gui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionTrace trace_;
};

/// Runs the desktop program: start, main window, message loop, end. `workspace` is a file
/// given on the command line (may be empty).
int RunDesktop(Application& app, const QString& workspace);

} // namespace tavrinel::gui
