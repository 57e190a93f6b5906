#include "search/matcher.h"

#include "corpus/file_synchro_stream.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "search/prepare_equivalence.h"
#include "search/word_match.h"
#include "session/session.h"
#include "settings/languages.h"
#include "settings/search_rec.h"
#include "text/equivalence.h"
#include "text/reg_exp.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrinel {
namespace {

/// Counts ticks and the start positions tried; cancels the search after `cancelAfterTicks`.
class CountingObserver : public SearchObserver {
public:
    void Tick() override {
        if (cancelAfterTicks >= 0 && ++ticks > cancelAfterTicks)
            Cancel();
    }
    void Position(std::int32_t) override {}
    void Reached(std::int32_t) override {}
    void Step(SearchStep, int) override {}
    std::int64_t WordsTried() const { return wordsTried_; }

    int ticks = 0;
    int cancelAfterTicks = -1;
};

struct FindCase {
    const char* pattern;
    std::uint8_t syntax;
    const char* text;
    /// Every hit as the text between HitStart and HitEnd in brackets.
    const char* hits;
    std::uint8_t wordTag = wtNone;
};

class MatcherFixture {
protected:
    MatcherFixture() {
        session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        session.CommonConfig.MetaTags = {{"N", {"NN", "NNS", "NP*"}}};
    }

    /// The hits of `pattern` in `text`, searched in [start, end) (end -1: the whole text).
    std::string Hits(const FindCase& c, std::int32_t start = 0, std::int32_t end = -1,
                     const std::string& skipChars = "") {
        session.CommonConfig.WordTag = c.wordTag;
        session.CommonConfig.UseSkipEqualChars = !skipChars.empty();
        PrepareEquivalence(session, 0);
        SearchRec request;
        request.SearchOptions = skipChars.empty() ? 0 : soSkipEqual;
        request.SkipChars = skipChars;
        std::unique_ptr<Matcher> matcher =
            NewMatcher(session, 0, c.syntax, false,
                       SearchSkipSet(request, session.Language(0), false), c.pattern);
        MemorySynchroStream stream(c.text);
        BufStream reader(stream);
        reader.Configure(session.CommonConfig, session.Language(0).NonWordChars);
        reader.SetWindow(start, end < 0 ? stream.Size() : end);
        std::string out;
        std::string text = c.text;
        for (int guard = 0; guard < 100 && matcher->FindNext(reader, observer, true); ++guard) {
            EXPECT_EQ(reader.Position(), matcher->HitEnd());
            out += "[" + text.substr(matcher->HitStart(), matcher->HitEnd() - matcher->HitStart()) +
                   "]";
        }
        return out;
    }

