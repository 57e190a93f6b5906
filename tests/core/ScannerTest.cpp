/*
 * Checks the indexes that scanning builds for each file: line and page starts, section, paragraph
 * and sentence spans, tag positions, word counts and the language's frequency list. The fixture
 * scans text into language 0 under the text alignment format and flattens each index into vectors.
 * A span is start, end and a length that counts only characters outside tags and skips the CR of a
 * CR LF. Later tests cover partial rebuilds, cancelling, a bad heading pattern, odd input, and the
 * line, page and watched-tag lookup for an offset.
 */
#include "scan/scanner.h"

#include "test_corpus.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>

namespace tavrinel {
namespace {

using Spans = std::vector<std::array<std::int32_t, 3>>;
using Positions = std::vector<std::int32_t>;

class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        session().CommonConfig.AlignFormat = AlignFormatKind::TextFormat;
        lang().SetLanguage(0x409, "English");
    }
    Session& session() { return t.Session; }
    ConcordConfig& lang() { return t.Session.Language(0); }

    // Names come from the current file count, so each added file gets its own name: f0.txt, f1.txt
    // and so on.
    void Add(const std::string& text) {
        t.AddFile(0, "f" + std::to_string(lang().FileCount()) + ".txt", text);
    }
    /// Scans one file holding `text`.
    void Scan(const std::string& text) {
        Add(text);
        ASSERT_EQ(ScanLanguage(session(), 0), ScanCode::Completed);
    }
    // These dereference the index, so they suit only files whose index exists; tests that expect a
    // missing index check the pointer instead.
    Positions Lines(int f = 0) { return Of(*lang().Files[f].Indexes.Lines); }
    Positions Pages(int f = 0) { return Of(*lang().Files[f].Indexes.Pages); }
    Spans Sections(int f = 0) { return Of(*lang().Files[f].Indexes.Sections); }
    Spans Paragraphs(int f = 0) { return Of(*lang().Files[f].Indexes.Paragraphs); }
    Spans Sentences(int f = 0) { return Of(*lang().Files[f].Indexes.Sentences); }

    static Positions Of(const IntegerList& list) {
        return {list.Items().begin(), list.Items().end()};
    }
    static Spans Of(const AlignIndex& list) {
        Spans spans;
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            AlignRec r = list.GetItem(i);
            spans.push_back({r.StartPos, r.EndPos, r.Length});
        }
        return spans;
    }

    test::TestSession t;
};

TEST_F(ScannerTest, NewLineParagraphsLinesWordsAndSentences) {
    Scan("one two\nthree");
    EXPECT_EQ(Lines(), (Positions{0, 8}));
    // The newline belongs to the paragraph it ends, so the first paragraph spans 0 to 8; with no
    // sentence punctuation, each paragraph is also one sentence.
    EXPECT_EQ(Paragraphs(), (Spans{{0, 8, 8}, {8, 13, 5}}));
    EXPECT_EQ(Sentences(), Paragraphs());
    EXPECT_EQ(Sections(), (Spans{{0, 13, 13}}));
    EXPECT_EQ(lang().Files[0].Entry.WordCount, 3);
    ASSERT_TRUE(lang().FreqList);
    EXPECT_EQ(lang().FreqList->Count(), 3);
    EXPECT_EQ(Pages(), Positions{0});
}

TEST_F(ScannerTest, FinalLineBreakStartsAnEmptyLine) {
    Scan("one two\nthree\n");
    // The final break still opens a line at 14, the file length, without adding a word.
    EXPECT_EQ(Lines(), (Positions{0, 8, 14}));
    EXPECT_EQ(lang().Files[0].Entry.WordCount, 3);
    EXPECT_EQ(lang().FreqList->FindWord("three")->Count, 1);
}

TEST_F(ScannerTest, CarriageReturnLineFeedIsOneBreakNotCounted) {
    Scan("one two\r\nthree\r\n");
    EXPECT_EQ(Lines(), (Positions{0, 9, 16}));
    // The spans cover their CR LF, 9 and 7 characters, but their lengths of 8 and 6 leave out the
    // CR.
    EXPECT_EQ(Paragraphs(), (Spans{{0, 9, 8}, {9, 16, 6}}));
}

