#pragma once
/// \file
/// The boundary of a user command: core's refusals shown as messages, quiet ones dropped.

#include <functional>

class QWidget;

namespace tavrinel::gui {

/// Runs `command`; an `Error` is shown as an error message over `parent`, a `SilentAbort`
/// ends the command without one.
void RunCommand(QWidget* parent, const std::function<void()>& command);

} // namespace tavrinel::gui
