/*
 * Holds the message titles, the nested wait-cursor count, and a loop of steps under a cancellable
 * progress window.
 */
#include "platform/ui.h"

#include <algorithm>

namespace tavrinel {

const char* MessageTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return "Warning";
    case MessageKind::Error:
        return "Error";
    case MessageKind::Information:
        return "Information";
    case MessageKind::Confirmation:
        return "Confirm";
    }
    return "";
}

void Ui::BeginWait() {
    // Only the step from 0 to 1 shows the cursor; nested requests only count.
    if (waitDepth_++ == 0)
        SetWaitCursor(true);
}

void Ui::EndWait() {
    // The guard keeps an unmatched `EndWait` from driving the depth negative. Only the step from 1
    // to 0 hides the cursor.
    if (waitDepth_ > 0 && --waitDepth_ == 0)
        SetWaitCursor(false);
}

bool RunSteps(Ui& ui, const std::string& title, const std::string& text, int count,
              const std::function<void(int)>& step) {
    WaitCursor wait(ui);
    // Taking the maximum with 1 gives the window a nonzero range; with `count` 0 the window is
    // still shown and the run returns true.
    auto progress = ui.CreateProgress(ProgressMode::Cancel, title, text, std::max(count, 1), 0, "");
    progress->Show();
    for (int i = 0; i < count; ++i) {
        step(i);
        progress->SetProgress(i + 1);
        ui.ProcessPendingEvents();
        if (progress->State() != ProgressState::Running)
            return false;
    }
    return true;
}

} // namespace tavrinel
