/*
 * Runs a command and turns a thrown Error into an error message, while a SilentAbort ends it
 * quietly.
 */
#include "gui/ui/run_command.h"

#include "gui/ui/message_dialog.h"
#include "platform/error.h"

namespace tavrinel::gui {

void RunCommand(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const Error& e) {
        ShowMessage(parent, MessageKind::Error, QString::fromStdString(e.what()));
    } catch (const SilentAbort&) {
    }
}

} // namespace tavrinel::gui
