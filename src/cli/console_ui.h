#pragma once
/// \file
/// The CLI's user-interface services: messages go to stderr, a question takes the answer its
/// dialog would focus first (nobody is there to press another button), and progress is a bar
/// on stderr when stderr is a terminal.

#include "platform/ui.h"

#include <cstdio>

namespace tavrinel::cli {

/// An error as the CLI prints it: "tavrinel-cli: " and the message.
std::string ErrorLine(const std::string& message);

class ConsoleUi : public Ui {
public:
    /// `showProgress`: draw progress bars (normally: stderr is a terminal and not --quiet).
    explicit ConsoleUi(bool showProgress, std::FILE* out = stderr)
        : showProgress_(showProgress), out_(out) {}

    void ShowMessage(MessageKind kind, const std::string& text) override;
    bool AskYesNo(MessageKind kind, const std::string& text, bool focusYes) override;
    Answer AskYesNoCancel(const std::string& text, bool focusYes) override;
    bool AskOkCancel(const std::string& text, bool focusOk) override;
    std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;
    std::unique_ptr<Progress> CreateProgress(ProgressMode mode, const std::string& title,
                                             const std::string& text, int maximum, int minimum,
                                             const std::string& specialText) override;
    /// The file line and the main bar, on stderr as for `CreateProgress`.
    std::unique_ptr<SearchProgress> CreateSearchProgress(const SearchProgressSetup& setup) override;
    void ProcessPendingEvents() override {}
    void SetWaitCursor(bool) override {}
    void NotifyMain(const Notification&) override {}
    void NotifyChildren(const Notification&) override {}
    void PostStatusText(std::optional<std::string>) override {}
    /// Prints the files and the message and presses the second button ("Ignore Sections" or
    /// "Cancel"): the first opens the alignment editor, which the console does not have.
    int ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                       const std::string& message, const std::string& secondButton,
                       const std::string& firstButton) override;

    using Ui::AskYesNo;

private:
    bool showProgress_;
    std::FILE* out_;
};

} // namespace tavrinel::cli
