/*
 * Implements `StepProgress`, which creates its window lazily on the first `Done` call above the
 * threshold and polls it only every `every` steps. It also holds the block loop that `FillRows`
 * and `ClearRows` share. Both list helpers pass `kListProgressRows` as block size, threshold and
 * move interval, so with more than 256 rows the window moves once after each full block.
 */
#include "platform/step_progress.h"

#include <algorithm>

namespace tavrinel {
namespace {

/// Runs `block` over the blocks of `rows` (from the last block on when `lastFirst`) under a
/// progress window of `mode`; false when the user cancelled it (a window without a button
/// runs to the end).
bool RunRowBlocks(Ui& ui, ProgressMode mode, const std::string& title, const std::string& text,
                  int rows, const RowBlock& block, bool lastFirst) {
    // With 600 rows the blocks end at 256, 512 and 600. `Done(256)` and `Done(512)` poll the
    // window, while `Done(600)` skips it because 600 % 256 != 0.
    StepProgress progress(ui, mode, title, text, rows, kListProgressRows, kListProgressRows);
    for (int done = 0; done < rows;) {
        const int count = std::min(kListProgressRows, rows - done);
        // With `lastFirst` and 600 rows the blocks are [344,600), then [88,344), then [0,88).
        block(lastFirst ? rows - done - count : done, count);
        done += count;
        // A window without a button has its result ignored, so that loop always runs to the end.
        if (!progress.Done(done) && mode != ProgressMode::NoButton)
            return false;
    }
    return true;
}

} // namespace

StepProgress::StepProgress(Ui& ui, ProgressMode mode, const std::string& title,
                           const std::string& text, int count, int showAbove, int every)
    : ui_(ui), wait_(ui), mode_(mode), title_(title), text_(text), count_(count),
      showAbove_(showAbove), every_(every) {}

bool StepProgress::Done(int done) {
    // At or below the threshold no window is ever made and the run cannot be stopped.
    if (count_ <= showAbove_)
        return true;
    if (!progress_) {
        progress_ = ui_.CreateProgress(mode_, title_, text_, count_, 0, "");
        progress_->Show();
    }
    // Steps between multiples of `every` neither move the window nor run input, so a cancel is
    // only seen at those multiples.
    if (done % every_ != 0)
        return true;
    progress_->SetProgress(done);
    ui_.ProcessPendingEvents();
    // `CancelledAll` stops the run just as `Cancelled` does.
    return progress_->State() == ProgressState::Running;
}

std::string FillingCaption(bool severalLanguages) {
    return severalLanguages ? "Filling lists..." : "Filling list...";
}

std::string ListProgressTitle(const std::string& windowCaption, const std::string& label) {
    return label.empty() ? windowCaption : windowCaption + " - " + label;
}

bool FillRows(Ui& ui, const std::string& title, int rows, const RowBlock& fill) {
    return RunRowBlocks(ui, ProgressMode::Cancel, title, "Filling list...", rows, fill, false);
}

void ClearRows(Ui& ui, const std::string& title, int rows, const RowBlock& clear) {
    RunRowBlocks(ui, ProgressMode::NoButton, title, "Clearing list...", rows, clear, true);
}

} // namespace tavrinel
