#pragma once
/// \file
/// Progress windows of long list operations: a count that shows its window only past a
/// threshold and moves it every so many steps, and the filling and emptying of a list window's
/// rows in blocks.

#include "platform/ui.h"

#include <functional>
#include <memory>
#include <string>

namespace tavrinel {

/// A progress window over `count` steps that appears only when there are more than
/// `showAbove` steps, once the first step is done (a count that has nothing to do shows
/// none), and moves every `every` steps; the wait cursor shows for its lifetime.
class StepProgress {
public:
    StepProgress(Ui& ui, ProgressMode mode, const std::string& title, const std::string& text,
                 int count, int showAbove, int every);
    /// `done` steps are done: on every `every`-th step the window moves and waiting input runs.
    /// False once the user cancelled.
    bool Done(int done);

private:
    Ui& ui_;
    WaitCursor wait_;
    ProgressMode mode_;
    std::string title_, text_;
    int count_, showAbove_, every_;
    std::unique_ptr<Progress> progress_;
};

/// A list window with more rows than this shows a progress window while it fills or empties a
/// list; the window moves every as many rows.
inline constexpr int kListProgressRows = 256;

/// A list window's caption while it fills: "Filling lists..." when it shows several languages,
/// else "Filling list...".
std::string FillingCaption(bool severalLanguages);

/// The title of the progress window of one list: the window's caption, then " - " and the
/// list's label when the window shows several languages (`label` not empty).
std::string ListProgressTitle(const std::string& windowCaption, const std::string& label);

/// Handles the rows [first, first + count) of a list.
using RowBlock = std::function<void(int first, int count)>;

/// Fills `rows` rows a block of 256 at a time; above 256 rows the progress window "Filling
/// list..." titled `title` moves after each block and can stop the fill. False when the user
/// stopped it (the rows filled so far stay for the caller to drop).
bool FillRows(Ui& ui, const std::string& title, int rows, const RowBlock& fill);

/// Empties a list of `rows` rows a block of 256 at a time, from the last rows on; above 256
/// rows the progress window "Clearing list..." titled `title` (without a button: a closing
/// window cannot stay) moves after each block.
void ClearRows(Ui& ui, const std::string& title, int rows, const RowBlock& clear);

} // namespace tavrinel
