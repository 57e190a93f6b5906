#include "gui/app/main_window.h"

#include "app/status_texts.h"
#include "config/session.h"

#include <QMdiArea>

namespace tavrinel::gui {

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), session_(session), mdi_(new QMdiArea(this)) {
    setCentralWidget(mdi_);
    setWindowTitle(QString::fromStdString(MainWindowTitle(session_.CurrentWorkspace)));
}

} // namespace tavrinel::gui