TEST_F(ScannerTest, CarriageReturnsAloneEndLines) {
    Scan("a\rb\rc");
    EXPECT_EQ(Lines(), (Positions{0, 2, 4}));
    EXPECT_EQ(Paragraphs().size(), 3u);
}

struct ParagraphCase {
    ParagraphFormatKind Format;
    std::string Text;
    Spans Paragraphs;
};

TEST_F(ScannerTest, ParagraphFormats) {
    // TwoNewLines: the first break ends the paragraph and the blank line's break lies outside both
    // spans; a third newline joins the next paragraph, and a line holding only a space is not
    // blank. Indented: a paragraph starts after the indent. Markers: text from <P> up to </P> or
    // the file end.
    const ParagraphCase cases[] = {
        {ParagraphFormatKind::TwoNewLines, "a\n\nb", {{0, 2, 2}, {3, 4, 1}}},
        {ParagraphFormatKind::TwoNewLines, "a\n\n\nb", {{0, 2, 2}, {3, 5, 2}}},
        {ParagraphFormatKind::TwoNewLines, "a\n \nb", {{0, 5, 5}}},
        {ParagraphFormatKind::TwoNewLines, "a\r\n\r\nb", {{0, 3, 2}, {5, 6, 1}}},
        {ParagraphFormatKind::Indented, "a\n b", {{0, 2, 2}, {3, 4, 1}}},
        {ParagraphFormatKind::Indented, "a\nb\n\t \tc", {{0, 4, 4}, {7, 8, 1}}},
        {ParagraphFormatKind::Markers, "<P>one</P> <P>two", {{3, 6, 3}, {14, 17, 3}}},
    };
    for (const ParagraphCase& c : cases) {
        // A fresh session per case, so one case's format and indexes never reach the next.
        test::TestSession fresh;
        fresh.Session.CommonConfig.AlignFormat = AlignFormatKind::TextFormat;
        fresh.Session.Language(0).ParagraphFormat = c.Format;
        fresh.AddFile(0, "p.txt", c.Text);
        ASSERT_EQ(ScanLanguage(fresh.Session, 0), ScanCode::Completed);
        EXPECT_EQ(Of(*fresh.Session.Language(0).Files[0].Indexes.Paragraphs), c.Paragraphs)
            << c.Text;
    }
}

TEST_F(ScannerTest, TagAfterTagAndNamesCutAtTheFirstSpace) {
    session().CommonConfig.PageSeparator = "<pb>";
    // Offsets: <q> is at 11, <pb> at 15, <PB> at 20 and <pb/> at 24. The tags split the text into
    // the three words a, b and c, and <pb/> is not listed under pb.
    Scan("<p class=x><q>a<pb>b<PB><pb/>c");
    const TagsCollection& tags = *lang().Files[0].Indexes.Tags;
    ASSERT_TRUE(tags.Positions("p"));
    EXPECT_EQ(Of(*tags.Positions("p")), Positions{0});
    EXPECT_EQ(Of(*tags.Positions("q")), Positions{11});
    EXPECT_EQ(Of(*tags.Positions("pb")), (Positions{15, 20})); // names ignore case
    EXPECT_EQ(Pages(), (Positions{0, 15}));                    // the separator is exact
    EXPECT_EQ(lang().Files[0].Entry.WordCount, 3);
}

TEST_F(ScannerTest, SentencesOfTagsOnlyAreNotRecorded) {
    lang().ParagraphFormat = ParagraphFormatKind::Markers;
    Scan("<P>one.</P><P><B></P>");
    EXPECT_EQ(Sentences(), (Spans{{3, 7, 4}}));
    EXPECT_EQ(Paragraphs(), (Spans{{3, 7, 4}}));
    // The section runs over the whole file, but its length counts only the four text characters;
    // the tag-only paragraph gives no span.
    EXPECT_EQ(Sections(), (Spans{{0, 21, 4}}));
}

