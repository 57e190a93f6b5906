/*
 * Finds words of one language that occur relatively more often in the segments aligned with a
 * result's lines than in that language's whole corpus, and marks the chosen ones in those lines.
 * CountResultSegments counts the segment words, and FindCandidates scores them against the corpus
 * list, optionally pooling similar words. ResultHotWords keeps per-language state, feeds the
 * chooser and, after Choose, ApplyChosen maps each chosen position back through LineFinder to the
 * lines holding it. Translation passes repeat the count and set aside the lines each best word
 * explains.
 */
#include "results/hot_words.h"

#include "platform/ui.h"
#include "results/concordance.h"
#include "results/segment_query.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavrinel {
namespace {

/// The lines of one language by file and aligned range, to find those whose aligned text
/// holds a word without scanning every line for every occurrence.
class LineFinder {
public:
    // Items with no file or no aligned segment are left out; files without segments keep empty
    // vectors.
    explicit LineFinder(const ConcordItems& items) {
        for (int i = 0; i < items.Count(); ++i) {
            const ConcordItem& item = items.Item(i);
            if (item.FileIndex < 0 || !item.HasSegment())
                continue;
            if (static_cast<std::size_t>(item.FileIndex) >= files_.size())
                files_.resize(static_cast<std::size_t>(item.FileIndex) + 1);
            files_[static_cast<std::size_t>(item.FileIndex)].push_back(
                {item.SegStart, item.SegEnd, 0, i});
        }
        // Carrying the running maximum of End into Reach lets ForEachLine stop early: ranges
        // [0,10), [5,8), [12,20) get Reach 10, 10, 20.
        for (std::vector<Range>& ranges : files_) {
            std::ranges::sort(ranges, {}, &Range::Start);
            std::int32_t reach = -1;
            for (Range& range : ranges)
                range.Reach = reach = std::max(reach, range.End);
        }
    }

    /// Calls `found` with the index of every line of `file` whose aligned range holds
    /// [start, end).
    template <class Found>
    void ForEachLine(int file, std::int32_t start, std::int32_t end, Found found) const {
        if (file < 0 || static_cast<std::size_t>(file) >= files_.size())
            return;
        const std::vector<Range>& ranges = files_[static_cast<std::size_t>(file)];
        // A range holds the word when it starts at or before the word's start and ends at or after
        // the word's end. With ranges [0,10), [5,8), [12,20) and word [6,9), the walk starts at
        // [5,8), passes it over because its End is 8, and reports [0,10).
        auto after = std::ranges::upper_bound(ranges, start, {}, &Range::Start);
        // Walking back from the last range that starts at or before the word: no earlier one
        // reaches the word's end once the furthest end up to it falls short.
        for (auto at = after; at != ranges.begin();) {
            --at;
            if (at->Reach < end)
                break;
            // Reach may come from an earlier range, so this range's own End still has to be
            // checked.
            if (at->End >= end)
                found(at->Item);
        }
    }

private:
    struct Range {
        std::int32_t Start;
        std::int32_t End;
        /// The furthest end of this range and of every range sorted before it.
        std::int32_t Reach;
        int Item;
    };
    std::vector<std::vector<Range>> files_;
};

/// The item already shows [start, end) as its key word or a secondary hit.
bool HoldsHit(const ConcordItem& item, std::int32_t start, std::int32_t end) {
    if (item.HasKeyWord() && item.HitStart == start && item.HitEnd == end)
        return true;
    return std::ranges::any_of(item.SubItems, [&](const SubItem& sub) {
        return sub.HitStart == start && sub.HitEnd == end;
    });
}

/// Marks a hot-word occurrence in an item: the earlier of it and the item's key word becomes
/// the key word, the other a secondary hit.
void AttachHotWord(ConcordItem& item, std::int32_t start, std::int32_t end,
                   const ConcordConfig& language) {
    // An occurrence already shown adds nothing, so applying the same hot words twice does not
    // duplicate hits.
    if (HoldsHit(item, start, end))
        return;
    if (!item.HasKeyWord()) {
        item.MoveHitTo(start, end, language);
        item.HitKind = HitKind::HotWord;
        return;
    }
    // The third field is true for the new occurrence and, for a displaced key word, only when that
    // key word was a hot word; on equal starts the existing key word stays.
    SubItem secondary{start, end, true};
    if (start < item.HitStart) {
        secondary = {item.HitStart, item.HitEnd, item.HitKind == HitKind::HotWord};
        item.MoveHitTo(start, end, language);
        item.HitKind = HitKind::HotWord;
    }
    item.SubItems.push_back(secondary);
}

std::string Formatted(const char* format, const std::string& text) {
    // The buffer is sized as the format plus the text, which is enough because the two-character
    // %s is replaced by the text.
    std::vector<char> buffer(std::string_view(format).size() + text.size() + 1);
    std::snprintf(buffer.data(), buffer.size(), format, text.c_str());
    return buffer.data();
}

/// Related candidates pool their own scores; those still below the threshold go.
void PoolParadigms(std::vector<FreqItem>& candidates, const HotWordOptions& options,
                   const CaseMap& lower) {
    // Each related pair adds the partner's Score2, the unpooled score, so a total is its own score
    // plus the original scores of all related candidates.
    const std::size_t n = candidates.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (WordSimilarity(candidates[i].Word, candidates[j].Word, lower) <
                options.ParadigmThreshold)
                continue;
            candidates[i].Flagged = candidates[j].Flagged = true;
            candidates[i].Score += candidates[j].Score2;
            candidates[j].Score += candidates[i].Score2;
        }
    // Candidates entered at the lower ParadigmRankThreshold; with the defaults, related words
    // scoring 0.0005 and 0.0006 each pool to 0.0011 and both pass RankFunctionThreshold.
    std::erase_if(candidates, [&](const FreqItem& candidate) {
        return candidate.Score < options.RankFunctionThreshold;
    });
}

} // namespace

