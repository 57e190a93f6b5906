/*
 * Checks how Tag splits tag text into a name, the raw attribute text and a list of name/value
 * pairs, and how attribute lookups work. Lookups ignore case, and a later Parse replaces the
 * attributes left by an earlier one.
 */
#include "corpus/tag.h"

#include <gtest/gtest.h>

using namespace tavrinel;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// One row gives the text handed to Tag, the stop character, and the name, attribute text and pairs
// expected back.
struct ParseCase {
    const char* Text;
    char Stop;
    const char* Name;
    const char* AttributeText;
    ::Attributes Attributes;
};

} // namespace

TEST(Tag, ParsesNameAndAttributes) {
    // The rows cover these edge rules. A leading quoted name loses its quotes. A value with no
    // name becomes a name with an empty value. A doubled single quote inside quotes becomes one
    // quote. An unclosed quote runs to the end. Bare names get empty values and come back ordered
    // a, z. A lone '==' yields no attribute.
    const ParseCase cases[] = {
        {"<p", '>', "p", "", {}},
        {"<seg id='12' lang=en", '>', "seg", "id='12' lang=en", {{"id", "12"}, {"lang", "en"}}},
        {"<seg =1", '>', "seg", "=1", {{"1", ""}}},
        {"<a b = \"x y\"\r\nC='it''s'>",
         '>',
         "a",
         "b = \"x y\"\r\nC='it''s'",
         {{"b", "x y"}, {"C", "it's"}}},
        {"<q v=\"open>", '>', "q", "v=\"open", {{"v", "open"}}},
        {"<w z a >", '>', "w", "z a", {{"a", ""}, {"z", ""}}},
        {"\"quoted name\" k=v", '>', "quoted name", "k=v", {{"k", "v"}}},
        {"<x ==", '>', "x", "==", {}},
    };
    for (const ParseCase& c : cases) {
        Tag tag('<', c.Text, c.Stop);
        EXPECT_EQ(tag.Name, c.Name) << c.Text;
        EXPECT_EQ(tag.AttributeText, c.AttributeText) << c.Text;
        EXPECT_EQ(tag.Attributes, c.Attributes) << c.Text;
    }
}

TEST(Tag, AttributeValueIgnoresCase) {
    Tag tag('<', "<seg id=7 Lang=en", '>');
    EXPECT_EQ(tag.AttributeValue("ID"), "7");
    EXPECT_EQ(tag.AttributeValue("lang"), "en");
    EXPECT_EQ(tag.AttributeValue("missing"), "");
    // After this second Parse no attribute of the first text may remain.
    tag.Parse("<p");
    EXPECT_TRUE(tag.Attributes.empty());
}
