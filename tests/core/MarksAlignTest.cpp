#include "align/marks_align.h"

#include "test_corpus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavrinel {
namespace {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

/// Line starts as the scanner records them: 0, then the position after every line feed.
std::unique_ptr<IntegerList> LineStarts(const std::string& text) {
    auto lines = std::make_unique<IntegerList>();
    lines->Add(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            lines->Add(static_cast<std::int32_t>(i + 1));
    return lines;
}

/// Every "<" starts a tag named up to the next blank or ">".
std::unique_ptr<TagsCollection> TagIndex(const std::string& text) {
    auto tags = std::make_unique<TagsCollection>();
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        std::size_t end = text.find_first_of(" \t\r\n>", i + 1);
        tags->AddPosition(text.substr(i + 1, end - i - 1), static_cast<std::int32_t>(i));
    }
    return tags;
}

/// The text of a segment; empty for an empty or inverted span.
std::string SegmentText(const std::string& text, const AlignRec& r) {
    return r.EndPos > r.StartPos ? text.substr(r.StartPos, r.EndPos - r.StartPos) : "";
}

class MarksAlignTest : public ::testing::Test {
protected:
    MarksAlignTest() { s.ResetLanguages(2); }

    /// Adds one file to each language with its line and tag indexes.
    void AddTexts(const std::vector<std::string>& texts) {
        for (int language = 0; language < static_cast<int>(texts.size()); ++language) {
            ConcordConfig& c = s.Language(language);
            int file = c.FileCount();
            t.AddFile(language, "m" + std::to_string(language) + std::to_string(file),
                      texts[language]);
            c.Files[file].Indexes.Lines = LineStarts(texts[language]);
            c.Files[file].Indexes.Tags = TagIndex(texts[language]);
        }
        texts_.push_back(texts);
    }

    /// The aligned pairs of segment texts of a file pair; "<none>" where a side has no item.
    TextPairs Aligned(int pair, int file) {
        const DoubleAlignIndex* entry = (*s.AlignPairs[pair - 1])[file].get();
        if (!entry)
            return {{"<not aligned>", ""}};
        TextPairs out;
        const AlignIndex& a = *entry->PivotIndex;
        const AlignIndex& b = *entry->OtherIndex;
        for (std::int32_t k = 0; k < std::max(a.Count(), b.Count()); ++k)
            out.emplace_back(k < a.Count() ? SegmentText(texts_[file][0], a.GetItem(k)) : "<none>",
                             k < b.Count() ? SegmentText(texts_[file][pair], b.GetItem(k))
                                           : "<none>");
        return out;
    }

    test::TestSession t;
    Session& s = t.Session;
    CommonConcordConfig& common = s.CommonConfig;
    std::vector<std::vector<std::string>> texts_;
};

TEST_F(MarksAlignTest, NewLinesPairLineByLine) {
    common.AlignFormat = AlignFormatKind::NewLine;
    AddTexts({"a\nbb\nccc", "x\ny\n"});
    AlignLoadedCorpus(s);
    const AlignIndex& pivot = *(*s.AlignPairs[0])[0]->PivotIndex;
    const AlignIndex& other = *(*s.AlignPairs[0])[0]->OtherIndex;
    // The pivot's last line has no line feed and keeps its last byte; the other file's line
    // after its final line feed is empty.
    EXPECT_EQ(pivot.GetItem(2), (AlignRec{5, 8, 0}));
    EXPECT_EQ(other.GetItem(2), (AlignRec{4, 3, 0}));
    EXPECT_EQ(Aligned(1, 0), (TextPairs{{"a", "x"}, {"bb", "y"}, {"ccc", ""}}));
}

TEST_F(MarksAlignTest, DelimiterTags) {
    common.AlignFormat = AlignFormatKind::Delimiter;
    common.AlignDelimiter = "<seg>"; // the tag characters of a setting are dropped
    AddTexts({"A<seg>B<seg n=2>C\n", "X<SEG>Y\n"});
    AddTexts({"A<seg>B\n", "no delimiter here\n"});
    AlignLoadedCorpus(s);
    EXPECT_EQ(Aligned(1, 0), (TextPairs{{"A", "X"}, {"B", "Y"}, {"C", ""}}));
    EXPECT_EQ(Aligned(1, 1), (TextPairs{{"A<seg>B", "no delimiter here"}}));
}

TEST_F(MarksAlignTest, TagEnds) {
    // A tag whose stop character is not within 128 bytes ends at its own position, so the next
    // segment starts with the tag itself. With stop character "#" a blank ends a tag.
    common.AlignFormat = AlignFormatKind::Delimiter;
    std::string longTag = "<seg " + std::string(200, 'z') + ">";
    AddTexts({"A<seg>B\n", "X" + longTag + "Y\n"});
    AlignLoadedCorpus(s);
    EXPECT_EQ(Aligned(1, 0), (TextPairs{{"A", "X"}, {"B", longTag + "Y"}}));
    common.TagStop = '#';
    AddTexts({"A<seg B<seg\nC", "X<seg Y\n"});
    AlignLoadedCorpus(s);
    EXPECT_EQ(Aligned(1, 1), (TextPairs{{"A", "X"}, {"B", "Y"}, {"C", ""}}));
}

TEST_F(MarksAlignTest, StartAndStopTags) {
    common.AlignFormat = AlignFormatKind::StartStop;
    // Text before the first start tag belongs to no segment; a missing stop tag lets the
    // segment run to the next start tag or the file's end.
    AddTexts({"head <seg id=1>A</seg> <seg id=2>B</seg>C <seg>D", "<seg id=1>X</seg><seg>Y\n"});
    AddTexts({"no tags", "<seg>Y</seg>"});
    AlignLoadedCorpus(s);
    EXPECT_EQ(Aligned(1, 0), (TextPairs{{"A", "X"}, {"B", "Y\n"}, {"D", ""}}));
    EXPECT_EQ(Aligned(1, 1), (TextPairs{{"no tags", "<seg>Y</seg>"}}));
}

/// Texts of start-tagged segments with these identifiers; segment "w" + id for each.
std::string WithIds(const std::string& prefix, const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids)
        text += "<seg id=\"" + id + "\">" + prefix + id + "</seg>\n";
    return text;
}

