/*
 * Tests how an equal-characters text is parsed into classes of bytes that are treated alike.
 * Classes are separated by ';' and members are joined by '='. The parameterised cases give each
 * text with either its expected classes or a refusal. A further test checks that ParseEqualChars
 * keeps a config's existing classes when its new text is refused.
 */
#include "text/equal_chars.h"

#include "session/concord_config.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

struct EqualCharsCase {
    const char* Text;
    /// The classes in order, members as text, joined by "|"; nullptr for a refused text.
    const char* Classes;
};

// Each class is rendered as its member bytes in ascending byte order, joined by '|', so the member
// order in the input does not matter.
std::string Describe(const EqualCharClassList& classes) {
    std::string out;
    for (const auto& members : classes) {
        if (!out.empty())
            out += '|';
        for (int b = 0; b < 256; ++b)
            if (members[b])
                out += static_cast<char>(b);
    }
    return out;
}

class EqualCharsParse : public testing::TestWithParam<EqualCharsCase> {};

TEST_P(EqualCharsParse, ReadsClassesOrRefuses) {
    auto classes = ParseEqualCharClasses(GetParam().Text);
    if (GetParam().Classes == nullptr)
        EXPECT_FALSE(classes.has_value());
    else
        EXPECT_EQ(classes ? Describe(*classes) : "refused", GetParam().Classes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EqualCharsParse,
    testing::Values(EqualCharsCase{"a=\xE1=\xE0;e=\xE9", "a\xE0\xE1|e\xE9"},
                    EqualCharsCase{"a=\xE1;", "a\xE1"}, EqualCharsCase{"a;b", "a|b"},
                    EqualCharsCase{" a = \xE1 ", "a\xE1"}, EqualCharsCase{"a=", "a"},
                    EqualCharsCase{"", ""}, EqualCharsCase{"   ", ""},
                    EqualCharsCase{"a==b", nullptr}, EqualCharsCase{"ab", nullptr},
                    EqualCharsCase{";;", nullptr}, EqualCharsCase{";", nullptr},
                    EqualCharsCase{"1=2", nullptr}, EqualCharsCase{"=a", nullptr},
                    EqualCharsCase{"a=b;;c", nullptr}));

TEST(ParseEqualChars, KeepsTheClassesOfTheLanguageOnAWrongText) {
    ConcordConfig config(0);
    config.EqualChars = "a=b";
    // The first parse must succeed so that there are classes for the refused text to leave alone.
    ASSERT_TRUE(ParseEqualChars(config));
    config.EqualChars = "a==b";
    EXPECT_FALSE(ParseEqualChars(config));
    // The classes from "a=b" survive the refused "a==b".
    EXPECT_EQ(Describe(config.EqualCharClasses), "ab");
}

} // namespace
} // namespace tavrinel
