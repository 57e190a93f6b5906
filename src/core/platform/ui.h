#pragma once
/// \file
/// The user-interface services core needs while it works: messages, questions, progress
/// windows, the wait cursor and the window notifications. Core never talks to a widget; it
/// talks to a `Ui`, which the desktop program implements with Qt, the CLI on the console and
/// the tests with a script.

#include "platform/notification.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinel {

enum class MessageKind : std::uint8_t { Warning, Error, Information, Confirmation };

/// Window title of each message kind.
const char* MessageTitle(MessageKind kind);

enum class Answer : std::uint8_t { Yes, No, Cancel };

/// What a settings dialog asks when it is closed with changes not applied: Yes applies them,
/// No drops them, Cancel keeps the dialog open.
inline constexpr const char* kApplyChangesQuestion = "You have made changes. Apply them now?";

/// Progress window modes: one "Cancel" button, "Cancel" and "Cancel All", or no button and a
/// window that cannot be closed.
enum class ProgressMode : int { Cancel = 0, CancelAll = 1, NoButton = 2 };

/// State of a progress window as the caller polls it.
enum class ProgressState : int { Running = 0, Cancelled = 1, CancelledAll = 2 };

/// A single-bar progress window. Created by `Ui::CreateProgress`; destroying it closes it.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetText(const std::string& text) = 0;
    /// The line below the gauge; hidden unless `visible`.
    virtual void SetSpecialText(const std::string& text, bool visible) = 0;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetProgress(int position) = 0;
    virtual void Show() = 0;
    virtual ProgressState State() const = 0;
};

/// One row of the search progress window's details panel: a name such as "Search:" and its
/// value.
using DetailRow = std::pair<std::string, std::string>;

/// What the search progress window shows from its start on.
struct SearchProgressSetup {
    std::string Caption;
    /// "Progress through entire corpus:" or "Progress through search result:".
    std::string BarLabel;
    /// Maximum of the main bar.
    int MainMaximum = 0;
    /// The file bar is hidden when a search runs over an earlier result.
    bool FileBarVisible = true;
    /// The details panel, filled by core.
    std::vector<DetailRow> Details;
};

/// The two-bar progress window of a search: caption, file line, file bar, main bar with its
/// label, action line, rate line, a "Cancel" button and a details panel that the user opens.
/// Destroying it closes it.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    virtual void SetCaption(std::string_view caption) = 0;
    /// The line above the file bar, e.g. "Scanning %s...".
    virtual void SetFileLine(const std::string& text) = 0;
    virtual void SetFileRange(int maximum) = 0;
    virtual void SetFileProgress(int position) = 0;
    virtual void SetMainProgress(int position) = 0;
    /// The step the search is in.
    virtual void SetAction(std::string_view text) = 0;
    /// The "%d words/sec" line.
    virtual void SetRate(std::string_view text) = 0;
    virtual void Show() = 0;
    /// The user pressed "Cancel" or closed the window.
    virtual bool Cancelled() const = 0;
};

/// Services a running operation asks of the user interface. All texts are UTF-8.
class Ui {
public:
    virtual ~Ui() = default;

    /// An "OK" message of the given kind (Error, Warning or Information).
    virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
    /// "Yes"/"No" question of kind Confirmation or Warning; true for "Yes".
    virtual bool AskYesNo(MessageKind kind, const std::string& text, bool focusYes) = 0;
    virtual Answer AskYesNoCancel(const std::string& text, bool focusYes) = 0;
    /// "OK"/"Cancel" confirmation; true for "OK".
    virtual bool AskOkCancel(const std::string& text, bool focusOk) = 0;
    /// One-line input; the text when "OK" closed it, nothing when cancelled.
    virtual std::optional<std::string>
    InputQuery(const std::string& title, const std::string& prompt, const std::string& initial) = 0;

    virtual std::unique_ptr<Progress> CreateProgress(ProgressMode mode, const std::string& title,
                                                     const std::string& text, int maximum,
                                                     int minimum,
                                                     const std::string& specialText) = 0;
    virtual std::unique_ptr<SearchProgress>
    CreateSearchProgress(const SearchProgressSetup& setup) = 0;
    /// Lets the interface handle waiting input between steps of a long operation.
    virtual void ProcessPendingEvents() = 0;
    /// Shows or hides the busy cursor; `WaitCursor` counts nested requests.
    virtual void SetWaitCursor(bool busy) = 0;

    /// Sends a notification to the main window, then lets the interface handle waiting input.
    virtual void NotifyMain(const Notification& note) = 0;
    /// Sends a notification to every child window, the most recently opened first.
    virtual void NotifyChildren(const Notification& note) = 0;
    /// Posts the status override text of the main window's left panel; none clears it.
    virtual void PostStatusText(std::optional<std::string> text) = 0;

    /// The alignment mismatch dialog: the names of the two files that do not correspond, the
    /// message, and two buttons (the second's caption given first). 1 when the first button
    /// was pressed, 2 for the second.
    virtual int ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                               const std::string& message, const std::string& secondButton,
                               const std::string& firstButton) = 0;

    // The plain message forms every caller uses.
    void ShowError(const std::string& text) { ShowMessage(MessageKind::Error, text); }
    void ShowWarning(const std::string& text) { ShowMessage(MessageKind::Warning, text); }
    void ShowInformation(const std::string& text) { ShowMessage(MessageKind::Information, text); }
    bool AskYesNo(const std::string& text, bool focusYes) {
        return AskYesNo(MessageKind::Confirmation, text, focusYes);
    }
    bool WarnYesNo(const std::string& text, bool focusYes) {
        return AskYesNo(MessageKind::Warning, text, focusYes);
    }

    void BeginWait();
    void EndWait();

private:
    int waitDepth_ = 0;
};

/// Runs `step` for 0 .. count - 1 with the wait cursor and a progress window of `title` and
/// `text` that can stop the run after any step; false when the user stopped it.
bool RunSteps(Ui& ui, const std::string& title, const std::string& text, int count,
              const std::function<void(int)>& step);

/// Shows the wait cursor for its lifetime; nested instances keep it until the outermost ends.
class WaitCursor {
public:
    explicit WaitCursor(Ui& ui) : ui_(ui) { ui_.BeginWait(); }
    ~WaitCursor() { ui_.EndWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Ui& ui_;
};

} // namespace tavrinel