HotWordOptions HotWordOptionsOf(const ConcordConfig& language) {
    return {language.RankFunctionThreshold, language.ParadigmOption, language.ParadigmThreshold,
            language.ParadigmRankThreshold};
}

HotWordSettings HotWordSettingsOf(const Session& session) {
    HotWordSettings settings;
    // A stored pass count of 0 becomes 1, and one of 50 becomes 30.
    settings.MinHitsForHotWords = std::max(1, session.MinHitsForHotWords);
    settings.MaxHotWordsCandidates = std::max(1, session.MaxHotWordsCandidates);
    settings.TranslationPasses = std::clamp(session.TranslationPasses, 1, kMaxTranslationPasses);
    for (int language = 0; language < session.LanguagesCount; ++language)
        settings.Languages[static_cast<std::size_t>(language)] =
            HotWordOptionsOf(session.Language(language));
    return settings;
}

long double LogLikelihood(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    // e1 and e2 are the counts expected in the segments and the corpus if a + c were split in
    // proportion to b and d. For a=10, b=100, c=20, d=1000, e1 is about 2.73, e2 about 27.27 and
    // the score about 13.58.
    const auto total = static_cast<long double>(b + d);
    const long double e1 = static_cast<long double>((a + c) * b) / total;
    const long double e2 = static_cast<long double>((a + c) * d) / total;
    const auto term = [](std::int64_t count, long double expected) {
        // A zero count contributes nothing instead of taking the log of zero.
        return count == 0 ? 0.0L : static_cast<long double>(count) * std::log(count / expected);
    };
    return 2 * (term(a, e1) + term(c, e2));
}

