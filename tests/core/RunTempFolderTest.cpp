/*
 * Checks that creating a RunTempFolder under a system folder deletes leftover kPrefix folders of
 * earlier runs but keeps other entries. A second live instance gets its own prefixed path and
 * leaves the first one's files alone, and destroying an instance removes its own folder.
 */
#include "platform/run_temp_folder.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;

TEST(RunTempFolder, EachRunHasItsOwnAndAStartRemovesOnlyThoseOfEndedRuns) {
    TempFolder system;
    const std::string killedRun = std::string(RunTempFolder::kPrefix) + "killed";
    fs::create_directories(system.path() / killedRun);
    const std::string abandoned = system.Put(killedRun + "/a_ASCII.txt", "left behind");
    const std::string unrelated = system.Put("other.txt", "kept");

    auto first = std::make_unique<RunTempFolder>(system.Path());
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(unrelated));
    const std::string held =
        system.Put(first->Path().substr(system.Path().size()) + "copy.txt", "in use");

    RunTempFolder second(system.Path());
    EXPECT_NE(second.Path(), first->Path());
    EXPECT_TRUE(second.Path().starts_with(system.Path() + RunTempFolder::kPrefix));
    EXPECT_TRUE(fs::exists(held)); // its run still holds it

    const std::string firstPath = first->Path();
    first.reset();
    EXPECT_FALSE(fs::exists(firstPath));
}

} // namespace
} // namespace tavrinel
