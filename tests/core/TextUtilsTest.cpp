/*
 * Tests small text helpers. They cover counts with thousands separators and an optional word
 * suffix, space trimming and removal, joining lines into one, stripping tag characters, strict
 * integer parsing, digit counts and default file extensions.
 */
#include "base/text_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrinel {
namespace {

TEST(TextUtils, FormatCount) {
    const std::string sep = ThousandsSeparator();
    // The separator comes from ThousandsSeparator, so these checks hold whatever separator it
    // gives.
    EXPECT_EQ(FormatCount(1234567, true), "1" + sep + "234" + sep + "567 words");
    EXPECT_EQ(FormatCount(1, true), "1 word");
    EXPECT_EQ(FormatCount(0, true), "0 words");
    EXPECT_EQ(FormatCount(999), "999");
    EXPECT_EQ(FormatCount(1000), "1" + sep + "000");
    EXPECT_EQ(FormatCount(-12345), "-12" + sep + "345");
}

TEST(TextUtils, SmallStringHelpers) {
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    // Only spaces are trimmed, so the tab stays.
    EXPECT_EQ(TrimSpaces("\ta "), "\ta");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(RemoveSpaces(" a b c "), "abc");
    // CR LF, LF CR, a lone CR and a lone LF each become one space, while a tab is removed. Two LFs
    // therefore give two spaces.
    EXPECT_EQ(OneLine("a\r\nb\n\rc\rd\ne\tf"), "a b c d ef");
    EXPECT_EQ(OneLine("a\n\nb"), "a  b");
    EXPECT_EQ(StripTagChars("<seg>", '<', '>'), "seg");
    EXPECT_EQ(StripTagChars("seg", '<', '>'), "seg");
    EXPECT_EQ(IntOrZero("42"), 42);
    EXPECT_EQ(IntOrZero("-7"), -7);
    // Any text that is not wholly a number gives 0.
    EXPECT_EQ(IntOrZero("4x"), 0);
    EXPECT_EQ(IntOrZero(""), 0);
    EXPECT_EQ(DigitCount(0), 1);
    // The sign does not count as a digit.
    EXPECT_EQ(DigitCount(-100), 3);
    EXPECT_EQ(DigitCount(9999), 4);
}

TEST(TextUtils, WithDefaultExtension) {
    EXPECT_EQ(WithDefaultExtension("/data/list", "TXT"), "/data/list.TXT");
    // A trailing dot means no extension is wanted, so the dot is dropped and nothing is added.
    EXPECT_EQ(WithDefaultExtension("/data/list.", "TXT"), "/data/list");
    EXPECT_EQ(WithDefaultExtension("/data/list.csv", "TXT"), "/data/list.csv");
    // The characters '*' and '?' are removed from the name.
    EXPECT_EQ(WithDefaultExtension("/data/a*b?", "TWS"), "/data/ab.TWS");
    std::string cwd = std::filesystem::current_path().string();
    // A relative name is made absolute against the current folder.
    EXPECT_EQ(WithDefaultExtension("list", "TXT"), cwd + "/list.TXT");
}

} // namespace
} // namespace tavrinel
