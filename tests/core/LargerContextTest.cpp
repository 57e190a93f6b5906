/*
 * Tests ReadLargerContext, MarkedLargerContext and MatchInfoOf on an English and Japanese session
 * holding one aligned file pair. The fixture searches the English side for "cat", which gives two
 * hits: one at the start and one beyond a 12000-byte run of x. Each test reads a window around a
 * result line. In the marked text the hit sits inside [[ ]], and HitStart gives its offset within
 * the window.
 */
#include "results/larger_context.h"

#include "platform/error.h"
#include "results/concordance.h"
#include "results/match_info.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrinel {
namespace {

/// English aligned with Japanese (a double-byte code page), one segment per file.
struct ContextCorpus : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    std::unique_ptr<Concordance> Result;
    std::string English;

    ContextCorpus() {
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.AddLanguage();
        S.Language(1).SetLanguage(LanguageId{0x0411}, GetLanguageName(LanguageId{0x0411}));
        S.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
        // The second hit starts at byte 12024: 15 bytes of "<p>The cat</p> ", 12000 x bytes, then
        // 9 bytes of " and the ". That is more than 10240 bytes in, so a window of 20 is cut on
        // the left.
        English = "<p>The cat</p> " + std::string(12000, 'x') + " and the cat again.";
        const std::string japanese = "\x94\x4C\x82\xAA\x82\xA2\x82\xE9";
        test::AddWholeFilePair(T, "en.txt", English, "ja.txt", japanese);
        Result = std::make_unique<Concordance>(S, 0);
        SearchRec request;
        request.Patterns = request.Terms = {"cat"};
        Search search(S);
        EXPECT_EQ(search.Prepare(request).Place, ErrorPlace::None);
        search.Run({}, *Result);
    }

    // Passing true for tags sets the first flag of AdmittedUnless, which strips markup such as <p>
    // from the returned text, as the untagged case shows.
    LargerContext Context(int language, int line, std::int32_t size, bool tags = false) {
        return ReadLargerContext(S.Language(language), S.CommonConfig,
                                 Result->Items(language).Item(line), size,
                                 AdmittedUnless(tags, false, false));
    }
};

TEST_F(ContextCorpus, HitsNearTheStartAndFarIntoTheFile) {
    ASSERT_EQ(Result->Count(), 2);
    LargerContext first = Context(0, 0, 10);
    EXPECT_EQ(MarkedLargerContext(first).substr(0, 20), "<p>The [[cat]]</p> x");
    LargerContext untagged = Context(0, 0, 10, true);
    EXPECT_EQ(MarkedLargerContext(untagged).substr(0, 14), "The [[cat]] xx");

    // K x 512 on each side of a hit far from the start; K other than 10, 20, 30 reads as 10.
    LargerContext second = Context(0, 1, 20);
    // The hit at 12024 has the full left half of 20 x 512 = 10240 bytes before it.
    EXPECT_EQ(second.HitStart, 20 * 512);
    EXPECT_TRUE(MarkedLargerContext(second).ends_with("[[cat]] again."));
    EXPECT_EQ(Context(0, 1, 15).HitStart, 10 * 512);
    EXPECT_EQ(LargerContextSize(30), 30);
    EXPECT_EQ(LargerContextSize(0), 10);
}

TEST_F(ContextCorpus, AnAlignedLineCentresOnItsSegmentWithoutHit) {
    LargerContext japanese = Context(1, 0, 10);
    EXPECT_EQ(japanese.Text, "\x94\x4C\x82\xAA\x82\xA2\x82\xE9");
    EXPECT_EQ(japanese.HitStart, -1);
    EXPECT_EQ(MarkedLargerContext(japanese), japanese.Text);

    ConcordItem withoutFile(1);
    // A bare ConcordItem(1) names no file, so reading its context throws Error.
    EXPECT_THROW(ReadLargerContext(S.Language(1), S.CommonConfig, withoutFile, 10, {}), Error);
}

TEST_F(ContextCorpus, MatchInformation) {
    S.WatchedTags.push_back({"speaker", "<sp", "</sp>", false});
    MatchInfo info = MatchInfoOf(S, Result->Items(0).Item(0));
    EXPECT_EQ(info.Match, "cat");
    EXPECT_EQ(info.File, S.Language(0).Files[0].Entry.Name);
    // With no line index, the line-based fields read N/A, while Segment is left empty.
    EXPECT_EQ(info.AbsoluteLine, "N/A") << "no line index";
    EXPECT_EQ(info.Page, "N/A");
    EXPECT_EQ(info.Line, "N/A");
    EXPECT_EQ(info.Segment, "");
    // The watched tag adds the last of the seven rows; no speaker tag comes before the hit, so its
    // value is N/A.
    ASSERT_EQ(MatchInfoRows(info).size(), 7u);
    EXPECT_EQ(MatchInfoRows(info).back(), (std::pair<std::string, std::string>{"speaker", "N/A"}));
}

} // namespace
} // namespace tavrinel
