// tavrinel: the desktop program. `tavrinel [FILE.TWS]` opens that workspace at start.

#include "gui/app/application.h"

int main(int argc, char** argv) {
    tavrinel::gui::Application app(argc, argv);
    const QStringList args = QApplication::arguments();
    return tavrinel::gui::RunDesktop(app, args.size() > 1 ? args[1] : QString());
}