long double WordSimilarity(std::string_view a, std::string_view b, const CaseMap& lower) {
    // Step 0 yields 0 for both words, so it always counts as a match and keeps an empty word from
    // being indexed.
    const auto key = [&](std::string_view word, std::size_t step) -> unsigned char {
        if (step == 0)
            return 0;
        // The first character is never read; the step equal to the length reads the last one.
        const std::size_t at = step == word.size() ? word.size() - 1 : step;
        return lower[static_cast<unsigned char>(word[at])];
    };
    int same = 0;
    for (std::size_t step = 0; step <= a.size() && step <= b.size(); ++step)
        same += key(a, step) == key(b, step) ? 1 : 0;
    // Identical words of length n match at all n + 1 steps and score (n + 1) / (n + 2), which is
    // 10/12 for four letters.
    return 2.0L * same / static_cast<long double>(a.size() + b.size() + 4);
}

std::vector<FreqItem> FindCandidates(const Session& session, int language, const FreqList& corpus,
                                     const FreqList& segments, const HotWordOptions& options) {
    const std::int64_t b = segments.Count();
    const std::int64_t d = corpus.Count();
    // With the paradigm option, words enter at the lower threshold, and PoolParadigms applies
    // RankFunctionThreshold after pooling.
    const long double threshold =
        options.ParadigmOption ? options.ParadigmRankThreshold : options.RankFunctionThreshold;
    std::vector<FreqItem> candidates;
    for (std::int32_t i = 0; i < segments.Count(); ++i) {
        const FreqItem& s = segments.Items(i);
        const FreqItem* inCorpus = corpus.FindWord(s.Word);
        if (!inCorpus || !PassesFilter(session, language, *inCorpus))
            continue;
        const std::int64_t a = s.Count;
        const std::int64_t c = inCorpus->Count;
        // Keeps only words relatively more frequent in the segments by comparing a/b with c/d
        // through cross-multiplying: a=10, b=100, c=20, d=1000 gives 10000 > 2000.
        if (a * d <= c * b)
            continue;
        const long double score = LogLikelihood(a, b, c, d);
        // The negation rejects a NaN score as well.
        if (!(score >= threshold))
            continue;
        FreqItem& candidate = candidates.emplace_back(s);
        candidate.Score = candidate.Score2 = score;
    }
    if (options.ParadigmOption && !candidates.empty())
        PoolParadigms(candidates, options, session.Language(language).LowerCaseMap);
    // Breaking ties by word gives a fixed order, so truncating the list picks the same words each
    // time.
    std::ranges::stable_sort(candidates, [](const FreqItem& x, const FreqItem& y) {
        return x.Score != y.Score ? x.Score > y.Score : x.Word < y.Word;
    });
    return candidates;
}

std::unique_ptr<FreqList> CountResultSegments(Concordance& result, int language, Progress* progress,
                                              const std::vector<bool>* explained) {
    const ConcordItems& items = result.Items(language);
    ResultSegments source(items.session(), items, true, explained);
    return CountSegmentWords(items.session(), language,
                             [&source](int file) {
                                 // Each step pairs a file's next segment with the current item,
                                 // which is reported as 0 when its index is negative.
                                 const std::int32_t segment = source.NextSegment(file);
                                 return SegmentStep{segment, std::max(0, source.CurrentItem())};
                             },
                             {.SortByWord = false,
                              .WithPositions = true,
                              .ProgressWindow = progress,
                              .ProgressMaximum = items.Count()});
}

// ---- ResultHotWords -----------------------------------------------------------------------

ResultHotWords::ResultHotWords(Concordance& result)
    : Settings(HotWordSettingsOf(result.Items(result.MainLanguage()).session())), result_(result) {}

Session& ResultHotWords::session() const {
    return result_.Items(result_.MainLanguage()).session();
}

std::size_t ResultHotWords::MaxListed(int language) const {
    const auto most = static_cast<std::size_t>(Settings.MaxHotWordsCandidates);
    // With the paradigm option, a limit of 10 becomes 20.
    return Options(language).ParadigmOption ? 2 * most : most;
}

bool ResultHotWords::IsHotWord(int language, const std::string& word) const {
    const FreqList* hotWords = Of(language).HotWordList.get();
    return hotWords && hotWords->FindWord(word);
}

bool ResultHotWords::EnsureCorpusList(int language, const CorpusBuilder& buildCorpus) {
    return EnsureCorpusFreqList(session(), language, true, buildCorpus);
}