TEST_F(ScannerTest, FileOfOnlyTagsHasTagsButNoSpans) {
    Scan("<a><b>\n<c>");
    // With no text character, no span of any kind is made, yet all three tags are indexed.
    EXPECT_TRUE(Sentences().empty());
    EXPECT_TRUE(Paragraphs().empty());
    EXPECT_TRUE(Sections().empty());
    EXPECT_EQ(lang().Files[0].Indexes.Tags->Count(), 3);
    EXPECT_EQ(lang().Files[0].Entry.WordCount, 0);
}

TEST_F(ScannerTest, AutomaticSentencesWithSmartAbbreviations) {
    lang().SmartAbbrDetect = true;
    Scan("Mr. Dr. Smith came at 12. Then left!  Fig. 3 shows it. End");
    // Neither the abbreviations nor 12. end a sentence, so the first runs to left! at 36. The two
    // spaces after it lie in no span, Fig. is passed over, and the last sentence, End, runs to the
    // file end without punctuation.
    EXPECT_EQ(Sentences(), (Spans{{0, 36, 36}, {38, 54, 16}, {55, 58, 3}}));
}

TEST_F(ScannerTest, ExceptionListAndTrailingQuotes) {
    lang().SentExceptions = {"etc"};
    lang().IncludeTrailingQuotes = true;
    Scan("Pens, etc. are \"here.\" Now 'go!' x");
    // etc. is an exception, and the closing quotes join their sentences, which end at 22 and 32;
    // the trailing x is a sentence of its own.
    EXPECT_EQ(Sentences(), (Spans{{0, 22, 22}, {23, 32, 9}, {33, 34, 1}}));
}

TEST_F(ScannerTest, SentenceMarkersAndHeadingMarkers) {
    lang().SentenceFormat = SentenceFormatKind::Markers;
    lang().ParagraphFormat = ParagraphFormatKind::Markers;
    Scan("<H>Title</H><P><S>One.</S><S>Two</S></P>");
    // The heading is a section, a sentence and a paragraph of its own. The second section runs
    // from after </H> to the file end, the paragraph stops before </P>, and each sentence lies
    // between <S> and </S>.
    EXPECT_EQ(Sections(), (Spans{{3, 8, 5}, {12, 40, 7}}));
    EXPECT_EQ(Sentences(), (Spans{{3, 8, 5}, {18, 22, 4}, {29, 32, 3}}));
    EXPECT_EQ(Paragraphs(), (Spans{{3, 8, 5}, {15, 36, 7}}));
}

TEST_F(ScannerTest, HeadingPatternParagraphsFormSectionsOfTheirOwn) {
    lang().HeadingFormat = HeadingFormatKind::Pattern;
    lang().HPattern = "Chapter %d";
    Scan("Chapter 1\ntext\nmore\nChapter 2\nend");
    // Each heading line, break included, is a section, and the text up to the next heading forms
    // another: four sections of 10, 10, 10 and 3.
    EXPECT_EQ(Sections(), (Spans{{0, 10, 10}, {10, 20, 10}, {20, 30, 10}, {30, 33, 3}}));
}

TEST_F(ScannerTest, AlignmentFormatOverridesTheTextFormat) {
    session().CommonConfig.AlignFormat = AlignFormatKind::Delimiter;
    lang().HeadingFormat = HeadingFormatKind::Pattern;
    lang().HPattern = "a";
    Scan("<seg>a b\nc<seg>d");
    // Each <seg> opens a paragraph that starts after it, and the heading pattern is not applied,
    // so the file stays one section.
    EXPECT_EQ(Paragraphs(), (Spans{{5, 10, 5}, {15, 16, 1}}));
    EXPECT_EQ(Sections(), (Spans{{0, 16, 6}}));

    test::TestSession tags;
    tags.Session.CommonConfig.AlignFormat = AlignFormatKind::StartStop;
    tags.AddFile(0, "t.txt", "<seg id=1>a</seg>\n<seg id=2>b</seg>");
    ASSERT_EQ(ScanLanguage(tags.Session, 0), ScanCode::Completed);
    // Start and stop tags enclose each paragraph, so only the a and b between them are spanned.
    EXPECT_EQ(Of(*tags.Session.Language(0).Files[0].Indexes.Paragraphs),
              (Spans{{10, 11, 1}, {28, 29, 1}}));
}

