/*
 * Checks that FillRows and ClearRows pass rows to a callback in blocks of at most 256 rows. Only
 * lists over 256 rows get a progress window, which ScriptedUi records in ProgressLog along with
 * the wait cursor. Filling walks up from row 0 and can be cancelled, in which case FillRows
 * returns false; clearing walks down from the last rows in a window without a cancel button.
 */
#include "platform/scripted_ui.h"
#include "platform/step_progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace tavrinel;

namespace {

using Blocks = std::vector<std::pair<int, int>>;

/// The blocks a fill or clear of `rows` rows handed over.
struct RowRun {
    Blocks Seen;
    // The lambda holds this, so the RowRun must outlive every call of the block it returns.
    RowBlock Record() {
        return [this](int first, int count) { Seen.emplace_back(first, count); };
    }
};

TEST(StepProgressTest, ListsOverTheThresholdShowAWindowMovedEveryBlock) {
    struct Case {
        int Rows;
        Blocks Filled;
        bool Window;
        std::vector<int> Positions;
    };
    // For 600 rows, blocks start at 0, 256 and 512, and the last holds 600 - 512 = 88 rows. The
    // window moves to 256 and 512, the first row of each block after the first. 256 rows fit one
    // block and show no window.
    const std::vector<Case> cases = {
        {0, {}, false, {}},
        {256, {{0, 256}}, false, {}},
        {257, {{0, 256}, {256, 1}}, true, {256}},
        {600, {{0, 256}, {256, 256}, {512, 88}}, true, {256, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rows);
        ScriptedUi ui;
        RowRun run;
        EXPECT_TRUE(FillRows(ui, "Frequency Statistics - All - English", c.Rows, run.Record()));
        EXPECT_EQ(run.Seen, c.Filled);
        // ASSERT rather than EXPECT, so that front() is never reached on an empty log.
        ASSERT_EQ(ui.ProgressLog.size(), c.Window ? 1U : 0U);
        if (c.Window) {
            const ScriptedUi::ProgressWindow& window = ui.ProgressLog.front();
            EXPECT_EQ(window.Title, "Frequency Statistics - All - English");
            EXPECT_EQ(window.Text, "Filling list...");
            EXPECT_EQ(window.Maximum, c.Rows);
            EXPECT_TRUE(window.Shown && window.Closed);
            EXPECT_EQ(window.Positions, c.Positions);
        }
        EXPECT_FALSE(ui.WaitCursor);
    }
}

TEST(StepProgressTest, ACancelStopsTheFillAfterTheBlockShown) {
    ScriptedUi ui;
    ui.CancelAfterSteps = 1; // the second move finds the window cancelled
    RowRun run;
    EXPECT_FALSE(FillRows(ui, "Words", 1000, run.Record()));
    EXPECT_EQ(run.Seen, (Blocks{{0, 256}, {256, 256}}));
    EXPECT_TRUE(ui.ProgressLog.front().Closed);
}

TEST(StepProgressTest, ClearingEmptiesFromTheLastRowsWithoutACancelButton) {
    ScriptedUi ui;
    ui.CancelAfterSteps = 0; // nothing to cancel: the window has no button
    RowRun run;
    ClearRows(ui, "Words", 600, run.Record());
    // Clearing 600 rows starts at 600 - 256 = 344, then 88, then row 0 for the last 88 rows.
    // Positions still count rows done, upward.
    EXPECT_EQ(run.Seen, (Blocks{{344, 256}, {88, 256}, {0, 88}}));
    const ScriptedUi::ProgressWindow& window = ui.ProgressLog.front();
    EXPECT_EQ(window.Mode, ProgressMode::NoButton);
    EXPECT_EQ(window.Text, "Clearing list...");
    EXPECT_EQ(window.Positions, (std::vector<int>{256, 512}));
}

// The title joins its parts with " - " and drops the separator when the second part is empty.
TEST(StepProgressTest, CaptionsOfFillingLists) {
    EXPECT_EQ(FillingCaption(true), "Filling lists...");
    EXPECT_EQ(FillingCaption(false), "Filling list...");
    EXPECT_EQ(ListProgressTitle("Frequency Statistics - All", "English - [word]"),
              "Frequency Statistics - All - English - [word]");
    EXPECT_EQ(ListProgressTitle("Corpus Frequency List - English", ""),
              "Corpus Frequency List - English");
}

} // namespace
