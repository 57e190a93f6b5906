/*
 * Tests BufStream, a buffered reader over a SynchroStream. It reads forward and backward, sorts
 * bytes into delimiter, white space, new line, word, tag and word tag by a CommonConcordConfig,
 * and searches for words, strings and ranges. The buffer holds 8192 bytes and slides forward,
 * keeping 256 bytes of history; Seek loads from 256 bytes before its target. SetWindow limits
 * reading to a range, ClassifyRange classifies at most one buffer in advance, and SkipToWordStart
 * uses a WordOpening to jump to places where a prefix may begin a word. CountingSource lets the
 * tests see when the buffer reloads.
 */
#include "corpus/buf_stream.h"

#include "platform/error.h"
#include "settings/common_config.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

using namespace tavrinel;

namespace {

/// A source that counts its reads and can pretend the data stop at `shortAt`.
class CountingSource : public SynchroStream {
public:
    // A negative shortAt means the whole string is readable.
    explicit CountingSource(std::string bytes, std::int32_t shortAt = -1)
        : bytes_(std::move(bytes)), shortAt_(shortAt) {
        size_ = static_cast<std::int32_t>(bytes_.size());
    }
    std::int32_t LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) override {
        ++Reads;
        // Reads stop at shortAt when it is set, so the stream looks shorter than its stated size.
        std::int32_t end = shortAt_ >= 0 ? shortAt_ : size_;
        // Clamped at zero, so a position past the end copies nothing.
        std::int32_t n = std::max(0, std::min(count, end - pos));
        // std::string::copy takes the count first, then the start position.
        bytes_.copy(buffer, static_cast<std::size_t>(n), static_cast<std::size_t>(pos));
        pos += n;
        return n;
    }
    // Counts every LockedRead call.
    int Reads = 0;

private:
    std::string bytes_;
    std::int32_t shortAt_;
};

/// Classes as letters: D delimiter, S white space, N new line, W word, T tag, P word tag.
std::string ClassLetters(BufStream& reader) {
    // Index 0 stands for CharType::None; the others follow the letters listed above.
    static const char letters[] = "-DSNWTP";
    std::string out;
    // Reads until ReadClassified returns None at the end of the data.
    for (Classified r = reader.ReadClassified(); r.Type != CharType::None;
         r = reader.ReadClassified())
        out += letters[Index(r.Type)];
    return out;
}

/// Text of `n` bytes cycling through the letters a..z.
std::string Letters(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

struct ClassCase {
    const char* Name;
    std::string Text;
    CommonConcordConfig Common;
    const char* Classes;
};

// Builds a config from a tag stop byte, a word-tag mode and the start strings that mode uses.
CommonConcordConfig WithTags(char stop, WordTagMode mode = WordTagMode::None,
                             std::vector<std::string> starts = {}) {
    CommonConcordConfig c;
    c.TagStop = stop;
    c.WordTag = mode;
    c.WordTagStarts = std::move(starts);
    return c;
}

} // namespace

TEST(BufStream, ClassifiesBytesByDelimitersTagsAndWordTags) {
    // Passed to Configure as the non-word bytes; underscore, hyphen, space and tab are not among
    // them.
    const std::string nonWord = ".,;:!#$^&()[]{}<>+=/\\|`~\"";
    // In "dog_NN cat" under Delimited mode, the underscore starts a word tag that runs to the
    // space, which gives three W, three P, S, then three W.
    const ClassCase cases[] = {
        {"tag", "a<b>c", {}, "WTTTW"},
        {"crlf", "x y\r\nz", {}, "WSWNSW"},
        {"tab and lone lf", "x\ty\nz", {}, "WDWNW"},
        {"mode 1 word tag", "dog_NN cat", WithTags('>', WordTagMode::Delimited), "WWWPPPSWWW"},
        {"mode 1 tag at word start", "_NN.", WithTags('>', WordTagMode::Delimited), "PPPD"},
        {"stop # ends at space", "<p class>", WithTags('#'), "TTTWWWWWD"},
        {"mode 2 tag before word", "<w NN1>house", WithTags('>', WordTagMode::StartStrings, {"<w"}),
         "PPPPPPPWWWWW"},
        {"mode 2 start with stop byte", "<w >x> y",
         WithTags('>', WordTagMode::StartStrings, {"<w >"}), "PPPPPPSW"},
        {"mode 2 no match is a tag", "<p>", WithTags('>', WordTagMode::StartStrings, {"<w"}),
         "TTT"},
    };
    for (const ClassCase& c : cases) {
        MemorySynchroStream source(c.Text);
        BufStream reader(source);
        // Configured before any read so that the case's classes apply from the first byte.
        reader.Configure(c.Common, nonWord);
        EXPECT_EQ(ClassLetters(reader), c.Classes) << c.Name;
        // A window classified in advance gives every byte the same class, whether it lies in
        // a plain run or not.
        const auto size = static_cast<std::int32_t>(std::string_view(c.Text).size());
        // Classifies the whole text in advance, then reads it again from the range start.
        reader.ClassifyRange(0, size);
        std::string classified;
        for (std::int32_t i = 0; i < size; ++i)
            classified += "-DSNWTP"[Index(reader.ReadClassified().Type)];
        // The precomputed classes must match those found byte by byte above.
        EXPECT_EQ(classified, c.Classes) << c.Name;
    }
}

