/*
 * Tests the trace log for unexpected exceptions. Entry formats one record: a header with module,
 * version and time, the message, then one hexadecimal address per line and a closing blank line.
 * LogCurrentException, called inside a catch block, logs only exceptions other than the program's
 * own Error and SilentAbort. Log drops a repeat of the same kind and first address, and returns
 * false when the file cannot be written.
 */
#include "app/exception_trace.h"
#include "platform/error.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavrinel {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExceptionTrace, EntryLayout) {
    ExceptionTrace trace("", "Tavrinel", "269");
    // The fields follow std::tm: years count from 1900 and months from zero. tm_isdst = -1 lets
    // mktime decide on daylight saving, so the local time prints as 09:07.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_isdst = -1;
    EXPECT_EQ(trace.Entry("Out of memory", {0x401000, 0xdeadbeef}, std::mktime(&t)),
              "*** Module: Tavrinel, version: 269 - 05 December 2026 09:07\n"
              "*** Out of memory\n"
              "00401000\n"
              "deadbeef\n"
              "\n");
}

TEST(ExceptionTrace, LogsFaultsOnceAndNotTheProgramsOwnErrors) {
    TempFolder folder;
    std::string path = folder.Path() + "tavrinel.trc";
    ExceptionTrace trace(path, "Tavrinel", "269");
    auto logThrown = [&](auto&& thrower) {
        try {
            thrower();
        } catch (...) {
            // LogCurrentException must run inside the catch block because it inspects the
            // exception currently being handled.
            return trace.LogCurrentException();
        }
        return false;
    };
    EXPECT_FALSE(logThrown([] { throw Error("Unable to open file: x."); }));
    EXPECT_FALSE(logThrown([] { throw SilentAbort(); }));
    EXPECT_TRUE(logThrown([] { throw std::out_of_range("vector index"); }));
    // The logged message is the what() text of the std::out_of_range.
    EXPECT_NE(Read(path).find("*** vector index\n"), std::string::npos);

    EXPECT_TRUE(trace.Log("a", "kind", {1, 2}, 0));
    EXPECT_FALSE(trace.Log("a", "kind", {1, 3}, 0)); // same address and kind in a row
    EXPECT_TRUE(trace.Log("a", "other", {1, 3}, 0));

    // The folder does not exist, so writing fails and Log returns false.
    ExceptionTrace nowhere(folder.Path() + "missing/dir/x.trc", "Tavrinel", "269");
    EXPECT_FALSE(nowhere.Log("a", "kind", {1}, 0));
}

} // namespace
} // namespace tavrinel
