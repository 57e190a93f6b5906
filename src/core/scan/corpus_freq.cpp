/*
 * Builds word-frequency lists and filters their items by frequency bounds and stop list.
 * CountSegmentWords walks the language's files in order and, for each file, asks nextSegment for
 * segments until one is -1. It skips a segment that repeats the one before, sets the reader's
 * window to the segment's span and counts the words there. Progress is shown in the caller's
 * window or in one of its own. CountProgress limits how often progress is shown, and MarksClearer
 * clears each file's segment marks when that file's loop is left, also by an early return or an
 * exception. EnsureCorpusFreqList builds the corpus list through a callback when none exists and
 * sorts it as asked.
 */
#include "scan/corpus_freq.h"

#include "corpus/buf_stream.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "session/session.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tavrinel {
namespace {

constexpr const char* kCountTitle = "Counting words in result - ";
/// Progress is looked at every so many words, and shown at most every 200 ms.
constexpr std::int64_t kProgressEvery = 4096;
constexpr std::chrono::milliseconds kProgressInterval{200};

/// The progress of a count: the bar, a words-per-second label, waiting events and the cancel.
class CountProgress {
public:
    CountProgress(Ui& ui, Progress& window, std::int64_t totalBytes, bool byBytes)
        : ui_(ui), window_(window), totalBytes_(totalBytes), byBytes_(byBytes) {}

    /// Called for every word; true when the user cancelled.
    bool WordCounted(std::int64_t bytesPassed) {
        // Because of the short-circuit, Update runs only on every 4096th word (4096, 8192, ...).
        return ++words_ % kProgressEvery == 0 && Update(bytesPassed);
    }
    // Any state other than Running counts as a cancel.
    bool Cancelled() const { return window_.State() != ProgressState::Running; }

private:
    bool Update(std::int64_t bytesPassed) {
        auto now = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed = now - last_;
        // Within 200 ms of the last update nothing is shown and no cancel is reported;
        // CountSegmentWords checks Cancelled again after each segment.
        if (elapsed <= kProgressInterval)
            return false;
        // The percentage is bytes passed over total bytes: 250000 of 1000000 gives 25.
        if (byBytes_ && totalBytes_ > 0)
            window_.SetProgress(
                static_cast<int>(std::lround(100.0 * double(bytesPassed) / double(totalBytes_))));
        char label[48];
        // The rate is the words since the last update divided by the seconds elapsed: 4096 words
        // in 0.5 s gives 8192 words/sec.
        std::snprintf(label, sizeof label, "%ld words/sec",
                      std::lround(double(words_ - wordsAtLast_) / elapsed.count()));
        window_.SetText(label);
        // Pending events are processed here, which is where a press of the cancel button can reach
        // the window's state.
        ui_.ProcessPendingEvents();
        last_ = now;
        wordsAtLast_ = words_;
        return Cancelled();
    }

