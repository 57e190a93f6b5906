#pragma once
/// \file
/// The main frame window: menus, commands and their enabling rules, the two status panels,
/// the child windows and the start-up and close order.

#include "app/command_states.h"

#include <QMainWindow>

class QMdiArea;

namespace tavrinel {

class Session;

namespace gui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
    QMdiArea* mdi_;
};

} // namespace gui
} // namespace tavrinel
