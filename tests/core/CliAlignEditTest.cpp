/*
 * Tests the command-line align editing. The fixture loads either two one-file languages, aligned
 * line by line, or a saved workspace into a Session through LoadCorpus. Edit parses edit arguments
 * with a count of 2 and runs them, and Align prints the alignment so that outputs before and after
 * edits can be compared. The scripted UI answers any question an edit asks.
 */
#include "cli/cli_align.h"
#include "cli/cli_align_edit.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace tavrinel::cli {
namespace {

class CliAlignEditTest : public ::testing::Test {
protected:
    /// Six verses a line in each language, aligned line by line.
    std::unique_ptr<Session> Load(const std::string& workspace = {}) {
        // Options are built in code rather than parsed from a command line.
        Options source;
        // The NewLine format aligns the two languages line by line.
        source.AlignFormat = AlignFormatKind::NewLine;
        if (workspace.empty()) {
            std::string en, fr;
            // Each line holds two sentences on each side.
            for (int i = 1; i <= 6; ++i) {
                en += "Verse " + std::to_string(i) + ". Second part.\n";
                fr += "Verset " + std::to_string(i) + ". Suite.\n";
            }
            // Each language is given by a numeric identifier and its one file.
            source.Languages = {{0x0409, {folder.Put("en.txt", en)}},
                                {0x040C, {folder.Put("fr.txt", fr)}}};
        } else {
            // A workspace path replaces the language files.
            source.Workspace = workspace;
        }
        return LoadCorpus(source, ui, folder.SessionFolders());
    }
    std::string Align(const Session& session) {
        std::ostringstream out;
        // Prints every pair with default arguments into a string.
        PrintAlignment(session, {}, false, out);
        return out.str();
    }
    std::string Edit(Session& session, const std::vector<std::string>& args) {
        std::ostringstream out;
        RunAlignEdit(session, ParseAlignEditOptions(args, 2), false, out);
        return out.str();
    }
    /// The other-side start of segment k in `align` output.
    static std::string OtherStart(const std::string& printed, int k) {
        // Reads line k of the printed output, counting from 0.
        std::istringstream lines(printed);
        std::string line;
        for (int i = 0; i <= k; ++i)
            std::getline(lines, line);
        std::istringstream fields(line);
        std::string field;
        // Keeps the sixth tab-separated field.
        for (int i = 0; i < 6; ++i)
            std::getline(fields, field, '\t');
        return field;
    }

    // Holds the input files and the saved workspaces.
    TempFolder folder{"cli_align_edit_"};
    ScriptedUi ui;
};

TEST_F(CliAlignEditTest, MergeShiftsTheLaterPairsAndUndoRestoresTheOutput) {
    auto session = Load();
    const std::string before = Align(*session);
    // Merges segment #1 on the other side with the segment after it.
    const std::string merged = Edit(*session, {"merge-next:other:#1"});
    // The later other-side starts move up one line.
    EXPECT_EQ(OtherStart(merged, 2), OtherStart(before, 3));
    EXPECT_EQ(OtherStart(merged, 6), "-") << "the last pivot segment has no counterpart";

    // A fresh session, so that undo is checked against unchanged data.
    auto again = Load();
    // Undo must reproduce the printed alignment exactly.
    EXPECT_EQ(Edit(*again, {"merge-next:other:#1", "undo"}), before);
}

TEST_F(CliAlignEditTest, AnEditedPairSurvivesSavingAndOpening) {
    auto session = Load();
    const std::string workspace = folder.Path() + "w.TWS";
    // The edits are applied and the workspace is saved in the same run.
    const std::string edited =
        Edit(*session, {"--save-workspace", workspace, "insert-empty:pivot:#2", "split:other:30"});
    // Loading the saved workspace must print the same alignment.
    EXPECT_EQ(Align(*Load(workspace)), edited);
}

TEST_F(CliAlignEditTest, ARefusedEditSavesNothing) {
    const std::string workspace = folder.Path() + "refused.TWS";
    // a segment split at its first byte; a paragraph edit that would destroy the alignment
    const std::vector<std::vector<std::string>> cases = {
        {"--save-workspace", workspace, "insert-empty:other:#0", "split:pivot:#1"},
        {"--save-workspace", workspace, "--paragraphs", "split-section:pivot:#1"},
    };
    for (const auto& args : cases) {
        auto session = Load();
        ui.Answers = {Answer::No}; // as tavrinel-cli answers without --yes
        try {
            Edit(*session, args);
            // Reaching this line means the edit was accepted.
            ADD_FAILURE() << args.back();
        } catch (const Error& e) {
            // The error names the refused argument, the last one given.
            EXPECT_NE(std::string(e.what()).find(args.back()), std::string::npos);
        }
        // A refused edit must not leave a workspace file behind.
        EXPECT_FALSE(std::filesystem::exists(workspace));
    }
}

TEST(CliAlignEditArgsTest, RefusesMalformedEditsAndTagNames) {
    // Empty or incomplete edits, unknown sides or actions, bad targets, and pair or file numbers
    // the parser refuses must all raise UsageError.
    const std::vector<std::vector<std::string>> bad = {{},
                                                       {"split"},
                                                       {"split:left:#1"},
                                                       {"glue:pivot:4"},
                                                       {"split:pivot:#x"},
                                                       {"split:pivot:-3"},
                                                       {"--pair", "3", "undo"},
                                                       {"--file", "0", "undo"}};
    for (const auto& args : bad)
        EXPECT_THROW(ParseAlignEditOptions(args, 2), UsageError) << args.size();
    AlignEditOptions options = ParseAlignEditOptions({"--file", "2", "--yes", "undo"}, 2);
    // --file counts from 1, so "2" gives index 1.
    EXPECT_EQ(options.File, 1);
    EXPECT_TRUE(options.Yes);

    // Align markers that contain white space are refused.
    for (const char* option : {"--align-delimiter", "--align-start", "--align-stop"})
        EXPECT_THROW(ParseOptions({option, "s eg", "--lang", "en=x", "stats"}), UsageError);
    // An empty delimiter is refused too.
    EXPECT_THROW(ParseOptions({"--align-delimiter", "", "--lang", "en=x", "stats"}), UsageError);
}

} // namespace
} // namespace tavrinel::cli
