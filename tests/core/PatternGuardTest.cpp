/*
 * Checks the guards that a regular expression passes before it is compiled. The first guard
 * rewrites stacked repetition operators as one operator. The second estimates how many atom copies
 * the intervals and repetitions expand to. The third names the first structural limit a pattern
 * passes, and the character where it passes it. Each test calls one free function on literal
 * patterns and compares the result with a fixed answer, so the cases list the pattern shapes that
 * are allowed and refused.
 */
#include "text/pattern_guard.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

// A stack that mixes "+" and "?" becomes "*", since one or more, made optional, allows none.
// Operators that are escaped, inside brackets (even after a leading "]" or a class name) or after
// an interval are left as written.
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
    // Twenty copies of a twenty-copy group give more than 400 atoms but stay within the limit; a
    // thousand by a thousand passes it.
    EXPECT_GT(ExpandedSize("(a{20}){20}"), 400u);
    EXPECT_LE(ExpandedSize("(a{20}){20}"), kMaxExpandedSize);
    EXPECT_GT(ExpandedSize("(a{1000}){1000}"), kMaxExpandedSize);
    EXPECT_EQ(ExpandedSize("a+"), 3u); // the atom, and "aa*" for the repetition
    // A parenthesis inside brackets opens no group, so only the bracket is repeated.
    EXPECT_LE(ExpandedSize("[(]{1000}"), kMaxExpandedSize);
    EXPECT_LE(ExpandedSize("a{0,1000}"), kMaxExpandedSize);
    EXPECT_GT(ExpandedSize("a{18,30032}"), kMaxExpandedSize); // copies weigh squared
    // A thousand-odd copies of an optional atom pass the limit even though each copy may match
    // nothing.
    EXPECT_GT(ExpandedSize("a?{9629}"), kMaxExpandedSize);
    EXPECT_GT(ExpandedSize("{}{8156}{8156}"), kMaxExpandedSize); // "{}" is no interval
    EXPECT_LE(ExpandedSize("([a-z]{1,20} ){0,20}"), kMaxExpandedSize);
    // Intervals stacked on repetitions take the library gigabytes, however small they look.
    EXPECT_GT(ExpandedSize("^(){2,3}{180}"), kMaxExpandedSize);
    // Two copies of a star already pass the limit, while six copies of a plain atom below stay
    // allowed.
    EXPECT_GT(ExpandedSize("a*{2}"), kMaxExpandedSize);
    EXPECT_LE(ExpandedSize("(a{2}){3}"), kMaxExpandedSize);
}

// The position in the message is one-based: with 251 opening parentheses, the 251st is the first
// one deeper than 250.
TEST(PatternLimitProblem, NamesTheLimitAndTheCharacterThatPassesIt) {
    EXPECT_EQ(PatternLimitProblem("(a|b)(c)"), std::nullopt);
    EXPECT_EQ(PatternLimitProblem(std::string(250, '(') + std::string(250, ')')), std::nullopt);
    EXPECT_EQ(PatternLimitProblem(std::string(251, '(')),
              "Regular expression too big: groups nested deeper than 250 at character 251");
    // Closed groups leave the depth; escaped and bracketed parentheses are no groups.
    std::string siblings;
    for (int i = 0; i < 300; ++i)
        siblings += "(a)\\([(]";
    // Each of the 300 groups closes before the next one opens, so the depth stays at 1; the
    // escaped and bracketed parentheses add nothing.
    EXPECT_EQ(PatternLimitProblem(siblings), std::nullopt);

    std::string branches = "house";
    for (int i = 1; i < 1000; ++i)
        branches += "|house";
    // Exactly 1000 alternatives are allowed; the escaped bar and the bracketed bar add none.
    EXPECT_EQ(PatternLimitProblem(branches + "\\|[|]"), std::nullopt);
    // The 1001st alternative begins after its bar, at character branches.size() + 1, and the
    // message points there.
    EXPECT_EQ(PatternLimitProblem(branches + "|x"),
              "Regular expression too big: more than 1000 alternatives at character " +
                  std::to_string(branches.size() + 1));

    std::string groups;
    for (int i = 0; i < 1000; ++i)
        groups += "()";
    EXPECT_EQ(PatternLimitProblem(groups), std::nullopt);
    // A thousand "()" take 2000 characters, so the next "(" at character 2001 opens the 1001st
    // group.
    EXPECT_EQ(PatternLimitProblem(groups + "(a)"),
              "Regular expression too big: more than 1000 groups at character 2001");
    std::string assertions;
    for (int i = 0; i < 4; ++i)
        assertions += "^\\b\\B$";
    // Each "^\\b\\B$" holds four assertions, 16 in all; "\\<", "\\>", the bracketed signs and the
    // escaped dollar are not counted.
    EXPECT_EQ(PatternLimitProblem(assertions + "\\<\\>[$^]\\$"), std::nullopt);
    // The four rounds take 24 characters, so the seventeenth assertion begins at character 25.
    EXPECT_EQ(
        PatternLimitProblem(assertions + "\\b"),
        "Regular expression too big: more than 16 anchors and word boundaries at character 25");
}

} // namespace
} // namespace tavrinel
