/*
 * Implements the scripted `Ui`. Every message, question, notification and status text is appended
 * to a public vector, and questions take their answers from the `Answers` queue, which gives `Yes`
 * once it is empty. Each progress window is a test double that writes through a reference into a
 * record the `ScriptedUi` owns (`ProgressLog` or `SearchWindows`), so the record outlives the
 * window object and shows whether the window was shown and closed. Cancellation follows
 * `CancelAfterSteps`: each window counts down its own bar moves from that value and turns
 * cancelled when the count reaches zero.
 */
#include "platform/scripted_ui.h"

namespace tavrinel {
namespace {

/// Appends `text` unless it is the last one recorded.
void Record(std::vector<std::string>& texts, std::string_view text) {
    // Only consecutive repeats are dropped: recording "A", "A", "B", "A" keeps "A", "B", "A".
    if (texts.empty() || texts.back() != text)
        texts.emplace_back(text);
}

// A single-bar window whose state becomes `cancelState` after a set number of `SetProgress` calls.
class ScriptedProgress : public Progress {
public:
    ScriptedProgress(ScriptedUi::ProgressWindow& window, std::vector<std::string>& titles,
                     int cancelAfter, ProgressState cancelState)
        : window_(window), titles_(titles), stepsLeft_(cancelAfter), cancelState_(cancelState) {}
    // Marking the shared record closed lets a test see that the window ended after the object is
    // gone.
    ~ScriptedProgress() override { window_.Closed = true; }
    void SetTitle(const std::string& title) override { Record(titles_, title); }
    void SetText(const std::string&) override {}
    void SetSpecialText(const std::string&, bool) override {}
    void SetRange(int, int) override {}
    void SetProgress(int position) override {
        window_.Positions.push_back(position);
        // A count of -1 never cancels, because the test fails before the decrement. With
        // `cancelAfter` 2 the calls see 2, 1 and 0, so the third `SetProgress` sets the state. The
        // count is then -1, so the state stays as set.
        if (stepsLeft_ >= 0 && stepsLeft_-- == 0)
            state_ = cancelState_;
    }
    void Show() override { window_.Shown = true; }
    ProgressState State() const override { return state_; }

private:
    ScriptedUi::ProgressWindow& window_;
    std::vector<std::string>& titles_;
    int stepsLeft_;
    ProgressState cancelState_;
    // Stays `Running` until the countdown ends.
    ProgressState state_ = ProgressState::Running;
};

class ScriptedSearchProgress : public SearchProgress {
public:
    ScriptedSearchProgress(ScriptedUi::SearchWindow& window, int cancelAfter)
        : window_(window), stepsLeft_(cancelAfter) {}
    ~ScriptedSearchProgress() override { window_.Closed = true; }
    void SetCaption(std::string_view caption) override { Record(window_.Captions, caption); }
    void SetFileLine(const std::string& text) override { Record(window_.FileLines, text); }
    void SetFileRange(int maximum) override { window_.FileMaximum = maximum; }
    void SetFileProgress(int position) override { window_.FileProgress = position; }
    void SetMainProgress(int position) override {
        window_.MainProgress = position;
        // The same countdown as in `ScriptedProgress`, counted on moves of the main bar only.
        if (stepsLeft_ >= 0 && stepsLeft_-- == 0)
            cancelled_ = true;
    }
    void SetAction(std::string_view text) override { Record(window_.Actions, text); }
    void SetRate(std::string_view) override {}
    void Show() override { window_.Shown = true; }
    bool Cancelled() const override { return cancelled_; }

private:
    ScriptedUi::SearchWindow& window_;
    int stepsLeft_;
    bool cancelled_ = false;
};

} // namespace

void ScriptedUi::ShowMessage(MessageKind kind, const std::string& text) {
    Messages.push_back({kind, text});
}

// The question is logged before it is answered, so `Questions` also lists the ones answered by the
// `Yes` default.
Answer ScriptedUi::NextAnswer(const std::string& question) {
    Questions.push_back(question);
    if (Answers.empty())
        return Answer::Yes;
    Answer a = Answers.front();
    Answers.pop_front();
    return a;
}

bool ScriptedUi::AskYesNo(MessageKind, const std::string& text, bool) {
    // `No` and `Cancel` both give false.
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
    // The prompt goes into the same `Questions` log as yes/no questions. An empty queue and a
    // queued empty optional both mean the input was cancelled.
    Questions.push_back(prompt);
    if (Inputs.empty())
        return std::nullopt;
    auto v = Inputs.front();
    Inputs.pop_front();
    return v;
}

std::unique_ptr<Progress> ScriptedUi::CreateProgress(ProgressMode mode, const std::string& title,
                                                     const std::string& text, int maximum, int,
                                                     const std::string&) {
    ++ProgressWindows;
    ProgressTitles.push_back(title);
    // `ProgressLog` is a deque, so adding a record keeps references to earlier ones valid, and
    // windows still open keep writing to their own record.
    ProgressWindow& window = ProgressLog.emplace_back();
    window.Mode = mode;
    window.Title = title;
    window.Text = text;
    window.Maximum = maximum;
    // All windows share `ProgressRetitles`, and each starts its own countdown from the current
    // `CancelAfterSteps`.
    return std::make_unique<ScriptedProgress>(window, ProgressRetitles, CancelAfterSteps,
                                              CancelState);
}

std::unique_ptr<SearchProgress> ScriptedUi::CreateSearchProgress(const SearchProgressSetup& setup) {
    // `SearchWindows` is a deque too, so the reference taken from `back()` stays valid as later
    // windows are added.
    SearchWindows.push_back({});
    SearchWindows.back().Setup = setup;
    return std::make_unique<ScriptedSearchProgress>(SearchWindows.back(), CancelAfterSteps);
}

void ScriptedUi::NotifyMain(const Notification& note) {
    // `ToMain` true here and false in `NotifyChildren` is what `SentOf` filters on.
    Notifications.push_back({true, note});
}

void ScriptedUi::NotifyChildren(const Notification& note) {
    Notifications.push_back({false, note});
}

void ScriptedUi::PostStatusText(std::optional<std::string> text) {
    // An empty optional is recorded as well; it stands for clearing the status text.
    StatusTexts.push_back(std::move(text));
}

int ScriptedUi::ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                               const std::string& message, const std::string& secondButton,
                               const std::string& firstButton) {
    // The parameters give `secondButton` before `firstButton`, but the record stores the first
    // button before the second.
    AlignErrors.push_back({pivotFile, otherFile, message, firstButton, secondButton});
    // The message is what gets logged in `Questions`. `Yes` returns 1 (first button); `No` or
    // `Cancel` returns 2.
    return NextAnswer(message) == Answer::Yes ? 1 : 2;
}

std::vector<std::string> ScriptedUi::Texts(MessageKind kind) const {
    std::vector<std::string> out;
    for (const auto& m : Messages)
        if (m.Kind == kind)
            out.push_back(m.Text);
    return out;
}

} // namespace tavrinel
