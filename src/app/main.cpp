// tavrinel: the desktop program.

#include "config/session.h"
#include "gui/app/main_window.h"
#include "platform/scripted_ui.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrinel::ScriptedUi ui;
    tavrinel::Session session(ui, tavrinel::Folders::FromEnvironment());
    tavrinel::gui::MainWindow window(session);
    window.show();
    return app.exec();
}
