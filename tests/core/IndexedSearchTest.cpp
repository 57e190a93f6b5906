#include "search/indexed_search.h"

#include "base/stream_io.h"
#include "corpus/file_synchro_stream.h"
#include "search/search_engine.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;

/// One English file searched segment by segment, with a word index built from a text of the
/// test's choice.
struct IndexedSearch : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    std::string Path;

    /// The file holds `text`, cut into `spans` (the whole file when none).
    void Load(const std::string& text,
              std::vector<std::pair<std::int32_t, std::int32_t>> spans = {}) {
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.AddLanguage();
        S.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
        test::AddSegmentedFile(T, "en.txt", text, std::move(spans));
        Path = S.Language(0).Files[0].Entry.ReadPath;
    }
    /// The stored entry of an index built from `text` and stamped with the file's present
    /// stamp.
    std::string EntryBytes(const std::string& text) {
        std::string bytes;
        MemoryOutStream out(bytes);
        MemorySynchroStream source(text);
        WriteWordIndexEntry(out, source, BuiltWordIndexKey(S, 0), *RegularFileStamp(Path));
        return bytes;
    }
    /// Gives the file the index that `bytes` store.
    void Attach(const std::string& bytes) {
        MemoryInStream in(bytes);
        S.Language(0).Files[0].WordIndex =
            FileWordIndex::Read(in, std::make_shared<MemorySynchroStream>(bytes));
    }
    std::vector<std::string> Run(const std::string& pattern, SearchOption::Mask options = 0,
                                 const std::string& skipChars = "") {
        SearchRec request;
        request.Patterns = {pattern};
        request.Terms = {pattern};
        request.SearchOptions = options;
        request.SkipChars = skipChars;
        Search search(S);
        EXPECT_EQ(search.Prepare(request).Place, ErrorPlace::None);
        test::SpanSink sink;
        search.Run({}, sink);
        return sink.Spans;
    }
    /// The hits of `pattern` through the file's index and, with the index taken away, by
    /// reading the text.
    std::pair<std::vector<std::string>, std::vector<std::string>>
    BothWays(const std::string& pattern, SearchOption::Mask options) {
        auto indexed = Run(pattern, options);
        auto index = std::move(S.Language(0).Files[0].WordIndex);
        auto scanned = Run(pattern, options);
        S.Language(0).Files[0].WordIndex = std::move(index);
        return {indexed, scanned};
    }
};

TEST_F(IndexedSearch, UsesAnIndexOnlyWhileItFitsTheFile) {
    const std::string before = "a house, a cat.\n";
    const std::string after = "a cat, a house.\n";
    Load(before);
    Attach(EntryBytes(before));
    const auto stamp = fs::last_write_time(Path);
    EXPECT_EQ(Run("house"), (std::vector<std::string>{"2-7"}));

    // The same size and time: the index is taken at its word, and its place no longer holds
    // "house" (which shows that the index, not the text, named the places).
    T.Folder.Put("en.txt", after);
    fs::last_write_time(Path, stamp);
    EXPECT_TRUE(Run("house").empty());

    // A search that cuts words otherwise, or skips characters, reads the text.
    EXPECT_EQ(Run("house", SearchOption::SkipEqual, "-"), (std::vector<std::string>{"9-14"}));
    S.Language(0).NonWordChars += "c";
    EXPECT_EQ(Run("house"), (std::vector<std::string>{"9-14"}));
    S.Language(0).NonWordChars.pop_back();

    // Once the file's time differs, the text is read.
    fs::last_write_time(Path, stamp + std::chrono::seconds(1));
    EXPECT_EQ(Run("house"), (std::vector<std::string>{"9-14"}));
}

/// Segments that end or begin inside a word: their search reads part of a word. Some patterns
/// can match such a part ("ouse", "hous"), others only whole words ("xhouse"). `filler` bytes
/// follow the segments.
void ExpectBothWaysAlike(IndexedSearch& t, std::vector<std::pair<std::int32_t, std::int32_t>> spans,
                         std::size_t filler = 0) {
    std::string text = "Houses house xhouse, the house the House.\nhouse's the the house\n";
    for (std::size_t i = 0; i < filler / 3; ++i)
        text += "zz ";
    t.Load(text, std::move(spans));
    t.Attach(t.EntryBytes(text));
    for (const char* pattern : {"house", "hous*", "s", "xhouse", "the house", "the the", "house's",
                                "zebra", "ouse", "hous", "ous*", "xhous*"})
        for (SearchOption::Mask options : {SearchOption::Mask{0}, SearchOption::CaseSensitive}) {
            auto [indexed, scanned] = t.BothWays(pattern, options);
            EXPECT_EQ(indexed, scanned) << pattern << (options != 0 ? " (case)" : "");
        }
}