CandidateList ResultHotWords::HotWordCandidates(int language) {
    CandidateList list;
    const FreqList* corpus = session().Language(language).FreqList.get();
    // Too few result lines is checked before a missing corpus list, and both are checked before
    // any counting.
    if (result_.Count() < Settings.MinHitsForHotWords) {
        list.Message = kNotEnoughMatches;
        return list;
    }
    if (!corpus) {
        list.Message = kNoAutomaticTranslation;
        return list;
    }
    LanguageHotWords& state = Of(language);
    // The segment count is made once and kept until Drop; a null result means the user cancelled.
    if (!state.SegmentFreqList) {
        state.SegmentFreqList = CountResultSegments(result_, language, nullptr);
        if (!state.SegmentFreqList) {
            list.Cancelled = true;
            return list;
        }
    }
    list.Items =
        FindCandidates(session(), language, *corpus, *state.SegmentFreqList, Options(language));
    if (list.Items.empty())
        list.Message = kNoAutomaticTranslation;
    if (list.Items.size() > MaxListed(language))
        list.Items.resize(MaxListed(language));
    for (FreqItem& candidate : list.Items)
        candidate.Checked = IsHotWord(language, candidate.Word);
    return list;
}

CandidateList ResultHotWords::TranslationCandidates(int language) {
    LanguageHotWords& state = Of(language);
    // Even an empty result is kept, so the passes run again only after Drop or
    // DropOtherTranslations.
    if (!state.TranslationList)
        state.TranslationList =
            std::make_unique<std::vector<FreqItem>>(RunTranslationPasses(language));
    CandidateList list;
    // Truncation and checking act on the copy and leave the stored passes whole.
    list.Items = *state.TranslationList;
    if (list.Items.size() > MaxListed(language))
        list.Items.resize(MaxListed(language));
    for (FreqItem& candidate : list.Items)
        candidate.Checked = IsHotWord(language, candidate.Word);
    return list;
}

std::vector<FreqItem> ResultHotWords::RunTranslationPasses(int language) {
    std::vector<FreqItem> translations;
    if (!EnsureCorpusList(language, {}))
        return translations;
    const FreqList& corpus = *session().Language(language).FreqList;
    const ConcordItems& items = result_.Items(language);
    // The finder and the per-line explained flags are built once and shared by every pass.
    const LineFinder lines(items);
    std::vector<bool> explained(static_cast<std::size_t>(items.Count()), false);
    std::unique_ptr<Progress> progress =
        session().ui().CreateProgress(ProgressMode::Cancel, "", "", items.Count(), 0, "");
    progress->Show();
    for (int pass = 1; pass <= Settings.TranslationPasses; ++pass) {
        char caption[32];
        std::snprintf(caption, sizeof caption, kTranslationPass, pass);
        progress->SetSpecialText(caption, true);
        const std::unique_ptr<FreqList> counted =
            CountResultSegments(result_, language, progress.get(), &explained);
        // A cancelled count or an empty candidate list ends the passes and keeps the translations
        // of earlier passes.
        if (!counted)
            break;
        std::vector<FreqItem> candidates =
            FindCandidates(session(), language, corpus, *counted, Options(language));
        if (candidates.empty())
            break;
        // Every line whose aligned range holds a position of the best word is flagged, so the next
        // count skips that line.
        FreqItem& best = translations.emplace_back(std::move(candidates.front()));
        for (const FreqItemPos& at : best.Positions)
            lines.ForEachLine(at.FileIndex, at.WordStart, at.WordEnd,
                              [&](int line) { explained[static_cast<std::size_t>(line)] = true; });
    }
    return translations;
}