TEST_F(ScannerTest, BuildsOnlyWhatIsMissing) {
    Scan("one two\nthree");
    IntegerList* lines = lang().Files[0].Indexes.Lines.get();
    FreqList* freq = lang().FreqList.get();
    lang().Files[0].Indexes.Paragraphs.reset();
    EXPECT_TRUE(session().IndexMissing());
    ASSERT_EQ(ScanLanguage(session(), 0), ScanCode::Completed);
    EXPECT_FALSE(session().IndexMissing());
    // The second scan keeps the objects it already had and builds only the paragraph index, in a
    // second progress window.
    EXPECT_EQ(lang().Files[0].Indexes.Lines.get(), lines);
    EXPECT_EQ(lang().FreqList.get(), freq);
    EXPECT_EQ(Paragraphs().size(), 2u);
    EXPECT_EQ(t.Ui.ProgressWindows, 2);
    ASSERT_EQ(ScanLanguage(session(), 0), ScanCode::Completed);
    EXPECT_EQ(t.Ui.ProgressWindows, 2); // nothing left to build
}

TEST_F(ScannerTest, CancelDuringTheSecondFileKeepsTheFirst) {
    Add("short one");
    Add(std::string(2000, 'x') + " " + std::string(2000, 'y'));
    t.Ui.CancelAfterSteps = 50; // the first file has fewer progress steps
    EXPECT_FALSE(ScanAll(session()));
    EXPECT_TRUE(lang().Files[0].Indexes.Lines && lang().Files[0].Indexes.Sentences &&
                lang().Files[0].Indexes.Tags);
    // The cancelled file gets none of its indexes, and the frequency list is not built.
    EXPECT_FALSE(lang().Files[1].Indexes.Lines || lang().Files[1].Indexes.Pages ||
                 lang().Files[1].Indexes.Tags || lang().Files[1].Indexes.Sections ||
                 lang().Files[1].Indexes.Paragraphs || lang().Files[1].Indexes.Sentences);
    EXPECT_FALSE(lang().FreqList);
    EXPECT_TRUE(session().IndexMissing()); // "Scan Corpus" stays enabled

    t.Ui.CancelAfterSteps = -1;
    EXPECT_TRUE(ScanAll(session()));
    // Once complete, language 0 holds the two words of each file.
    EXPECT_EQ(lang().TotalWords(), 4);
    EXPECT_FALSE(session().IndexMissing());
}

TEST_F(ScannerTest, LanguageWithoutFilesGetsAnEmptyList) {
    EXPECT_TRUE(ScanAll(session()));
    ASSERT_TRUE(lang().FreqList);
    EXPECT_EQ(lang().FreqList->Count(), 0);
}

TEST_F(ScannerTest, BadSettingIsReportedAndLeavesEntriesEmpty) {
    lang().HeadingFormat = HeadingFormatKind::RegExp;
    session().CommonConfig.AlignFormat = AlignFormatKind::TextFormat;
    lang().HPattern = "(unclosed";
    Add("text");
    EXPECT_FALSE(ScanAll(session()));
    // The bad pattern is reported once, and the file's indexes and the frequency list stay unset.
    ASSERT_EQ(t.Ui.Texts(MessageKind::Error).size(), 1u);
    EXPECT_FALSE(lang().Files[0].Indexes.Lines);
    EXPECT_FALSE(lang().FreqList);
}

