#include "text/required_literal.h"

#include "text/pattern_pieces.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

constexpr std::size_t kAny = kUnboundedCount;

TEST(FindRequiredLiteral, TakesTheLongestRunOutsideGroupsWithTheBoundsOfItsOffset) {
    struct Case {
        const char* Pattern;
        const char* Text;
        std::size_t MinOffset, MaxOffset;
    };
    for (const Case& c : {
             Case{"(said|saith) unto (him|them)", " unto ", 4, 5},
             Case{"unto", "unto", 0, 0},
             // A repetition takes the character before it out of the run.
             Case{"abc*de", "ab", 0, 0},
             Case{"x+ yz", " yz", 1, kAny},
             Case{"a{2,3}bcd", "bcd", 2, 3},
             Case{"(ab){2,}cd", "cd", 4, kAny},
             Case{"(a|bcd)?xy", "xy", 0, 3},
             Case{"(a*){0}xy", "xy", 0, 0},
             // Brackets, "." and \w are one byte; assertions none; an escaped sign is itself.
             Case{"[[:alpha:]].\\w\\.end", ".end", 3, 3},
             Case{"[]a]x", "x", 1, 1},
             Case{"^\\bthe\\>$", "the", 0, 0},
             Case{"a\\|b", "a|b", 0, 0},
             // "+?" stacked reads as "*": the group may be left out.
             Case{"(ab)+?cd", "cd", 0, kAny},
         }) {
        std::optional<RequiredLiteral> literal = FindRequiredLiteral(c.Pattern);
        ASSERT_TRUE(literal) << c.Pattern;
        EXPECT_EQ(literal->Text, c.Text) << c.Pattern;
        EXPECT_EQ(literal->MinOffset, c.MinOffset) << c.Pattern;
        EXPECT_EQ(literal->MaxOffset, c.MaxOffset) << c.Pattern;
    }
}

TEST(FindRequiredLiteral, GivesNothingWhenNoRunIsCertain) {
    for (const char* pattern : {
             "said|saith", // an alternative at the outermost level
             "(a)b\\1",    // a back-reference
             "(abc)*",     // nothing outside a group
             "x{3}",       // the only character repeated
             "\\d23",      // an escaped letter the dialect gives no meaning
             "ab)c",       // an unmatched ")"
             "^*ab",       // a repeated anchor
             "[ab",        // an unclosed bracket
             "",
         })
        EXPECT_FALSE(FindRequiredLiteral(pattern)) << pattern;
}

} // namespace
} // namespace tavrinel