TEST_F(MarksAlignTest, IdentifiersResynchronise) {
    common.AlignFormat = AlignFormatKind::StartStop;
    common.AlignAttrib = "ID"; // attribute names compare without regard to case
    struct Case {
        std::vector<std::string> Pivot, Other;
        TextPairs Expected;
    };
    const Case cases[] = {
        // A segment missing on the other side gets an empty counterpart; the other file's
        // segment beyond its start tags stays at its end.
        {{"1", "2", "3"}, {"1", "3"}, {{"p1", "o1"}, {"p2", ""}, {"p3", "o3"}, {"<none>", ""}}},
        {{"1", "3"}, {"1", "2", "3"}, {{"p1", "o1"}, {"", "o2"}, {"p3", "o3"}, {"", "<none>"}}},
        // Identifiers found on neither side are each paired with nothing.
        {{"1", "a", "3"}, {"1", "b", "3"}, {{"p1", "o1"}, {"pa", ""}, {"", "ob"}, {"p3", "o3"}}},
        // More than five places away is too far to resynchronise.
        {{"1", "2", "3", "4", "5", "6", "7", "8"},
         {"1", "8"},
         {{"p1", "o1"},
          {"p2", ""},
          {"", "o8"},
          {"p3", ""},
          {"", ""},
          {"p4", ""},
          {"", ""},
          {"p5", ""},
          {"", ""},
          {"p6", ""},
          {"", ""},
          {"p7", ""},
          {"", ""},
          {"p8", ""},
          {"", ""}}},
    };
    for (const Case& c : cases) {
        AddTexts({WithIds("p", c.Pivot), WithIds("o", c.Other)});
        AlignLoadedCorpus(s);
        EXPECT_EQ(Aligned(1, s.Language(0).FileCount() - 1), c.Expected);
    }
}

TEST_F(MarksAlignTest, ChoosesPairsAndFiles) {
    s.AddLanguage();
    common.AlignFormat = AlignFormatKind::NewLine;
    AddTexts({"a\n", "b\n", "c\n"});
    AddTexts({"a\n", "b\n", "c\n"});
    AlignLoadedCorpus(s, 2, 1);
    EXPECT_EQ((*s.AlignPairs[0])[1], nullptr);
    EXPECT_EQ((*s.AlignPairs[1])[0], nullptr);
    ASSERT_NE((*s.AlignPairs[1])[1], nullptr);
    DoubleAlignIndex* aligned = (*s.AlignPairs[1])[1].get();
    // A language with fewer files is skipped without a message; aligned pairs stay.
    // A file pair without its line index stays unaligned.
    t.AddFile(1, "extra", "x");
    s.Language(2).Files[0].Indexes.Lines.reset();
    AlignLoadedCorpus(s);
    EXPECT_EQ((*s.AlignPairs[0])[0], nullptr);
    EXPECT_EQ((*s.AlignPairs[1])[0], nullptr);
    EXPECT_EQ((*s.AlignPairs[1])[1].get(), aligned);
    EXPECT_TRUE(t.Ui.Messages.empty());
}

} // namespace
} // namespace tavrinel