    Ui& ui_;
    Progress& window_;
    std::int64_t totalBytes_;
    bool byBytes_;
    std::int64_t words_ = 0;
    std::int64_t wordsAtLast_ = 0;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

/// Clears the marks of a file's segments when the file is done with, also on a cancel or an
/// error, so that the next query hands every segment out again.
class MarksClearer {
public:
    explicit MarksClearer(AlignIndex* segments) : segments_(segments) {}
    ~MarksClearer() {
        // segments_ is null for a file without a segment index, and then there are no marks to
        // clear.
        if (segments_)
            segments_->ClearMarks();
    }
    MarksClearer(const MarksClearer&) = delete;
    MarksClearer& operator=(const MarksClearer&) = delete;

private:
    AlignIndex* segments_;
};

/// The reader's classes for the language; with "SkipTags" off, tag characters are text.
void ConfigureReader(BufStream& reader, const Session& session, int language) {
    const std::string& nonWordChars = session.Language(language).NonWordChars;
    if (session.FreqSettings[language].SkipTags) {
        reader.Configure(session.CommonConfig, nonWordChars);
        return;
    }
    // The change is made on a copy, so the session's settings stay as they are. With TagStart '\0'
    // and the word tag mode None, tag characters are read as text.
    CommonConcordConfig plain = session.CommonConfig;
    plain.TagStart = '\0';
    plain.WordTag = WordTagMode::None;
    reader.Configure(plain, nonWordChars);
}

/// Span of a segment; "Index is out of bounds." when the file is not aligned or there is no
/// such segment.
AlignRec SegmentSpan(const AlignIndex* segments, std::int32_t segment) {
    if (!segments)
        throw Error(kIndexOutOfBounds);
    return segments->GetItem(segment);
}

/// Counts the words of the reader's window; false when the user cancelled.
bool CountWindow(BufStream& reader, FreqList& list, FreqItemPos where, bool withPositions,
                 CountProgress& progress, std::int64_t bytesBefore) {
    // NextWord returns an empty word at the end of the window, which ends the loop. A pointer is
    // used because each word is returned by reference.
    for (const std::string* word = &reader.NextWord(); !word->empty(); word = &reader.NextWord()) {
        if (withPositions) {
            where.WordStart = reader.WordStart();
            where.WordEnd = reader.WordEnd();
            list.AddWordAt(*word, where);
        } else {
            list.AddWord(*word);
        }
        // bytesBefore plus the position in the current file gives the bytes passed over all files.
        if (progress.WordCounted(bytesBefore + reader.Position()))
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<FreqList> NewFreqList(const Session& session, int language) {
    // A case map is passed only when IgnoreCase is set for the language.
    const CaseMap* fold = session.FreqSettings[language].IgnoreCase
                              ? &session.Language(language).LowerCaseMap
                              : nullptr;
    return std::make_unique<FreqList>(language, fold);
}

WordFilter::WordFilter(const Session& session, int language)
    : settings_(session.FreqSettings[language]),
      stopWords_(session.Language(language).StopList, settings_.IgnoreCase,
                 session.Language(language).LowerCaseMap) {}

bool WordFilter::Passes(const FreqItem& item) const {
    // A MaximumFrequency of 0 means no upper bound. With minimum 2 and maximum 0, a count of 1
    // fails and a count of 500 passes unless the word is on the stop list.
    return item.Count >= settings_.MinimumFrequency &&
           (settings_.MaximumFrequency == 0 || settings_.MaximumFrequency >= item.Count) &&
           !stopWords_.Contains(item.Word);
}

bool PassesFilter(const Session& session, int language, const FreqItem& item) {
    // A new filter is built on each call.
    return WordFilter(session, language).Passes(item);
}

bool EnsureCorpusFreqList(Session& session, int language, bool byWord,
                          const CorpusBuilder& buildCorpus) {
    // The builder runs only when the language has no list. When there is still none afterwards,
    // the result is false.
    if (!session.Language(language).FreqList && buildCorpus)
        buildCorpus(session);
    FreqList* list = session.Language(language).FreqList.get();
    if (!list)
        return false;
    // The list is sorted again only when it is unsorted or sorted the other way.
    if (!list->IsSorted() || list->SortedByWord() != byWord) {
        if (byWord)
            list->SortByWord();
        else
            list->SortByFrequency();
    }
    return true;
}

std::unique_ptr<FreqList> CountSegmentWords(Session& session, int language,
                                            const NextSegmentFn& nextSegment,
                                            const SegmentCountOptions& options) {
    Ui& ui = session.ui();
    ConcordConfig& config = session.Language(language);
    auto list = NewFreqList(session, language);
    WaitCursor wait(ui);

    // A ProgressMaximum below 1 shows progress as a percentage of bytes; otherwise each step's
    // Position is shown against that maximum.
    bool byBytes = options.ProgressMaximum < 1;
    int maximum = byBytes ? 100 : options.ProgressMaximum;
    const std::string title =
        options.Title.empty() ? kCountTitle + config.LanguageName : options.Title;
    std::unique_ptr<Progress> own;
    Progress* window = options.ProgressWindow;
    if (!window) {
        own = ui.CreateProgress(ProgressMode::Cancel, title, "", maximum, 0, "");
        own->Show();
        window = own.get();
    }
    // The title and range are set on the caller's window as well as on a new one.
    window->SetTitle(title);
    window->SetRange(0, maximum);
    CountProgress progress(ui, *window, config.TotalBytes(), byBytes);

    std::int64_t bytesBefore = 0;
    for (int f = 0; f < config.FileCount(); ++f) {
        AlignIndex* segments = session.SegmentIndex(language, f);
        MarksClearer clearMarks(segments);
        BufStream reader(*config.Files[f].Stream, language);
        ConfigureReader(reader, session, language);
        window->SetText("Scanning " +
                        std::filesystem::path(config.Files[f].Entry.Name).filename().string() +
                        "...");
        std::int32_t previous = -1;
        for (SegmentStep step = nextSegment(f); step.Segment != -1; step = nextSegment(f)) {
            if (!byBytes)
                window->SetProgress(step.Position);
            // A segment named twice in a row is counted once, though the position above still
            // moves. Repeats that are not adjacent are counted again.
            if (step.Segment == previous)
                continue;
            previous = step.Segment;
            // A file without a segment index throws here, and clearMarks still clears marks as the
            // stack unwinds.
            AlignRec span = SegmentSpan(segments, step.Segment);
            reader.SetWindow(span.StartPos, span.EndPos);
            FreqItemPos where{f, span.StartPos, span.EndPos, span.Length, 0, 0};
            // On a cancel the partial list is discarded and nullptr is returned.
            if (!CountWindow(reader, *list, where, options.WithPositions, progress, bytesBefore) ||
                progress.Cancelled())
                return nullptr;
        }
        // The size of each finished file is added, so the byte percentage spans all the files.
        bytesBefore += config.Files[f].Stream->Size();
    }
    // The list is sorted only once all the files are counted.
    if (options.SortByWord)
        list->SortByWord();
    else
        list->SortByFrequency();
    return list;
}

} // namespace tavrinel
