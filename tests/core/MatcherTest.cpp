/*
 * Exercises the matchers that NewMatcher builds for the text, tag and regular-expression syntaxes,
 * using in-memory text. MatcherFixture sets up an English session with one meta tag. Its Hits
 * helper configures the session, builds a matcher and a BufStream windowed over a
 * MemorySynchroStream, then calls FindNext until it fails and renders each hit in brackets. The
 * parameterised suites compare those strings, and the prefilter suite also checks that a regular
 * expression gives the same hits with and without its literal prefilter, including hits across 8
 * KB window ends. The remaining tests cover range ends, skip characters, double-byte text, tag
 * order, meta tags removed after parsing, cancellation and patterns that do not compile.
 */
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
#include "text/regex_prefilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace tavrinel {
namespace {

/// Counts ticks and the start positions tried; cancels the search after `cancelAfterTicks`.
class CountingObserver : public SearchObserver {
public:
    // The short-circuit leaves Ticks at 0 while CancelAfterTicks is -1, so nothing is cancelled;
    // with 3, the first three ticks pass and the fourth calls Cancel.
    void Tick() override {
        if (CancelAfterTicks >= 0 && ++Ticks > CancelAfterTicks)
            Cancel();
    }
    void Position(std::int32_t) override {}
    void Reached(std::int32_t) override {}
    void Step(SearchStep, int) override {}
    std::int64_t WordsTried() const { return wordsTried_; }

    // Ticks counted so far; only incremented while cancelling is enabled.
    int Ticks = 0;
    // Ticks allowed before cancelling; any negative value disables cancelling.
    int CancelAfterTicks = -1;
};

// One row of the FindNext suite: a pattern in a syntax, the text it is searched in and the
// expected bracketed hits, with no word tags unless a mode is given.
struct FindCase {
    const char* Pattern;
    SearchSyntax Syntax;
    const char* Text;
    /// Every hit as the text between HitStart and HitEnd in brackets.
    const char* Hits;
    WordTagMode WordTag = WordTagMode::None;
};

class MatcherFixture {
protected:
    MatcherFixture() {
        // Language 0 is English, and meta tag N stands for NN, NNS and any tag starting with NP,
        // which the "&N" cases rely on.
        session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        session.CommonConfig.MetaTags = {{"N", {"NN", "NNS", "NP*"}}};
    }

