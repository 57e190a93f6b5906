#pragma once
/// \file
/// A `Ui` that records everything core tells the user and answers questions from a queue.
/// Tests use it to check messages, notifications and progress without a window.

#include "platform/ui.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {

class ScriptedUi : public Ui {
public:
    struct Message {
        MessageKind Kind;
        std::string Text;
    };
    /// One showing of the alignment mismatch dialog.
    struct AlignError {
        std::string PivotFile, OtherFile, Message, FirstButton, SecondButton;
        bool operator==(const AlignError&) const = default;
    };
    /// One notification as it was sent: to the main window or to the children.
    struct Sent {
        bool ToMain;
        Notification Note;
        bool operator==(const Sent&) const = default;
    };

    /// What one search progress window showed. Repeated texts are recorded once.
    struct SearchWindow {
        SearchProgressSetup Setup;
        std::vector<std::string> Captions, FileLines, Actions;
        std::optional<int> FileMaximum;
        int FileProgress = 0;
        int MainProgress = 0;
        bool Shown = false;
        bool Closed = false;
    };

    /// What one single-bar progress window showed.
    struct ProgressWindow {
        ProgressMode Mode = ProgressMode::Cancel;
        std::string Title, Text;
        int Maximum = 0;
        bool Shown = false;
        /// Every position the gauge was moved to, in order.
        std::vector<int> Positions;
        bool Closed = false;
    };

    /// Answers given to the next questions, in order; when empty every question gets `Yes`/OK
    /// and input queries are cancelled.
    std::deque<Answer> Answers;
    std::deque<std::optional<std::string>> Inputs;
    /// The progress window's State after `cancelAfterSteps` calls of SetProgress, and a search
    /// progress window cancelled after as many moves of its main bar (-1: never).
    int CancelAfterSteps = -1;
    ProgressState CancelState = ProgressState::Cancelled;
    /// Runs whenever core lets the user act during a long run, as a user who changes the
    /// settings meanwhile would.
    std::function<void()> OnPendingEvents;

    std::vector<Message> Messages;
    std::vector<std::string> Questions;
    std::vector<Sent> Notifications;
    std::vector<std::optional<std::string>> StatusTexts;
    std::vector<AlignError> AlignErrors;
    bool WaitCursor = false;
    int ProgressWindows = 0;
    /// The title of every progress window, in the order they opened.
    std::vector<std::string> ProgressTitles;
    /// The titles given to progress windows after they opened, a repeat of the last one
    /// recorded once.
    std::vector<std::string> ProgressRetitles;
    /// Every single-bar progress window, oldest first.
    std::deque<ProgressWindow> ProgressLog;
    /// Every search progress window, oldest first.
    std::deque<SearchWindow> SearchWindows;

    void ShowMessage(MessageKind kind, const std::string& text) override;
    bool AskYesNo(MessageKind kind, const std::string& text, bool focusYes) override;
    Answer AskYesNoCancel(const std::string& text, bool focusYes) override;
    bool AskOkCancel(const std::string& text, bool focusOk) override;
    std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;
    std::unique_ptr<Progress> CreateProgress(ProgressMode mode, const std::string& title,
                                             const std::string& text, int maximum, int minimum,
                                             const std::string& specialText) override;
    std::unique_ptr<SearchProgress> CreateSearchProgress(const SearchProgressSetup& setup) override;
    void ProcessPendingEvents() override {
        if (OnPendingEvents)
            OnPendingEvents();
    }
    void SetWaitCursor(bool busy) override { WaitCursor = busy; }
    void NotifyMain(const Notification& note) override;
    void NotifyChildren(const Notification& note) override;
    void PostStatusText(std::optional<std::string> text) override;
    /// Records the dialog; the next answer `Yes` presses the first button, any other the
    /// second.
    int ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                       const std::string& message, const std::string& secondButton,
                       const std::string& firstButton) override;

    /// The notifications of type `T` sent to the main window (`toMain`) or to the children,
    /// in order.
    template <class T> std::vector<T> SentOf(bool toMain) const {
        std::vector<T> found;
        for (const Sent& sent : Notifications)
            if (const T* note = std::get_if<T>(&sent.Note); note && sent.ToMain == toMain)
                found.push_back(*note);
        return found;
    }

    /// Texts of all messages of one kind, in order.
    std::vector<std::string> Texts(MessageKind kind) const;

    using Ui::AskYesNo;

private:
    Answer NextAnswer(const std::string& question);
};

} // namespace tavrinel