TEST(BufStream, EmptyFileReadsNothing) {
    MemorySynchroStream source("");
    BufStream reader(source);
    // ReadChar returns 0 when no data is left.
    EXPECT_EQ(reader.ReadChar(), 0);
    EXPECT_EQ(reader.Position(), 0);
    EXPECT_EQ(reader.ReadClassified().Type, CharType::None);
    EXPECT_TRUE(reader.NextWord().empty());
}

TEST(BufStream, ForwardReadingSlidesTheWindowOverTheWholeFile) {
    std::string text = Letters(20000);
    CountingSource source(text);
    BufStream reader(source);
    std::string read;
    // The buffer ends at 8192, then at 8192 + 7936 = 16128, then at 24064, past 20000, so three
    // reads cover the file.
    for (int i = 0; i < 20000; ++i)
        read += static_cast<char>(reader.ReadChar());
    EXPECT_EQ(read, text);
    // Reading past the end returns 0 and leaves the position at the size.
    EXPECT_EQ(reader.ReadChar(), 0);
    EXPECT_EQ(reader.Position(), 20000);
    EXPECT_EQ(source.Reads, 3); // 8192 at creation, then two slides keeping 256 bytes
}

TEST(BufStream, SeekKeepsHistoryForBackwardReads) {
    std::string text = Letters(20000);
    CountingSource source(text);
    BufStream reader(source);
    // Seek loads from 9744, 256 bytes before its target.
    reader.Seek(10000);
    int readsAfterSeek = source.Reads;
    // These 256 backward reads stay inside the loaded buffer.
    for (int i = 1; i <= 256; ++i)
        ASSERT_EQ(reader.ReadPrev(), text[10000 - i]);
    EXPECT_EQ(source.Reads, readsAfterSeek);  // loaded from 9744
    // The 257th backward read, at 9743, lies before the buffer and forces a reload.
    EXPECT_EQ(reader.ReadPrev(), text[9743]); // reloads
    EXPECT_EQ(reader.Position(), 9743);

    reader.Seek(100);
    EXPECT_EQ(reader.ReadChar(), text[100]);
    reader.Seek(0);
    // At position 0, ReadPrev returns 0 and does not move.
    EXPECT_EQ(reader.ReadPrev(), 0);
    EXPECT_EQ(reader.Position(), 0);
}

TEST(BufStream, SeekOutsideTheDataReadsNothing) {
    MemorySynchroStream source("abc");
    BufStream reader(source);
    // A negative position is kept as given, but nothing is read either way.
    reader.Seek(-1);
    EXPECT_EQ(reader.Position(), -1);
    EXPECT_EQ(reader.ReadChar(), 0);
    EXPECT_EQ(reader.ReadPrev(), 0);
    // The same holds past the end; seeking back inside restores reading.
    reader.Seek(10);
    EXPECT_EQ(reader.ReadChar(), 0);
    reader.Seek(1);
    EXPECT_EQ(reader.ReadChar(), 'b');
}

TEST(BufStream, WindowLimitsReading) {
    MemorySynchroStream source("one two three");
    BufStream reader(source);
    // The window from 4 to 7 covers only "two".
    reader.SetWindow(4, 7);
    EXPECT_EQ(reader.NextWord(), "two");
    EXPECT_TRUE(reader.NextWord().empty());
    // The position stops at the window end.
    EXPECT_EQ(reader.Position(), 7);
    reader.Seek(5);
    // Backward from 5, the byte at 4 still lies inside the window.
    EXPECT_EQ(reader.ReadPrev(), 't');
    EXPECT_EQ(reader.ReadPrev(), 0); // window start
    reader.ResetWindow();
    reader.Seek(8);
    EXPECT_EQ(reader.NextWord(), "three");
}

