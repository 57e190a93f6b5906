#include "platform/ui.h"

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
    if (waitDepth_++ == 0)
        SetWaitCursor(true);
}

void Ui::EndWait() {
    if (waitDepth_ > 0 && --waitDepth_ == 0)
        SetWaitCursor(false);
}

} // namespace tavrinel
