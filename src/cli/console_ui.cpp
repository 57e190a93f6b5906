#include "cli/console_ui.h"

namespace tavrinel::cli {
namespace {

/// A progress window nobody sees; it is never cancelled.
class SilentProgress : public Progress {
public:
    void SetTitle(const std::string&) override {}
    void SetText(const std::string&) override {}
    void SetSpecialText(const std::string&, bool) override {}
    void SetRange(int, int) override {}
    void SetProgress(int) override {}
    void Show() override {}
    int State() const override { return ProgressRunning; }
};

} // namespace

void ConsoleUi::ShowMessage(MessageKind kind, const std::string& text) {
    err_ << MessageTitle(kind) << ": " << text << "\n";
}

bool ConsoleUi::AskYesNo(MessageKind kind, const std::string& text, bool focusYes) {
    ShowMessage(kind, text);
    return focusYes;
}

Answer ConsoleUi::AskYesNoCancel(const std::string& text, bool focusYes) {
    ShowMessage(MessageKind::Confirmation, text);
    return focusYes ? Answer::Yes : Answer::No;
}

bool ConsoleUi::AskOkCancel(const std::string& text, bool focusOk) {
    ShowMessage(MessageKind::Confirmation, text);
    return focusOk;
}

std::optional<std::string> ConsoleUi::InputQuery(const std::string&, const std::string&,
                                                 const std::string&) {
    return std::nullopt;
}

std::unique_ptr<Progress> ConsoleUi::CreateProgress(int, const std::string&, const std::string&,
                                                    int, int, const std::string&) {
    return std::make_unique<SilentProgress>();
}

} // namespace tavrinel::cli