TEST(BufStream, NextWordKeepsTheFirst255BytesOfALongWord) {
    // Two spaces, then a 300-byte word, then " next".
    std::string text = "  " + std::string(300, 'x') + " next";
    MemorySynchroStream source(text);
    BufStream reader(source);
    // The word is cut to 255 bytes, but WordStart and WordEnd still span all 300 bytes, from 2 to
    // 302.
    EXPECT_EQ(reader.NextWord(), std::string(255, 'x'));
    EXPECT_EQ(reader.WordStart(), 2);
    EXPECT_EQ(reader.WordEnd(), 302);
    EXPECT_EQ(reader.NextWord(), "next");
    EXPECT_EQ(reader.WordEnd(), static_cast<std::int32_t>(text.size()));
}

TEST(BufStream, ClassifiedWindowReadsWordsBackwards) {
    // The text is 315 bytes: the tag ends at 3, "beta" starts at 9, the y run starts at 14, and
    // the tab is byte 314.
    std::string text = "<p>alpha beta " + std::string(300, 'y') + "\t";
    MemorySynchroStream source(text);
    BufStream reader(source);
    reader.ClassifyRange(0, static_cast<std::int32_t>(text.size()));
    EXPECT_EQ(reader.ReadClassified().Type, CharType::Tag);
    reader.Seek(static_cast<std::int32_t>(text.size()));
    // Backward reading also keeps 255 bytes, and WordEnd, 314, leaves out the closing tab.
    EXPECT_EQ(reader.PrevWord(), std::string(255, 'y'));
    EXPECT_EQ(reader.WordEnd(), static_cast<std::int32_t>(text.size()) - 1);
    EXPECT_EQ(reader.WordStart(), 14);
    EXPECT_EQ(reader.PrevWord(), "beta");
    EXPECT_EQ(reader.PrevWord(), "alpha");
    EXPECT_EQ(reader.WordStart(), 3);
    EXPECT_TRUE(reader.PrevWord().empty());                           // only the tag is left
    EXPECT_EQ(reader.ReadPrevClassified().Type, CharType::Delimiter); // window start
}

TEST(BufStream, ClassifyRangeRefusesAnUnreadableWindow) {
    // The source seems to end at 5000 while it claims 10000 bytes.
    CountingSource source(Letters(10000), 5000);
    BufStream reader(source);
    try {
        // The range reaches past the readable data.
        reader.ClassifyRange(4000, 6000);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Internal error:\rValidateBuffer failed");
    }
    // A failed ClassifyRange leaves the reader unclassified.
    EXPECT_FALSE(reader.IsClassified());
}

TEST(BufStream, ClassifyRangeCoversAFullBufferAnywhereInTheFile) {
    std::string text = Letters(30000);
    // Byte 28191, the last one of the cut range, becomes a space.
    text[20000 + 8191] = ' ';
    MemorySynchroStream source(text);
    BufStream reader(source);
    reader.ClassifyRange(20000, 40000); // cut to 8192 bytes
    // Limit is the range start plus one buffer: 28192.
    EXPECT_EQ(reader.Limit(), 20000 + 8192);
    for (int i = 0; i < 8191; ++i)
        ASSERT_EQ(reader.ReadClassified().Type, CharType::Word);
    EXPECT_EQ(reader.ReadClassified().Type, CharType::WhiteSpace);
}

TEST(BufStream, FindStringAcrossTheBufferBoundary) {
    std::string text = Letters(20000);
    // This NEEDLE runs over the first buffer's end at 8192, with letters after it.
    text.replace(8190, 6, "NEEDLE");
    // Only this NEEDLE is followed by a space.
    text.replace(15000, 7, "NEEDLE ");
    MemorySynchroStream source(text);
    BufStream reader(source);
    int calls = 0;
    // The callback receives the reader, a position and a stop flag; in this test the position is
    // always 0.
    auto progress = [&](BufStream&, std::int32_t pos, bool&) {
        ++calls;
        EXPECT_EQ(pos, 0);
    };
    EXPECT_EQ(reader.FindString("NEEDLE", false, progress), 8190);
    EXPECT_EQ(reader.Position(), 8190);
    EXPECT_EQ(calls, 2);
    reader.Seek(0);
    EXPECT_EQ(reader.FindString("NEEDLE", true), 15000); // the first lacks a boundary
    reader.Seek(0);
    // A string that is not found gives -1.
    EXPECT_EQ(reader.FindString("absent", false), -1);
    reader.Seek(0);
    // Setting the flag stops the search, which then returns -1 even though NEEDLE is there.
    auto stop = [](BufStream&, std::int32_t, bool& s) { s = true; };
    EXPECT_EQ(reader.FindString("NEEDLE", false, stop), -1);
}

