#pragma once
/// \file
/// Hot words and translations of a result: the words of another language that occur in the
/// segments aligned with the hits markedly more often than in that language's whole corpus,
/// scored by log-likelihood, chosen by the user and highlighted in the lines as key words and
/// secondary hits; and the translation passes, which take the best candidate, set aside the
/// lines it explains and propose again on the others.

#include "freq/freq_list.h"
#include "scan/corpus_freq.h"
#include "session/session.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class Concordance;
class ConcordConfig;
class Progress;

inline constexpr const char* kNotEnoughMatches = "There are not enough matches. Check \"Options\".";
inline constexpr const char* kNoAutomaticTranslation =
    "No automatic translation available. Check \"Options\".";
/// Progress caption of the application, with the language name.
inline constexpr const char* kApplyingHotWords = "Applying hot words - %s...";
/// Progress caption of a translation pass, with its number.
inline constexpr const char* kTranslationPass = "Translation %d";
/// Most translation passes.
constexpr std::int32_t kMaxTranslationPasses = 30;

/// The hot-word settings of one language.
struct HotWordOptions {
    /// Lowest accepted score.
    long double RankFunctionThreshold = 0.001L;
    /// Pool the scores of candidates that look like forms of one word.
    bool ParadigmOption = false;
    /// Lowest similarity of two related candidates.
    long double ParadigmThreshold = 0.6L;
    /// Lowest score of a candidate before pooling, with the paradigm option.
    long double ParadigmRankThreshold = 0.0001L;
    bool operator==(const HotWordOptions&) const = default;
};

/// The options stored in a language's configuration.
HotWordOptions HotWordOptionsOf(const ConcordConfig& language);

/// Every hot-word setting, as a result window copies them when it opens.
struct HotWordSettings {
    std::int32_t MinHitsForHotWords = 5;
    std::int32_t MaxHotWordsCandidates = 10;
    std::int32_t TranslationPasses = 4;
    std::array<HotWordOptions, kMaxLanguages> Languages{};
};

/// The session's settings, the global ones brought into range (at least 1; passes 1 to 30).
HotWordSettings HotWordSettingsOf(const Session& session);

/// Log-likelihood of a word counted `a` times among `b` distinct words of the segments and `c`
/// times among `d` distinct words of the corpus; the products are taken in 64 bits.
long double LogLikelihood(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);

/// Similarity of two words after lower-casing them through `lower`: the characters from the
/// second to the last but one, and the last one, compared place by place, scaled to 0..1
/// (casa and casas: 8/13).
long double WordSimilarity(std::string_view a, std::string_view b, const CaseMap& lower);

/// The words of `segments` more frequent there, relative to the distinct words of each list,
/// than in `corpus` and passing the language's word filter, with their scores; with the
/// paradigm option, related candidates pool their scores (and are `Flagged`). Highest `Score`
/// first, equal scores by word.
std::vector<FreqItem> FindCandidates(const Session& session, int language, const FreqList& corpus,
                                     const FreqList& segments, const HotWordOptions& options);

/// Counts the words of the segments aligned with the lines of `language` (each segment once,
/// with positions), passing over the lines flagged in `explained` when given. Null when the
/// user cancelled.
std::unique_ptr<FreqList> CountResultSegments(Concordance& result, int language, Progress* progress,
                                              const std::vector<bool>* explained = nullptr);

/// Hot words of one language of a result window.
struct LanguageHotWords {
    /// The words of the aligned segments, counted once and kept.
    std::unique_ptr<FreqList> SegmentFreqList;
    /// The chosen words with their positions.
    std::unique_ptr<FreqList> HotWordList;
    /// The best candidate of each translation pass, in pass order; none before the passes ran.
    std::unique_ptr<std::vector<FreqItem>> TranslationList;
    /// Hot words are applied.
    bool HotWordsActive = false;
};

/// What the chooser lists: the candidates (each `Checked` when it is a hot word already) or
/// the message shown over the empty list.
struct CandidateList {
    std::vector<FreqItem> Items;
    std::string Message;
    /// The user cancelled the count: the chooser closes without change.
    bool Cancelled = false;
};

/// The hot words of every language of a result, with the copies of the settings they use.
class ResultHotWords {
public:
    explicit ResultHotWords(Concordance& result);

    /// The window's copies of the settings.
    HotWordSettings Settings;

    LanguageHotWords& Of(int language) { return languages_[static_cast<std::size_t>(language)]; }
    const LanguageHotWords& Of(int language) const {
        return languages_[static_cast<std::size_t>(language)];
    }

    /// Makes sure the language has its corpus frequency list, in word order; false when there
    /// is none even after `buildCorpus`.
    bool EnsureCorpusList(int language, const CorpusBuilder& buildCorpus);
    /// The hot-word candidates the chooser lists: too few lines or no candidate give their
    /// message; the segment count is made once and kept.
    CandidateList HotWordCandidates(int language);
    /// The translations the chooser lists, running the passes when there are none yet.
    CandidateList TranslationCandidates(int language);
    /// The best candidate of each pass over the lines not yet explained by an earlier one; a
    /// cancel ends the passes with what was found.
    std::vector<FreqItem> RunTranslationPasses(int language);

    /// The chooser's OK: when `chosen` differs from the hot words, they become the hot words
    /// (`Checked`) and the answer is true; otherwise nothing changes.
    bool Choose(int language, const std::vector<FreqItem>& chosen);
    /// After a choice: applies the hot words (earlier hits stay; a position already marked is
    /// passed over) and switches collocate highlighting on. True when the window's state
    /// changed, so that its menus, sort and distribution follow.
    bool ApplyChosen(int language);
    /// Marks every occurrence of the hot words in the lines whose aligned text holds it. A
    /// cancel clears the hot words and answers false.
    bool ApplyHotWords(int language);
    /// "C&lear Hot Words": the hot-word hits go, collocates are switched off; with `force`, or
    /// while hot words are active, the list of hot words is emptied as well.
    void ClearHotWords(int language, bool force);
    /// Lines were deleted or appended, or the language's defaults or frequency list changed:
    /// hot words, segment count and translations go.
    void Drop(int language);
    /// The translation lists of every language but `language` go (the passes changed).
    void DropOtherTranslations(int language);

private:
    Session& session() const;
    /// The window's options of a language.
    const HotWordOptions& Options(int language) const {
        return Settings.Languages[static_cast<std::size_t>(language)];
    }
    /// Most candidates listed: doubled with the paradigm option.
    std::size_t MaxListed(int language) const;
    /// A word is a hot word of the language.
    bool IsHotWord(int language, const std::string& word) const;

    Concordance& result_;
    std::array<LanguageHotWords, kMaxLanguages> languages_;
};

} // namespace tavrinel
