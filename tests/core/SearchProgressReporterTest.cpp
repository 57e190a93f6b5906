/*
 * Drives SearchProgressReporter against the search window recorded by ScriptedUi to check what a
 * search displays. Constructing the reporter opens the window and sets the wait cursor, and
 * destroying it closes both, so the first test keeps the reporter in an inner scope. Between those
 * calls, Step names the current search stage, Position reports progress within it, and Reached
 * sets the main bar directly. The second test checks that pattern and context text in the
 * language's code page is shown as UTF-8.
 */
#include "search/search_progress_reporter.h"

#include "platform/scripted_ui.h"
#include "session/session.h"
#include "settings/search_rec.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace tavrinel {
namespace {

TEST(SearchProgressReporter, MainBarStandsStillWhileAStepHoldsIt) {
    test::TestSession t;
    t.AddFile(0, "f0.txt", std::string(500, 'x'));
    SearchRec request;
    request.Patterns = {"cat"};
    // Kept outside the scope so that Closed can be read after the reporter's destructor has run.
    const ScriptedUi::SearchWindow* window = nullptr;
    {
        SearchProgressReporter reporter(t.Session, request, 0);
        ASSERT_EQ(t.Ui.SearchWindows.size(), 1u);
        window = &t.Ui.SearchWindows[0];
        EXPECT_TRUE(window->Shown);
        EXPECT_TRUE(t.Ui.WaitCursor);
        // The File step for file 0 shows its name and sets the file bar maximum to the file's 500
        // bytes.
        reporter.Step(SearchStep::File, 0);
        EXPECT_EQ(window->FileLines, (std::vector<std::string>{"Scanning f0.txt..."}));
        EXPECT_EQ(window->FileMaximum, 500);
        // Each step is followed by 1024 positions, the count at which one is shown.
        const std::pair<SearchStep, std::int32_t> steps[] = {{SearchStep::HeaderEnd, 100},
                                                             {SearchStep::HeaderStart, 200},
                                                             {SearchStep::RightContext, 300},
                                                             {SearchStep::LeftContext, 350},
                                                             {SearchStep::Patterns, 400}};
        std::vector<std::pair<int, int>> shown; // file bar, main bar
        for (auto [step, position] : steps) {
            reporter.Step(step);
            for (int i = 0; i < 1024; ++i)
                reporter.Position(position);
            shown.emplace_back(window->FileProgress, window->MainProgress);
        }
        // The file bar follows every step, but the main bar stays at 0 after HeaderEnd and at 200
        // after RightContext. Those two steps hold it, while HeaderStart, LeftContext and Patterns
        // let it move.
        EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{
                             {100, 0}, {200, 200}, {300, 200}, {350, 350}, {400, 400}}));
        reporter.Step(SearchStep::HeaderEnd);
        // Reached moves the main bar even while HeaderEnd holds it.
        reporter.Reached(500);
        EXPECT_EQ(window->MainProgress, 500);
    }
    EXPECT_TRUE(window->Closed);
    EXPECT_FALSE(t.Ui.WaitCursor);
}

TEST(SearchProgressReporter, PatternsShowInUtf8FromTheSearchedLanguagesCodePage) {
    test::TestSession t;
    t.Session.Language(0).SetLanguage(0x0C0A, "Spanish");
    // The file and request bytes are single-byte code-page text, and the caption and details row
    // below must show them converted to UTF-8.
    t.AddFile(0, "es.txt", "Jehov\xE1 dijo");
    SearchRec request;
    request.Terms = request.Patterns = {"Jehov\xE1"};
    request.SearchOptions = SearchOption::Context;
    request.LeftContext = "se\xF1or";
    SearchProgressReporter reporter(t.Session, request, 0);
    reporter.Step(SearchStep::Pattern, 0);
    const ScriptedUi::SearchWindow& window = t.Ui.SearchWindows[0];
    EXPECT_EQ(window.Captions.back(), "Searching for [Jehov\u00e1]...");
    const auto& details = window.Setup.Details;
    EXPECT_NE(std::find(details.begin(), details.end(), DetailRow{"Left context:", "se\u00f1or"}),
              details.end());
}

} // namespace
} // namespace tavrinel
