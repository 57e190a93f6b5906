/*
 * Console implementation of the Ui services: messages are printed to the chosen stream, every
 * question is answered with the choice its dialog would focus, InputQuery returns no text, and
 * progress of either kind is one line rewritten in place. ConsoleSearchProgress forwards only the
 * file line and the main position to a ConsoleProgress, so both kinds share the same drawing and
 * redraw rules.
 */
#include "cli/console_ui.h"

#include <algorithm>
#include <string>

namespace tavrinel::cli {
namespace {

/// A one-line bar redrawn in place; finished with a line break when destroyed.
class ConsoleProgress : public Progress {
public:
    ConsoleProgress(std::FILE* out, bool visible, std::string text, int minimum, int maximum)
        : out_(out), visible_(visible), text_(std::move(text)), minimum_(minimum),
          maximum_(maximum) {}
    // The closing line break is written only after a draw, so a hidden or never-shown bar prints
    // nothing.
    ~ConsoleProgress() override {
        if (drawn_)
            std::fputc('\n', out_);
    }
    void SetTitle(const std::string&) override {}
    void SetText(const std::string& text) override {
        text_ = text;
        Draw();
    }
    void SetSpecialText(const std::string&, bool) override {}
    // A new range is not drawn until the next SetProgress or SetText.
    void SetRange(int minimum, int maximum) override {
        minimum_ = minimum;
        maximum_ = maximum;
    }
    void SetProgress(int position) override {
        position_ = position;
        Draw();
    }
    void Show() override { Draw(); }
    // The console offers no way to cancel, so the state is always Running.
    ProgressState State() const override { return ProgressState::Running; }

private:
    void Draw() {
        if (!visible_)
            return;
        // The span is at least 1, so equal bounds do not divide by zero, and positions outside the
        // range clamp to 0 or 100. Example: range 0..200 at position 50 gives 25%.
        int span = std::max(1, maximum_ - minimum_);
        int percent = std::clamp((position_ - minimum_) * 100 / span, 0, 100);
        // Redraws only when the shown percentage or text changed, so repeated calls with the same
        // value write nothing; lastPercent_ starting at -1 forces the first draw.
        if (percent == lastPercent_ && text_ == lastText_)
            return;
        lastPercent_ = percent;
        lastText_ = text_;
        constexpr int kWidth = 30;
        // Example: 25% of 30 columns gives 7 '#' followed by 23 '.'.
        std::string bar(static_cast<std::size_t>(percent * kWidth / 100), '#');
        bar.resize(kWidth, '.');
        // "\r" returns to the start of the line, the text is cut to 40 bytes, and the escape
        // sequence erases whatever a longer earlier line left behind.
        std::fprintf(out_, "\r[%s] %3d%% %.40s\x1b[K", bar.c_str(), percent, text_.c_str());
        std::fflush(out_);
        drawn_ = true;
    }

    std::FILE* out_;
    bool visible_;
    std::string text_;
    int minimum_, maximum_;
    int position_ = 0;
    int lastPercent_ = -1;
    std::string lastText_;
    bool drawn_ = false;
};

/// The search window on the console: the file line and the main bar drawn as one bar.
class ConsoleSearchProgress : public SearchProgress {
public:
    ConsoleSearchProgress(std::FILE* out, bool visible, int maximum)
        : bar_(out, visible, std::string(), 0, maximum) {}
    void SetCaption(std::string_view) override {}
    void SetFileLine(const std::string& text) override { bar_.SetText(text); }
    void SetFileRange(int) override {}
    void SetFileProgress(int) override {}
    void SetMainProgress(int position) override { bar_.SetProgress(position); }
    void SetAction(std::string_view) override {}
    void SetRate(std::string_view) override {}
    void Show() override { bar_.Show(); }
    bool Cancelled() const override { return false; }

private:
    ConsoleProgress bar_;
};

} // namespace

std::string ErrorLine(const std::string& message) {
    return "tavrinel-cli: " + message;
}

void ConsoleUi::ShowMessage(MessageKind kind, const std::string& text) {
    if (kind == MessageKind::Error)
        std::fprintf(out_, "%s\n", ErrorLine(text).c_str());
    else
        std::fprintf(out_, "%s: %s\n", MessageTitle(kind), text.c_str());
}

bool ConsoleUi::AskYesNo(MessageKind, const std::string&, bool focusYes) {
    return focusYes;
}

Answer ConsoleUi::AskYesNoCancel(const std::string&, bool focusYes) {
    return focusYes ? Answer::Yes : Answer::No;
}

bool ConsoleUi::AskOkCancel(const std::string&, bool focusOk) {
    return focusOk;
}

std::optional<std::string> ConsoleUi::InputQuery(const std::string&, const std::string&,
                                                 const std::string&) {
    return std::nullopt;
}

std::unique_ptr<Progress> ConsoleUi::CreateProgress(ProgressMode, const std::string&,
                                                    const std::string& text, int maximum,
                                                    int minimum, const std::string&) {
    return std::make_unique<ConsoleProgress>(out_, showProgress_, text, minimum, maximum);
}

std::unique_ptr<SearchProgress> ConsoleUi::CreateSearchProgress(const SearchProgressSetup& setup) {
    return std::make_unique<ConsoleSearchProgress>(out_, showProgress_, setup.MainMaximum);
}

// Always answers 2, the second button; the first is never offered.
int ConsoleUi::ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                              const std::string& message, const std::string& secondButton,
                              const std::string&) {
    std::fprintf(out_, "%s - %s: %s (%s)\n", pivotFile.c_str(), otherFile.c_str(), message.c_str(),
                 secondButton.c_str());
    return 2;
}

} // namespace tavrinel::cli