    /// The hits of `pattern` in `text`, searched in [start, end) (end -1: the whole text).
    std::string Hits(const FindCase& c, std::int32_t start = 0, std::int32_t end = -1,
                     const std::string& skipChars = "") {
        // The word-tag mode and the skip flag are written into the session before the equivalence
        // and the matcher are built from it.
        session.CommonConfig.WordTag = c.WordTag;
        session.CommonConfig.UseSkipEqualChars = !skipChars.empty();
        PrepareEquivalence(session, 0);
        SearchRec request;
        // SkipEqual is requested only when skip characters are given, in step with
        // UseSkipEqualChars above.
        request.SearchOptions = skipChars.empty() ? 0 : SearchOption::SkipEqual;
        request.SkipChars = skipChars;
        std::unique_ptr<Matcher> matcher =
            NewMatcher(session, 0, c.Syntax, false,
                       SearchSkipSet(request, session.Language(0), false), c.Pattern);
        MemorySynchroStream stream(c.Text);
        BufStream reader(stream);
        reader.Configure(session.CommonConfig, session.Language(0).NonWordChars);
        // An end of -1 becomes the stream size, so the window covers the whole text.
        reader.SetWindow(start, end < 0 ? stream.Size() : end);
        std::string out;
        std::string text = c.Text;
        // The guard caps the loop at 100 hits so that a matcher reporting the same hit again
        // cannot hang the test; each hit must leave the reader at its end.
        for (int guard = 0; guard < 100 && matcher->FindNext(reader, observer, true); ++guard) {
            EXPECT_EQ(reader.Position(), matcher->HitEnd());
            // HitStart and HitEnd are byte offsets into the original text, so the brackets show
            // exactly what a hit covers, including a separator it takes in, as in "[a b ][a b]".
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
    EXPECT_EQ(Hits(GetParam()), GetParam().Hits) << GetParam().Pattern << " in " << GetParam().Text;
}

// The expected strings fix hit bounds and wildcards: "colo%r" accepts "colour" but not "colouur",
// "made @ mind" needs a word between and fails across seven, while "@@" also accepts none.
INSTANTIATE_TEST_SUITE_P(
    Text, FindNext,
    testing::Values(
        FindCase{"a b", SearchSyntax::Text, "a a b", "[a b]"},
        FindCase{"a b", SearchSyntax::Text, "a b a b", "[a b ][a b]"},
        FindCase{"House", SearchSyntax::Text, "The house, houses.", "[house,]"},
        FindCase{"the", SearchSyntax::Text, "bathe The theme, the", "[The ][ the]"},
        FindCase{"colo%r", SearchSyntax::Text, "color colour colouur", "[color ][colour ]"},
        FindCase{"made @ mind", SearchSyntax::Text, "he made up his mind", "[made up his mind]"},
        FindCase{"made @ mind", SearchSyntax::Text, "made it up in his mind",
                 "[made it up in his mind]"},
        FindCase{"made @ mind", SearchSyntax::Text, "made it clear that he had a mind", ""},
        FindCase{"made @ mind", SearchSyntax::Text, "made mind", ""},
        FindCase{"a * of", SearchSyntax::Text, "a lot of", "[a lot of]"},
        FindCase{"a @@ b", SearchSyntax::Text, "a b a x y z b", "[a b ][a x y z b]"},
        FindCase{"p", SearchSyntax::Text, "<p>house</p>", "[<p>][/p>]"},
        FindCase{"\t", SearchSyntax::Text, "a b", ""},
        FindCase{"@", SearchSyntax::Text, "a b c", "[a b ]"}));

// With "_" tag delimiters a Text pattern sees only words, so "[ house]" stops before its tag; Tag
// syntax joins word and tag with "&" and accepts "*" and meta tags such as N.
INSTANTIATE_TEST_SUITE_P(
    Tagged, FindNext,
    testing::Values(
        FindCase{"house", SearchSyntax::Text, "the_DT house_NN", "[ house]",
                 WordTagMode::Delimited},
        FindCase{"the house", SearchSyntax::Text, "the_DT house_NN", "", WordTagMode::Delimited},
        FindCase{"the& house&", SearchSyntax::Tag, "the_DT house_NN", "[the_DT house_NN]",
                 WordTagMode::Delimited},
        FindCase{"house&NN*", SearchSyntax::Tag, "house_NN house_NNS house_VB",
                 "[house_NN][ house_NNS]", WordTagMode::Delimited},
        FindCase{"&NNS", SearchSyntax::Tag, "a_DT b_NNS c_NNS", "[ b_NNS][ c_NNS]",
                 WordTagMode::Delimited},
        FindCase{"house", SearchSyntax::Tag, "house_NN house", "[house_NN][ house]",
                 WordTagMode::Delimited},
        FindCase{"**", SearchSyntax::Tag, "a_DT b c_NN", "[ b]", WordTagMode::Delimited},
        FindCase{"&N", SearchSyntax::Tag, "x_NN y_VB z_NPS", "[x_NN][ z_NPS]",
                 WordTagMode::Delimited},
        FindCase{"a& @ d&", SearchSyntax::Tag, "a_X b_X c_X d_X", "[a_X b_X c_X d_X]",
                 WordTagMode::Delimited},
        // A punctuation tag is a token like any other: the search goes on past it.
        FindCase{"house", SearchSyntax::Text, "house_NN ._. house_NN", "[house][. house]",
                 WordTagMode::Delimited},
        FindCase{"&NN", SearchSyntax::Tag, "house_NN ._. house_NN", "[house_NN][. house_NN]",
                 WordTagMode::Delimited}));

// A space in the pattern matches line breaks, so "and colour" spans two CRLFs; "\\bb" finds only
// the "b" starting a word, and "z*", which here matches only empty strings, reports nothing.
INSTANTIATE_TEST_SUITE_P(RegularExpression, FindNext,
                         testing::Values(FindCase{"colou?r", SearchSyntax::Regex,
                                                  "Color and\r\ncolour", "[Color][colour]"},
                                         FindCase{"and colour", SearchSyntax::Regex,
                                                  "and\r\n\r\ncolour", "[and\r\n\r\ncolour]"},
                                         FindCase{"^b", SearchSyntax::Regex, "ab b", ""},
                                         FindCase{"\\bb", SearchSyntax::Regex, "ab b", "[b]"},
                                         FindCase{"z*", SearchSyntax::Regex, "abc", ""}));

/// A regular expression searched with its literal prefilter and without it.
struct PrefilterCase {
    std::string Pattern;
    std::string Text;
    /// The pattern has a literal to look for.
    bool Prefiltered;
    // Expected number of hits, counted as the "[" in the bracketed output; none of the texts here
    // contains "[".
    std::size_t HitCount;
    // Copied to the session's IgnoreCase before the equivalence is prepared.
    bool IgnoreCase = true;

    // gtest prints a case with this instead of the whole text, which exceeds 8 KB in the padded
    // cases.
    friend void PrintTo(const PrefilterCase& c, std::ostream* out) {
        *out << c.Pattern << (c.IgnoreCase ? "" : " (case sensitive)") << " in " << c.Text.size()
             << " bytes";
    }
};

class Prefilter : public MatcherFixture, public testing::TestWithParam<PrefilterCase> {};

TEST_P(Prefilter, GivesTheHitsOfThePlainSearch) {
    const PrefilterCase& c = GetParam();
    // Case sensitivity goes into the session before PrepareEquivalence, whose translate table the
    // prefilter is given.
    session.CommonConfig.IgnoreCase = c.IgnoreCase;
    PrepareEquivalence(session, 0);
    const TranslateTable& translate = session.Language(0).Equivalence->Translate();
    // An alternative that never matches (an "x" before the text's start) leaves the pattern's
    // matches as they are and its outermost level without a literal.
    const std::string plain = c.Pattern + "|x\\`";
    // If the extended pattern still had a prefilter, both searches would use one and the
    // comparison below would prove nothing.
    ASSERT_FALSE(RegexPrefilter::For(plain, translate));
    EXPECT_EQ(RegexPrefilter::For(c.Pattern, translate).has_value(), c.Prefiltered);
    const std::string hits = Hits({c.Pattern.c_str(), SearchSyntax::Regex, c.Text.c_str(), ""});
    // The same text searched with the unprefiltered pattern must give identical bracketed hits.
    EXPECT_EQ(hits, Hits({plain.c_str(), SearchSyntax::Regex, c.Text.c_str(), ""}));
    EXPECT_EQ(static_cast<std::size_t>(std::ranges::count(hits, '[')), c.HitCount) << hits;
}

// For the first case, ignoring case gives 4 hits: "said unto him", "SAID UNTO THEM", the "said
// unto him" inside "himself" and "saith\r\nunto them"; case-sensitive search drops the capitals,
// giving 3.
const std::string kVerses = "And he said unto him, Go. They SAID UNTO THEM: so unto him; said "
                            "unto said unto himself\r\nsaith\r\nunto them. Unto him.";

/// `tail` after `size` bytes holding " unto " every eight bytes, unmatched by the patterns
/// here, so that the tail's hits lie across the ends of the 8 KB windows and of their slides.
std::string Padded(std::size_t size, const std::string& tail) {
    std::string text;
    while (text.size() < size)
        text += "so unto ";
    // The cut keeps the text at exactly `size` bytes; for 8184, which is 1023 whole units, " said
    // unto him" starts at byte 8184 and runs past 8192.
    return text.substr(0, size) + tail;
}

// The padded cases put their only hit across 8192 or 12285 bytes; the last one has a
// variable-length part before its literal there.
INSTANTIATE_TEST_SUITE_P(
    RegularExpression, Prefilter,
    testing::Values(
        PrefilterCase{"(said|saith) unto (him|them)", kVerses, true, 4},
        PrefilterCase{"(said|saith) unto (him|them)", kVerses, true, 3, false},
        PrefilterCase{"SAID UNTO (THEM|him)", kVerses, true, 3},
        PrefilterCase{"SAID UNTO (THEM|him)", kVerses, true, 1, false},
        PrefilterCase{"unto( him| himself)?", kVerses, true, 7},
        PrefilterCase{"(said|saith) unto", kVerses, true, 5},
        PrefilterCase{"[a-z]+ unto", kVerses, true, 6},
        PrefilterCase{"\\<unto\\b", kVerses, true, 7},
        PrefilterCase{"said|unto", kVerses, false, 11},
        PrefilterCase{"said unto her", kVerses, true, 0},
        PrefilterCase{"(said|saith) unto (him|them)", Padded(8184, " said unto him"), true, 1},
        PrefilterCase{"(said|saith) unto (him|them)", Padded(8188, " said unto them"), true, 1},
        PrefilterCase{"(said|saith) unto (him|them)", Padded(8192, "said unto him"), true, 1},
        PrefilterCase{"(said|saith) unto (him|them)", Padded(12285, " saith unto him"), true, 1},
        PrefilterCase{"[a-z]+ unto him", Padded(8190, "x said unto him"), true, 1}));

TEST_F(FindNext, MatchNeverCrossesTheRangeEnd) {
    // The range [0, 3) holds "a b": "b c" would end past byte 3 and is refused, while "a b" fits.
    EXPECT_EQ(Hits({"b c", SearchSyntax::Text, "a b c", ""}, 0, 3), "");
    EXPECT_EQ(Hits({"a b", SearchSyntax::Text, "a b c", ""}, 0, 3), "[a b]");
    EXPECT_EQ(Hits({"b c", SearchSyntax::Regex, "a b c", ""}, 0, 3), "");
    // The range [1, 5) of "b a b c" leaves out the first "b" and holds only the one at byte 4.
    EXPECT_EQ(Hits({"b", SearchSyntax::Regex, "b a b c", ""}, 1, 5), "[b]");
}

TEST_F(FindNext, TriesEveryWordAsAStart) {
    // Two attempts reach the hit; one more finds the range exhausted.
    Hits({"a b", SearchSyntax::Text, "a a b", ""});
    EXPECT_EQ(observer.WordsTried(), 3);
}

TEST_F(FindNext, RegularExpressionDropsSkipCharactersAndMapsPositionsBack) {
    // The skip character "-" is dropped before matching, so "email" matches "e-mail", and the
    // hit's bounds map back to the original bytes, hyphen included.
    EXPECT_EQ(Hits({"email", SearchSyntax::Regex, "an e-mail\n", ""}, 0, -1, "-"), "[e-mail]");
}

TEST_F(FindNext, RegularExpressionFindsHitsBeyondTheFirstWindows) {
    // 10000 leading bytes put both hits beyond the first 8 KB window.
    std::string text(10000, 'x');
    text += " target x target";
    EXPECT_EQ(Hits({"target", SearchSyntax::Regex, text.c_str(), ""}), "[target][target]");
}

TEST_F(FindNext, RegularExpressionWindowsSlideWithTheirPositions) {
    std::string text;
    // Each 5-byte unit ends with the skip character "-", so the loop stops at exactly 8185 bytes
    // and "tar\r\nget" crosses byte 8192, where the dropped hyphens make filtered and original
    // positions differ.
    while (text.size() < 8185)
        text += "ab\r\n-";
    text += "tar\r\nget";
    std::string hits = Hits({"tar get", SearchSyntax::Regex, text.c_str(), ""}, 0, -1, "-");
    EXPECT_EQ(hits, "[tar\r\nget]");
}

TEST_F(FindNext, RegularExpressionNeverMatchesFromATrailByte) {
    // A double-byte language, where a lead byte and the byte after it form one character.
    session.Language(0).SetLanguage(0x0411, "Japanese");
    ASSERT_TRUE(session.Language(0).IsDoubleByte);
    // "\x83\x41" is one character whose trail byte reads as "A".
    EXPECT_EQ(Hits({"A", SearchSyntax::Regex, "\x83\x41 A", ""}), "[A]");
    // "A A" would need the trail byte's "A" as a word of its own, so nothing is found.
    EXPECT_EQ(Hits({"A A", SearchSyntax::Regex, "\x83\x41 A", ""}), "");
    // The pair lies across the end of the first window and stays whole.
    std::string text = std::string(8191, 'x') + "\x83\x41 A";
    EXPECT_EQ(Hits({"A A", SearchSyntax::Regex, text.c_str(), ""}), "");
    // The whole pair and " A" are found as one hit starting at byte 8191.
    EXPECT_EQ(Hits({"\x83\x41 A", SearchSyntax::Regex, text.c_str(), ""}), "[\x83\x41 A]");
}

TEST_F(FindNext, TagPairsStoredTagFirst) {
    // Tags come before their words and start with "<w": only the first "the" (DT) and "house" (NN)
    // pair up, since the later "house" is tagged VB.
    session.CommonConfig.WordTagBefore = true;
    session.CommonConfig.WordTagStarts = {"<w"};
    EXPECT_EQ(Hits({"the& house&NN", SearchSyntax::Tag,
                    "<w DT>the <w NN>house <w NN>the <w VB>house", "", WordTagMode::StartStrings}),
              "[<w DT>the <w NN>house]");
}

TEST_F(FindNext, MetaTagRemovedAfterParsingStopsTheSearch) {
    session.CommonConfig.WordTag = WordTagMode::Delimited;
    // The matcher is built while meta tag N exists, so parsing succeeds; clearing the tags
    // afterwards makes the search itself raise.
    std::unique_ptr<Matcher> matcher = NewMatcher(session, 0, SearchSyntax::Tag, false, {}, "&N");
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
        observer.CancelAfterTicks = ticks;
        // "*z" goes word by word and "z" skips to its candidates, hence different tick budgets;
        // both must end without a hit although "z" is in the text.
        EXPECT_EQ(Hits({pattern, SearchSyntax::Text, "a b c d e f g z", ""}), "") << pattern;
    }
}

TEST_F(FindNext, RegularExpressionThatDoesNotCompileRaisesAtCreation) {
    // As in Hits, the equivalence is prepared first; the unclosed bracket makes NewMatcher itself
    // throw RegExpError.
    PrepareEquivalence(session, 0);
    EXPECT_THROW(NewMatcher(session, 0, SearchSyntax::Regex, false, {}, "a[b"), RegExpError);
}

} // namespace
} // namespace tavrinel
