#include "platform/scripted_ui.h"

namespace tavrinel {
namespace {

class ScriptedProgress : public Progress {
public:
    ScriptedProgress(int cancelAfter, int cancelState)
        : stepsLeft_(cancelAfter), cancelState_(cancelState) {}
    void SetTitle(const std::string&) override {}
    void SetText(const std::string&) override {}
    void SetSpecialText(const std::string&, bool) override {}
    void SetRange(int, int) override {}
    void SetProgress(int) override {
        if (stepsLeft_ >= 0 && stepsLeft_-- == 0)
            state_ = cancelState_;
    }
    void Show() override {}
    int State() const override { return state_; }

private:
    int stepsLeft_;
    int cancelState_;
    int state_ = ProgressRunning;
};

} // namespace

void ScriptedUi::ShowMessage(MessageKind kind, const std::string& text) {
    messages.push_back({kind, text});
}

Answer ScriptedUi::NextAnswer(const std::string& question) {
    questions.push_back(question);
    if (answers.empty())
        return Answer::Yes;
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

bool ScriptedUi::AskYesNo(MessageKind, const std::string& text, bool) {
    return NextAnswer(text) == Answer::Yes;
}

Answer ScriptedUi::AskYesNoCancel(const std::string& text, bool) {
    return NextAnswer(text);
}

bool ScriptedUi::AskOkCancel(const std::string& text, bool) {
    return NextAnswer(text) == Answer::Yes;
}

std::optional<std::string> ScriptedUi::InputQuery(const std::string&, const std::string& prompt,
                                                  const std::string&) {
    questions.push_back(prompt);
    if (inputs.empty())
        return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

std::unique_ptr<Progress> ScriptedUi::CreateProgress(int, const std::string&, const std::string&,
                                                     int, int, const std::string&) {
    ++progressWindows;
    return std::make_unique<ScriptedProgress>(cancelAfterSteps, cancelState);
}

std::intptr_t ScriptedUi::NotifyMain(int message, std::intptr_t w, std::intptr_t l) {
    notifications.push_back({true, message, w, l});
    return 0;
}

void ScriptedUi::NotifyChildren(int message, std::intptr_t w, std::intptr_t l) {
    notifications.push_back({false, message, w, l});
}

void ScriptedUi::PostStatusText(std::optional<std::string> text) {
    statusTexts.push_back(std::move(text));
}

int ScriptedUi::ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                               const std::string& message, const std::string& secondButton,
                               const std::string& firstButton) {
    alignErrors.push_back({pivotFile, otherFile, message, firstButton, secondButton});
    return NextAnswer(message) == Answer::Yes ? 1 : 2;
}

std::vector<std::string> ScriptedUi::Texts(MessageKind kind) const {
    std::vector<std::string> out;
    for (const auto& m : messages)
        if (m.kind == kind)
            out.push_back(m.text);
    return out;
}

} // namespace tavrinel
