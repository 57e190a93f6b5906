/*
 * Tests how LoadSession reads settings. A file named in Options.SettingsFile is used instead of
 * the application folder's file and is only read, never written. A file that cannot be read shows
 * an error message through the UI and throws SilentAbort.
 */
#include "cli/cli_session.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "session/settings.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tavrinel::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

class CliSessionTest : public ::testing::Test {
protected:
    /// Every file below the test folder with its size and time, to see that nothing changed.
    std::vector<std::pair<std::string, fs::file_time_type>> Snapshot() const {
        std::vector<std::pair<std::string, fs::file_time_type>> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            files.emplace_back(entry.path().string(), entry.last_write_time());
        // Sorting makes the result independent of directory iteration order, so two snapshots
        // compare equal only when the paths and write times match.
        std::sort(files.begin(), files.end());
        return files;
    }

    TempFolder folder_{"cli_session_"};
    const fs::path& dir_ = folder_.path();
    ScriptedUi ui_;
};

TEST_F(CliSessionTest, ReadsTheGivenSettingsFileAndWritesNothing) {
    Folders folders = folder_.SessionFolders();
    folder_.Put("app/"s + kSettingsFileName, "[ConcordanceConfiguration]\nMaximumHits=11\n");
    Options options;
    options.SettingsFile = folder_.Put("given.ini", "[GeneralConfiguration]\nLanguagesCount=3\n"
                                                    "[ConcordanceConfiguration]\nMaximumHits=77\n");
    // Loading the session and then destroying it must leave every path and write time unchanged,
    // so neither step saves settings.
    auto before = Snapshot();
    auto session = LoadSession(options, ui_, folders);
    EXPECT_EQ(session->LanguagesCount, 3);
    EXPECT_EQ(session->CommonConfig.MaximumHits, 77);
    session.reset();
    EXPECT_EQ(Snapshot(), before);

    // With no file given, the application folder's value of 11 applies, and no config folder is
    // created.
    auto normal = LoadSession(Options{}, ui_, folders);
    EXPECT_EQ(normal->CommonConfig.MaximumHits, 11);
    EXPECT_FALSE(fs::exists(dir_ / "config"));
}

TEST_F(CliSessionTest, AnUnreadableSettingsFileStopsTheCommand) {
    Options options;
    // A directory path cannot be read as a settings file.
    options.SettingsFile = dir_.string();
    EXPECT_THROW(LoadSession(options, ui_, folder_.SessionFolders()), SilentAbort);
    EXPECT_EQ(
        ui_.Texts(MessageKind::Error),
        std::vector<std::string>{"Could not read from configuration file " + dir_.string() + "!"});
}

} // namespace
} // namespace tavrinel::cli