const std::vector<std::pair<std::int32_t, std::int32_t>> kDisjointSpans = {
    {0, 5}, {5, 14}, {14, 21}, {21, 42}, {42, 40}, {42, 55}, {55, 65}};

TEST_F(IndexedSearch, FindsWhatReadingTheTextFinds) {
    // Segments that do not overlap are found from the candidates; in a text this short the
    // words holding parts are too many to list, and every segment edge is looked at.
    ExpectBothWaysAlike(*this, kDisjointSpans);
}

TEST_F(IndexedSearch, FindsWhatReadingTheTextFindsWhereTheWordsHoldingPartsAreListed) {
    // A longer text: the words holding parts are few enough to be placed in their segments.
    ExpectBothWaysAlike(*this, kDisjointSpans, 6000);
}

TEST_F(IndexedSearch, FindsWhatReadingTheTextFindsInOverlappingSegments) {
    // Overlapping segments are all read, each through the candidates inside it.
    ExpectBothWaysAlike(*this, {{0, 14}, {3, 21}, {21, 42}, {30, 50}, {50, 65}});
}

TEST_F(IndexedSearch, DropsADamagedIndexWithAMessage) {
    const std::string text = "the house of the house\n";
    Load(text);
    const std::string sound = EntryBytes(text);
    // The positions of "house" (the first of the five bytes of positions) and a byte of the
    // word list (after the entry's fixed header).
    for (std::size_t at :
         {sound.size() - 5, std::size_t{4 + 4 + 16 + 32 + 256 + 32 + 4 + 16 + 3}}) {
        std::string damaged = sound;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        Attach(damaged);
        T.Ui.Messages.clear();
        EXPECT_EQ(Run("house"), (std::vector<std::string>{"4-9", "17-22"})) << at;
        ASSERT_EQ(T.Ui.Messages.size(), 1u) << at;
        EXPECT_EQ(T.Ui.Messages[0].Text, DamagedWordIndexMessage(Path)) << at;
        EXPECT_FALSE(S.Language(0).Files[0].WordIndex);
    }
}

TEST_F(IndexedSearch, AnswersPlainWordsAndTrailingWildcardsOnly) {
    Load("the house\n");
    const struct {
        const char* Pattern;
        SearchSyntax Syntax;
        SearchOption::Mask Options;
        bool Answered;
    } cases[] = {
        {"house", SearchSyntax::Text, 0, true},
        {"bless*", SearchSyntax::Text, 0, true},
        {"the lord God", SearchSyntax::Text, SearchOption::CaseSensitive, true},
        {"the hou*", SearchSyntax::Text, SearchOption::SentenceMode, true},
        {"*", SearchSyntax::Text, 0, false},
        {"h*se", SearchSyntax::Text, 0, false},
        {"hous?", SearchSyntax::Text, 0, false},
        {"colo%r", SearchSyntax::Text, 0, false},
        {"made @ mind", SearchSyntax::Text, 0, false},
        {"the house", SearchSyntax::Regex, 0, false},
        {"house", SearchSyntax::Tag, 0, false},
        {"house", SearchSyntax::Text, SearchOption::Heading, false},
        {"house", SearchSyntax::Text, SearchOption::Context, false},
    };
    for (const auto& c : cases) {
        SearchRec request;
        request.Syntax = c.Syntax;
        request.SearchOptions = c.Options;
        request.Patterns = {c.Pattern};
        EXPECT_EQ(IndexedPatterns::For(S, request, CharSet(), false) != nullptr, c.Answered)
            << c.Pattern;
    }
    SearchRec plain;
    plain.Patterns = {"house"};
    S.CommonConfig.WordTag = WordTagMode::Delimited;
    EXPECT_FALSE(IndexedPatterns::For(S, plain, CharSet(), false)) << "word tags";
}

} // namespace
} // namespace tavrinel
