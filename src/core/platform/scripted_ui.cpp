#include "platform/scripted_ui.h"

namespace tavrinel {
namespace {

class ScriptedProgress : public Progress {
public:
    ScriptedProgress(int cancelAfter, ProgressState cancelState)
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
    ProgressState State() const override { return state_; }

private:
    int stepsLeft_;
    ProgressState cancelState_;
    ProgressState state_ = ProgressState::Running;
};

/// Appends `text` unless it is the last one recorded.
void Record(std::vector<std::string>& texts, std::string_view text) {
    if (texts.empty() || texts.back() != text)
        texts.emplace_back(text);
}

class ScriptedSearchProgress : public SearchProgress {
public:
    ScriptedSearchProgress(ScriptedUi::SearchWindow& window, int cancelAfter)
        : window_(window), stepsLeft_(cancelAfter) {}
    ~ScriptedSearchProgress() override { window_.closed = true; }
    void SetCaption(std::string_view caption) override { Record(window_.captions, caption); }
    void SetFileLine(const std::string& text) override { Record(window_.fileLines, text); }
    void SetFileRange(int maximum) override { window_.fileMaximum = maximum; }
    void SetFileProgress(int position) override { window_.fileProgress = position; }
    void SetMainProgress(int position) override {
        window_.mainProgress = position;
        if (stepsLeft_ >= 0 && stepsLeft_-- == 0)
            cancelled_ = true;
    }
    void SetAction(std::string_view text) override { Record(window_.actions, text); }
    void SetRate(std::string_view) override {}
    void Show() override { window_.shown = true; }
    bool Cancelled() const override { return cancelled_; }

private:
    ScriptedUi::SearchWindow& window_;
    int stepsLeft_;
    bool cancelled_ = false;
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

std::unique_ptr<Progress> ScriptedUi::CreateProgress(ProgressMode, const std::string&,
                                                     const std::string&, int, int,
                                                     const std::string&) {
    ++progressWindows;
    return std::make_unique<ScriptedProgress>(cancelAfterSteps, cancelState);
}

std::unique_ptr<SearchProgress> ScriptedUi::CreateSearchProgress(const SearchProgressSetup& setup) {
    searchWindows.push_back({});
    searchWindows.back().setup = setup;
    return std::make_unique<ScriptedSearchProgress>(searchWindows.back(), cancelAfterSteps);
}

void ScriptedUi::NotifyMain(const Notification& note) {
    notifications.push_back({true, note});
}

void ScriptedUi::NotifyChildren(const Notification& note) {
    notifications.push_back({false, note});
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
