/*
 * Tests the console user interface by sending its output to an in-memory stream and comparing the
 * captured text. Captured builds a ConsoleUi over an open_memstream stream, runs the test body,
 * then reads the buffer once the ui is gone and the stream is closed. The tests check that errors
 * and warnings are printed with their prefixes, that questions return the focused answer without
 * printing, and that progress is drawn only when showing progress is on.
 */
#include "cli/console_ui.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tavrinel::cli {
namespace {

/// Everything written to a stream while `write` runs.
template <class F> std::string Captured(bool showProgress, F&& write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    {
        // The ui lives in an inner scope, so it is destroyed while the stream it writes to is
        // still open.
        ConsoleUi ui(showProgress, out);
        write(ui);
    }
    // Under open_memstream, buffer and size are only updated on a flush or close, so the text is
    // read after fclose.
    std::fclose(out);
    std::string text(buffer, size);
    // The buffer is allocated by open_memstream and must be released with free.
    std::free(buffer);
    return text;
}

TEST(ConsoleUi, MessagesGoToTheStreamAndQuestionsTakeTheFocusedAnswer) {
    std::string text = Captured(false, [](ConsoleUi& ui) {
        ui.ShowError("Unable to open file: a.txt.");
        ui.ShowWarning("Careful");
        EXPECT_TRUE(ui.AskYesNo("Scan corpus now?", true));
        EXPECT_FALSE(ui.AskYesNo("Delete?", false));
        EXPECT_EQ(ui.AskYesNoCancel("Apply?", false), Answer::No);
        EXPECT_FALSE(ui.InputQuery("t", "p", "x"));
    });
    // Only the error and the warning reach the stream; none of the four questions prints anything.
    EXPECT_EQ(text, "tavrinel-cli: Unable to open file: a.txt.\nWarning: Careful\n");
}

TEST(ConsoleUi, ProgressBarOnlyWhenShown) {
    auto run = [](ConsoleUi& ui) {
        auto progress = ui.CreateProgress(ProgressMode::Cancel, "Scanning", "a.txt", 10, 0, "");
        progress->Show();
        progress->SetProgress(5);
        progress->SetProgress(10);
        EXPECT_EQ(progress->State(), ProgressState::Running);
    };
    // With showing progress off, the same calls write nothing.
    EXPECT_EQ(Captured(false, run), "");
    std::string bar = Captured(true, run);
    // Five of ten draws 50 percent, followed by the text given when the progress was created.
    EXPECT_NE(bar.find(" 50% a.txt"), std::string::npos);
    EXPECT_NE(bar.find("100% a.txt"), std::string::npos);
    EXPECT_EQ(bar.back(), '\n');
}

TEST(ConsoleUi, SearchProgressDrawsTheFileLineAndTheMainBar) {
    auto run = [](ConsoleUi& ui) {
        SearchProgressSetup setup;
        setup.MainMaximum = 4;
        auto progress = ui.CreateSearchProgress(setup);
        progress->Show();
        progress->SetFileLine("Scanning a.txt...");
        progress->SetAction("Searching...");
        progress->SetMainProgress(1);
        EXPECT_FALSE(progress->Cancelled());
    };
    EXPECT_EQ(Captured(false, run), "");
    EXPECT_NE(Captured(true, run).find(" 25% Scanning a.txt..."), std::string::npos);
}

} // namespace
} // namespace tavrinel::cli