bool ResultHotWords::Choose(int language, const std::vector<FreqItem>& chosen) {
    LanguageHotWords& state = Of(language);
    const std::int32_t before = state.HotWordList ? state.HotWordList->Count() : 0;
    // The choice is unchanged when it has as many words as the current list and each is already a
    // hot word; an empty choice with no list is unchanged.
    const bool same =
        static_cast<std::int32_t>(chosen.size()) == before &&
        std::ranges::all_of(chosen, [&](const FreqItem& c) { return IsHotWord(language, c.Word); });
    if (same)
        return false;
    state.HotWordList = NewFreqList(session(), language);
    for (const FreqItem& word : chosen) {
        auto copy = std::make_unique<FreqItem>(word);
        copy->Checked = true;
        state.HotWordList->AddItem(std::move(copy));
    }
    return true;
}

bool ResultHotWords::ApplyChosen(int language) {
    LanguageHotWords& state = Of(language);
    ConcordItems& items = result_.Items(language);
    bool active = state.HotWordList && state.HotWordList->Count() > 0;
    // The state counts as changed when hot words switch on or off, or whenever the items have no
    // query hits; a cancelled application makes active false before it is stored.
    const bool changed = !(active == state.HotWordsActive && items.HasQueryHits);
    if (active)
        active = ApplyHotWords(language);
    if (changed) {
        state.HotWordsActive = active;
        items.SetCollocates(true);
    }
    return changed;
}

bool ResultHotWords::ApplyHotWords(int language) {
    const FreqList* hotWords = Of(language).HotWordList.get();
    if (!hotWords)
        return false;
    ConcordItems& items = result_.Items(language);
    const ConcordConfig& config = session().Language(language);
    Ui& ui = session().ui();
    WaitCursor wait(ui);
    // The progress maximum is the total number of hot-word positions, capped so it fits an int.
    std::int64_t positions = 0;
    for (std::int32_t w = 0; w < hotWords->Count(); ++w)
        positions += static_cast<std::int64_t>(hotWords->Items(w).Positions.size());
    std::unique_ptr<Progress> progress = ui.CreateProgress(
        ProgressMode::Cancel, Formatted(kApplyingHotWords, config.LanguageName), "",
        static_cast<int>(std::min<std::int64_t>(positions, INT32_MAX)), 0, "");
    progress->Show();
    const LineFinder lines(items);
    int done = 0;
    for (std::int32_t w = 0; w < hotWords->Count(); ++w)
        for (const FreqItemPos& at : hotWords->Items(w).Positions) {
            lines.ForEachLine(at.FileIndex, at.WordStart, at.WordEnd, [&](int line) {
                items.HasHighlights = true;
                AttachHotWord(items.Item(line), at.WordStart, at.WordEnd, config);
            });
            progress->SetProgress(++done);
            // Events are processed after each position so that a cancel is seen; a cancel removes
            // the hits already attached and the list itself.
            ui.ProcessPendingEvents();
            if (progress->State() != ProgressState::Running) {
                ClearHotWords(language, true);
                return false;
            }
        }
    // Collocates are switched on only where the result wants them for this language.
    items.CollocColor = config.Fonts[Index(FontSlot::Collocates)].Color;
    if (result_.CollocatesWanted[static_cast<std::size_t>(language)])
        items.SetCollocates(true);
    return true;
}

void ResultHotWords::ClearHotWords(int language, bool force) {
    ConcordItems& items = result_.Items(language);
    // Collocates and hot-word hits always go; the list stays only when force is off and hot words
    // are inactive.
    items.DropCollocates();
    RemoveHits(items, HitKind::HotWord);
    LanguageHotWords& state = Of(language);
    if (force || state.HotWordsActive) {
        state.HotWordList.reset();
        state.HotWordsActive = false;
    }
}

void ResultHotWords::Drop(int language) {
    ClearHotWords(language, true);
    LanguageHotWords& state = Of(language);
    // The next request then counts the segments and runs the passes again.
    state.SegmentFreqList.reset();
    state.TranslationList.reset();
}

void ResultHotWords::DropOtherTranslations(int language) {
    // The loop covers every language slot up to kMaxLanguages, not only the session's languages.
    for (int other = 0; other < kMaxLanguages; ++other)
        if (other != language)
            Of(other).TranslationList.reset();
}

} // namespace tavrinel