TEST_F(ScannerTest, OddInputGivesSoundIndexes) {
    std::mt19937 random(7);
    std::string binary(100000, '\0');
    for (char& b : binary)
        b = static_cast<char>(random());
    std::string longLine;
    while (longLine.size() < 5'000'000)
        longLine += "word, ";
    // Covers empty text, random bytes and one line of about five million characters; each must
    // give non-empty spans inside the text.
    for (const std::string& text : {std::string(), binary, longLine}) {
        test::TestSession s;
        s.AddFile(0, "odd.txt", text);
        ASSERT_TRUE(ScanAll(s.Session));
        const ConcordConfig& c = s.Session.Language(0);
        for (const auto& list :
             {c.Files[0].Indexes.Sentences.get(), c.Files[0].Indexes.Paragraphs.get()})
            for (std::int32_t i = 0; i < list->Count(); ++i) {
                AlignRec r = list->GetItem(i);
                EXPECT_TRUE(r.StartPos < r.EndPos && r.EndPos <= std::int32_t(text.size()));
            }
    }
    test::TestSession s;
    s.AddFile(0, "long.txt", longLine);
    ASSERT_TRUE(ScanAll(s.Session));
    // Every "word, " is six characters, so the count is the length over six, and with no line
    // break there is one line.
    EXPECT_EQ(s.Session.Language(0).Files[0].Entry.WordCount, std::int32_t(longLine.size() / 6));
    EXPECT_EQ(s.Session.Language(0).Files[0].Indexes.Lines->Count(), 1);
}

TEST_F(ScannerTest, LinePageInfoCountsFromOneAndWithinPages) {
    session().CommonConfig.PageSeparator = "pb";
    session().WatchedTags.push_back({"speaker", "<sp>", "</sp>", false});
    Scan("a\nb\n<pb>c\nd\ne");
    LinePage info = LinePageInfo(session(), 0, 0, 0);
    EXPECT_EQ(info.Line, 1);
    EXPECT_EQ(info.Page, 1);
    EXPECT_EQ(info.RelativeLine, 1);
    info = LinePageInfo(session(), 0, 0, 10); // the d
    EXPECT_EQ(info.Line, 4);
    EXPECT_EQ(info.Page, 2);
    EXPECT_EQ(info.RelativeLine, 2);
    EXPECT_EQ(info.TagValues, std::vector<std::string>{"N/A"});
    lang().Files[0].Indexes.Pages.reset();
    lang().Files[0].Indexes.Lines.reset();
    info = LinePageInfo(session(), 0, 0, 10);
    // Without the line and page indexes, both numbers are -1.
    EXPECT_EQ(info.Line, -1);
    EXPECT_EQ(info.Page, -1);
}

TEST_F(ScannerTest, TrackedTagsNameTheChapterOfEveryHit) {
    // Genesis with a chapter tag of each form before every 50 verses.
    std::ifstream in(std::string(TAVRINEL_TEST_DATA) + "/real/genesis.en.txt");
    std::string text;
    int verse = 0;
    for (std::string line; std::getline(in, line); ++verse) {
        if (verse % 50 == 0) {
            std::string n = std::to_string(verse / 50 + 1);
            // The chapter number follows a CR LF inside the chapter tag.
            text += "<chapter>Chapter\r\n" + n + "</chapter><c " + n + ">\n";
        }
        text += line + "\n";
    }
    session().WatchedTags = {{"chapter", "<chapter>", "</chapter>", false}, {"c", "<c>", "", true}};
    Scan(text);
    int hits = 0;
    for (std::size_t at = text.find("God"); at != std::string::npos;
         at = text.find("God", at + 1)) {
        std::size_t tag = text.rfind("<chapter>", at);
        // 18 is the length of <chapter> plus Chapter and its CR LF, the offset where the number
        // starts; the number runs up to the next <.
        std::string n = text.substr(tag + 18, text.find('<', tag + 18) - tag - 18);
        LinePage info = LinePageInfo(session(), 0, 0, static_cast<std::int32_t>(at));
        // The reported chapter value has its CR LF turned into a single space.
        ASSERT_EQ(info.TagValues, (std::vector<std::string>{"<chapter>Chapter " + n + "</chapter>",
                                                            "<c " + n + ">"}))
            << "at " << at;
        ++hits;
    }
    // An unreadable data file gives no hits, so this check fails rather than passing.
    EXPECT_GT(hits, 200);
}

TEST_F(ScannerTest, WordCountsAreAnnounced) {
    Scan("a b");
    ASSERT_FALSE(t.Ui.Notifications.empty());
    EXPECT_EQ(t.Ui.Notifications.back(), (ScriptedUi::Sent{true, WordCountsChanged{0}}));
}

} // namespace
} // namespace tavrinel
