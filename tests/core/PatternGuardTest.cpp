#include "text/pattern_guard.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

TEST(CollapseRepetitions, WritesStackedOperatorsAsOne) {
    struct Case {
        const char* Pattern;
        const char* Collapsed;
    };
    for (auto [pattern, collapsed] :
         {Case{"a+?++", "a*"}, Case{"a++", "a+"}, Case{"a??", "a?"}, Case{"a**+", "a*"},
          Case{"(ab)+*c", "(ab)*c"}, Case{"\\++", "\\++"}, Case{"[+?]+?", "[+?]*"},
          Case{"[]+]+", "[]+]+"}, Case{"[[:alpha:]+]++", "[[:alpha:]+]+"}, Case{"a{2}+", "a{2}+"},
          Case{"a+b?", "a+b?"}})
        EXPECT_EQ(CollapseRepetitions(pattern), collapsed) << pattern;
}

TEST(ExpandedSize, CountsTheCopiesOfRepetitions) {
    EXPECT_EQ(ExpandedSize("abc"), 3u);
    EXPECT_GT(ExpandedSize("(a{20}){20}"), 400u);
    EXPECT_LE(ExpandedSize("(a{20}){20}"), kMaxExpandedSize);
    EXPECT_GT(ExpandedSize("(a{1000}){1000}"), kMaxExpandedSize);
    EXPECT_EQ(ExpandedSize("a+"), 3u); // the atom, and "aa*" for the repetition
    EXPECT_LE(ExpandedSize("[(]{1000}"), kMaxExpandedSize);
    EXPECT_LE(ExpandedSize("a{0,1000}"), kMaxExpandedSize);
    EXPECT_GT(ExpandedSize("a{18,30032}"), kMaxExpandedSize); // copies weigh squared
    EXPECT_GT(ExpandedSize("a?{9629}"), kMaxExpandedSize);
    EXPECT_GT(ExpandedSize("{}{8156}{8156}"), kMaxExpandedSize); // "{}" is no interval
    EXPECT_LE(ExpandedSize("([a-z]{1,20} ){0,20}"), kMaxExpandedSize);
    // Intervals stacked on repetitions take the library gigabytes, however small they look.
    EXPECT_GT(ExpandedSize("^(){2,3}{180}"), kMaxExpandedSize);
    EXPECT_GT(ExpandedSize("a*{2}"), kMaxExpandedSize);
    EXPECT_LE(ExpandedSize("(a{2}){3}"), kMaxExpandedSize);
}

} // namespace
} // namespace tavrinel