TEST(BufStream, FindRangeFindsAStartAndStopTextBeforeAThirdText) {
    // "<h>" lies at 9000, "</h>" at 9008 and "<x>" at 9018, all past the first buffer.
    std::string text = Letters(9000) + "<h>Title</h> body <x>";
    MemorySynchroStream source(text);
    BufStream reader(source);
    FoundRange found = reader.FindRange("<h>", "</h>", "<x>", false, false, false);
    EXPECT_EQ(found.StartPos, 9000);
    EXPECT_EQ(found.StopPos, 9008);
    EXPECT_EQ(found.ThirdPos, 9018);

    reader.Seek(0); // the third text comes first: no range
    found = reader.FindRange("Title", "body", "<h>", false, false, false);
    EXPECT_EQ(found.StartPos, -1);
    EXPECT_EQ(found.StopPos, -1);
    // The third text's position is still reported when it ends the search.
    EXPECT_EQ(found.ThirdPos, 9000);
}

TEST(BufStream, FindRangeCarriesTheStartIntoLaterWindows) {
    // The start text at 0 and the stop text at 10003 lie more than one buffer apart.
    std::string text = "<h>" + Letters(10000) + "</h>";
    MemorySynchroStream source(text);
    BufStream reader(source);
    FoundRange found = reader.FindRange("<h>", "</h>", "<x>", false, false, false);
    EXPECT_EQ(found.StartPos, 0);
    EXPECT_EQ(found.StopPos, 10003);
    // The third position is -1 when the third text never appears.
    EXPECT_EQ(found.ThirdPos, -1);
}

namespace {

/// The places where a word with `prefix` may start in `text`, skipping from one to the next.
std::vector<std::int32_t> WordStarts(const std::string& text, const std::string& prefix,
                                     const std::array<unsigned char, 256>& fold) {
    CountingSource source(text);
    BufStream reader(source);
    CommonConcordConfig common;
    // A default config, with only '.' and ',' given as non-word bytes.
    reader.Configure(common, ".,");
    // WordOpening takes the prefix and a 256-entry table that maps each byte before comparison.
    const WordOpening opening(prefix, fold);
    std::vector<std::int32_t> starts;
    // SkipToWordStart stops at each candidate start and returns false at the end of the data.
    while (reader.SkipToWordStart(opening, reader.DelimiterSet())) {
        starts.push_back(reader.Position());
        // Steps past the found byte so the next search moves on.
        reader.ReadChar();
    }
    return starts;
}

} // namespace

TEST(WordOpeningTest, WordStartsAreFoundAcrossBlocksWithFewOrManyFirstBytes) {
    // Starts before and after 16-byte block edges, in capitals, at the very end; none inside a
    // word ("warehouse", "-HOUSE": the hyphen is a word byte here).
    const std::string text = "a house. warehouse Houses,xx house-HOUSE and a longer run of text "
                             "before the last house";
    // "house" at 2, "Houses" at 19, "house" at 29 and the last "house" at 82.
    const std::vector<std::int32_t> expected = {2, 19, 29, 82};
    // Maps each byte to its lower case.
    std::array<unsigned char, 256> lower{};
    for (int b = 0; b < 256; ++b)
        lower[static_cast<std::size_t>(b)] = static_cast<unsigned char>(std::tolower(b));
    EXPECT_EQ(WordStarts(text, "hous", lower), expected);
    // Many bytes folding to the first one: looked up byte by byte, with the same answers.
    std::array<unsigned char, 256> many = lower;
    // Five more bytes now map to 'h', so many bytes match the prefix's first byte.
    for (unsigned char c : {'q', 'x', 'z', 'j', 'k'})
        many[c] = 'h';
    // The positions stay the same: "xx" maps to "hh", which is not followed by "ous".
    EXPECT_EQ(WordStarts(text, "hous", many), expected);
}