    ScriptedUi ui;
    Session session{ui, {"/tmp/", "/tmp/", "/tmp/"}};
    CountingObserver observer;
};

class FindNext : public MatcherFixture, public testing::TestWithParam<FindCase> {};

TEST_P(FindNext, FindsEveryHitLeftToRight) {
    EXPECT_EQ(Hits(GetParam()), GetParam().hits) << GetParam().pattern << " in " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Text, FindNext,
    testing::Values(FindCase{"a b", synText, "a a b", "[a b]"},
                    FindCase{"a b", synText, "a b a b", "[a b ][a b]"},
                    FindCase{"House", synText, "The house, houses.", "[house,]"},
                    FindCase{"the", synText, "bathe The theme, the", "[The ][ the]"},
                    FindCase{"colo%r", synText, "color colour colouur", "[color ][colour ]"},
                    FindCase{"made @ mind", synText, "he made up his mind", "[made up his mind]"},
                    FindCase{"made @ mind", synText, "made it up in his mind",
                             "[made it up in his mind]"},
                    FindCase{"made @ mind", synText, "made it clear that he had a mind", ""},
                    FindCase{"made @ mind", synText, "made mind", ""},
                    FindCase{"a * of", synText, "a lot of", "[a lot of]"},
                    FindCase{"a @@ b", synText, "a b a x y z b", "[a b ][a x y z b]"},
                    FindCase{"p", synText, "<p>house</p>", "[<p>][/p>]"},
                    FindCase{"\t", synText, "a b", ""}, FindCase{"@", synText, "a b c", "[a b ]"}));

INSTANTIATE_TEST_SUITE_P(
    Tagged, FindNext,
    testing::Values(
        FindCase{"house", synText, "the_DT house_NN", "[ house]", wtDelimited},
        FindCase{"the house", synText, "the_DT house_NN", "", wtDelimited},
        FindCase{"the& house&", synTag, "the_DT house_NN", "[the_DT house_NN]", wtDelimited},
        FindCase{"house&NN*", synTag, "house_NN house_NNS house_VB", "[house_NN][ house_NNS]",
                 wtDelimited},
        FindCase{"&NNS", synTag, "a_DT b_NNS c_NNS", "[ b_NNS][ c_NNS]", wtDelimited},
        FindCase{"house", synTag, "house_NN house", "[house_NN][ house]", wtDelimited},
        FindCase{"**", synTag, "a_DT b c_NN", "[ b]", wtDelimited},
        FindCase{"&N", synTag, "x_NN y_VB z_NPS", "[x_NN][ z_NPS]", wtDelimited},
        FindCase{"a& @ d&", synTag, "a_X b_X c_X d_X", "[a_X b_X c_X d_X]", wtDelimited}));

INSTANTIATE_TEST_SUITE_P(
    RegularExpression, FindNext,
    testing::Values(FindCase{"colou?r", synRegex, "Color and\r\ncolour", "[Color][colour]"},
                    FindCase{"and colour", synRegex, "and\r\n\r\ncolour", "[and\r\n\r\ncolour]"},
                    FindCase{"^b", synRegex, "ab b", ""}, FindCase{"\\bb", synRegex, "ab b", "[b]"},
                    FindCase{"z*", synRegex, "abc", ""}));

TEST_F(FindNext, MatchNeverCrossesTheRangeEnd) {
    EXPECT_EQ(Hits({"b c", synText, "a b c", ""}, 0, 3), "");
    EXPECT_EQ(Hits({"a b", synText, "a b c", ""}, 0, 3), "[a b]");
    EXPECT_EQ(Hits({"b c", synRegex, "a b c", ""}, 0, 3), "");
    EXPECT_EQ(Hits({"b", synRegex, "b a b c", ""}, 1, 5), "[b]");
}

TEST_F(FindNext, TriesEveryWordAsAStart) {
    // Two attempts reach the hit; one more finds the range exhausted.
    Hits({"a b", synText, "a a b", ""});
    EXPECT_EQ(observer.WordsTried(), 3);
}

TEST_F(FindNext, RegularExpressionDropsSkipCharactersAndMapsPositionsBack) {
    EXPECT_EQ(Hits({"email", synRegex, "an e-mail\n", ""}, 0, -1, "-"), "[e-mail]");
}

TEST_F(FindNext, RegularExpressionFindsHitsBeyondTheFirstWindows) {
    std::string text(10000, 'x');
    text += " target x target";
    EXPECT_EQ(Hits({"target", synRegex, text.c_str(), ""}), "[target][target]");
}

TEST_F(FindNext, RegularExpressionWindowsSlideWithTheirPositions) {
    std::string text;
    while (text.size() < 8185)
        text += "ab\r\n-";
    text += "tar\r\nget";
    std::string hits = Hits({"tar get", synRegex, text.c_str(), ""}, 0, -1, "-");
    EXPECT_EQ(hits, "[tar\r\nget]");
}

TEST_F(FindNext, RegularExpressionNeverMatchesFromATrailByte) {
    session.Language(0).SetLanguage(0x0411, "Japanese");
    ASSERT_TRUE(session.Language(0).IsDoubleByte);
    // "\x83\x41" is one character whose trail byte reads as "A".
    EXPECT_EQ(Hits({"A", synRegex, "\x83\x41 A", ""}), "[A]");
    EXPECT_EQ(Hits({"A A", synRegex, "\x83\x41 A", ""}), "");
    // The pair lies across the end of the first window and stays whole.
    std::string text = std::string(8191, 'x') + "\x83\x41 A";
    EXPECT_EQ(Hits({"A A", synRegex, text.c_str(), ""}), "");
    EXPECT_EQ(Hits({"\x83\x41 A", synRegex, text.c_str(), ""}), "[\x83\x41 A]");
}

TEST_F(FindNext, TagPairsStoredTagFirst) {
    session.CommonConfig.wTagBefore = true;
    session.CommonConfig.wTagStarts = {"<w"};
    EXPECT_EQ(Hits({"the& house&NN", synTag, "<w DT>the <w NN>house <w NN>the <w VB>house", "",
                    wtStartStrings}),
              "[<w DT>the <w NN>house]");
}

TEST_F(FindNext, MetaTagRemovedAfterParsingStopsTheSearch) {
    session.CommonConfig.WordTag = wtDelimited;
    std::unique_ptr<Matcher> matcher = NewMatcher(session, 0, synTag, false, {}, "&N");
    session.CommonConfig.MetaTags.clear();
    MemorySynchroStream stream("x_NN");
    BufStream reader(stream);
    reader.Configure(session.CommonConfig, session.Language(0).NonWordChars);
    try {
        matcher->FindNext(reader, observer, false);
        FAIL() << "searched on";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unknown meta tag: n");
    }
}

TEST_F(FindNext, StopsWhenCancelled) {
    // Word by word (a pattern opening with a wildcard) and skipping to the candidates of a plain
    // word.
    for (auto [pattern, ticks] : {std::pair{"*z", 3}, std::pair{"z", 1}}) {
        observer = CountingObserver();
        observer.cancelAfterTicks = ticks;
        EXPECT_EQ(Hits({pattern, synText, "a b c d e f g z", ""}), "") << pattern;
    }
}

TEST_F(FindNext, RegularExpressionThatDoesNotCompileRaisesAtCreation) {
    PrepareEquivalence(session, 0);
    EXPECT_THROW(NewMatcher(session, 0, synRegex, false, {}, "a[b"), RegExpError);
}

} // namespace
} // namespace tavrinel
