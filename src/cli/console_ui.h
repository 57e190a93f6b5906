#pragma once
/// \file
/// The `Ui` of tavrinel-cli: messages go to stderr, questions take the answer the dialog would
/// focus, input queries are cancelled, and nothing is shown for progress or notifications.
/// Progress bars on a terminal come with the first command that runs long.

#include "platform/ui.h"

#include <ostream>

namespace tavrinel::cli {

class ConsoleUi : public Ui {
public:
    explicit ConsoleUi(std::ostream& err) : err_(err) {}

    void ShowMessage(MessageKind kind, const std::string& text) override;
    bool AskYesNo(MessageKind kind, const std::string& text, bool focusYes) override;
    Answer AskYesNoCancel(const std::string& text, bool focusYes) override;
    bool AskOkCancel(const std::string& text, bool focusOk) override;
    std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;
    std::unique_ptr<Progress> CreateProgress(int mode, const std::string& title,
                                             const std::string& text, int maximum, int minimum,
                                             const std::string& specialText) override;
    void ProcessPendingEvents() override {}
    void SetWaitCursor(bool) override {}
    std::intptr_t NotifyMain(int, std::intptr_t, std::intptr_t) override { return 0; }
    void NotifyChildren(int, std::intptr_t, std::intptr_t) override {}
    void PostStatusText(std::optional<std::string>) override {}

private:
    std::ostream& err_;
};

} // namespace tavrinel::cli
