#include "cli/cli_session.h"
#include "config/settings.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tavrinel::cli {
namespace {

namespace fs = std::filesystem;

class CliSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cli_session_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "app");
    }
    void TearDown() override { fs::remove_all(dir_); }

    Folders TestFolders() const {
        return {(dir_ / "app/").string(), (dir_ / "config/").string(), (dir_ / "tmp/").string()};
    }
    std::string Put(const fs::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    /// Every file below the test folder with its size and time, to see that nothing changed.
    std::vector<std::pair<std::string, fs::file_time_type>> Snapshot() const {
        std::vector<std::pair<std::string, fs::file_time_type>> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            files.emplace_back(entry.path().string(), entry.last_write_time());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path dir_;
    ScriptedUi ui_;
};

TEST_F(CliSessionTest, ReadsTheGivenSettingsFileAndWritesNothing) {
    Put(dir_ / "app" / kSettingsFileName, "[ConcordanceConfiguration]\nMaximumHits=11\n");
    Options options;
    options.settingsFile = Put(dir_ / "given.ini", "[GeneralConfiguration]\nLanguagesCount=3\n"
                                                   "[ConcordanceConfiguration]\nMaximumHits=77\n");
    auto before = Snapshot();
    auto session = LoadSession(options, ui_, TestFolders());
    EXPECT_EQ(session->LanguagesCount, 3);
    EXPECT_EQ(session->CommonConfig.MaximumHits, 77);
    session.reset();
    EXPECT_EQ(Snapshot(), before);

    auto normal = LoadSession(Options{}, ui_, TestFolders());
    EXPECT_EQ(normal->CommonConfig.MaximumHits, 11);
    EXPECT_FALSE(fs::exists(dir_ / "config"));
}

TEST_F(CliSessionTest, AnUnreadableSettingsFileStopsTheCommand) {
    Options options;
    options.settingsFile = dir_.string();
    EXPECT_THROW(LoadSession(options, ui_, TestFolders()), SilentAbort);
    EXPECT_EQ(
        ui_.Texts(MessageKind::Error),
        std::vector<std::string>{"Could not read from configuration file " + dir_.string() + "!"});
}

} // namespace
} // namespace tavrinel::cli
