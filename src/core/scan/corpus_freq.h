#pragma once
/// \file
/// Frequency lists of a language as the session sees them: a new list with the language's case
/// rule, the word filter of word lists, the corpus list that word lists need, and the count of
/// the words in the aligned segments of a result.

#include "freq/freq_list.h"
#include "freq/stop_list.h"
#include "settings/freq_settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavrinel {

class Progress;
class Session;

/// An empty list for a language that ignores case when the language's frequency settings say
/// so, through the language's `LowerCaseMap`.
std::unique_ptr<FreqList> NewFreqList(const Session& session, int language);

/// The filter of a language's word lists and collocation tables, made once for many items: the
/// count lies within the minimum and maximum frequency (a maximum of 0 sets no bound) and the
/// word is not a stop word of the language.
class WordFilter {
public:
    WordFilter(const Session& session, int language);
    bool Passes(const FreqItem& item) const;

private:
    FreqSettings settings_;
    StopWordSet stopWords_;
};

/// The item passes the language's `WordFilter`.
bool PassesFilter(const Session& session, int language, const FreqItem& item);

/// Scans every language and aligns the corpus, building what is missing (the corpus frequency
/// lists among it); it may build nothing.
using CorpusBuilder = std::function<void(Session&)>;

/// Makes sure the language has its corpus frequency list, building the corpus with
/// `buildCorpus` when it has none, and puts the list in word or frequency order. False when
/// there is still no list.
bool EnsureCorpusFreqList(Session& session, int language, bool byWord,
                          const CorpusBuilder& buildCorpus);

/// One answer of a next-segment function: a segment of the file (-1 when the file has no more)
/// and how far the caller has got, for the progress bar.
struct SegmentStep {
    std::int32_t Segment = -1;
    std::int32_t Position = 0;
};
/// Hands out the segments of a file (its index is the argument) one by one.
using NextSegmentFn = std::function<SegmentStep(int file)>;

/// What `CountSegmentWords` counts and how it reports.
struct SegmentCountOptions {
    bool SortByWord = false;
    /// Record every occurrence in the items' positions.
    bool WithPositions = false;
    /// The caller's progress window; none opens one for the count.
    Progress* ProgressWindow = nullptr;
    /// Below 1: the bar shows the share of the language's bytes passed; otherwise the bar runs
    /// to this value and shows the positions the next-segment function reports.
    std::int32_t ProgressMaximum = 0;
    /// The progress window's title; empty: "Counting words in result - " and the language's
    /// name.
    std::string Title{};
};

/// Counts the words of the segments that `nextSegment` hands out, file by file, into a new
/// list sorted as asked. Null when the user cancelled. The segments' marks are cleared after
/// each file, so that a marking next-segment function hands each segment out once per count.
std::unique_ptr<FreqList> CountSegmentWords(Session& session, int language,
                                            const NextSegmentFn& nextSegment,
                                            const SegmentCountOptions& options);

} // namespace tavrinel
