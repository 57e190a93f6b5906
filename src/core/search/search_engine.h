#pragma once
/// \file
/// The search driver: runs one search request over the files of one language, segment by
/// segment, asks each pattern's matcher for its hits and pushes each kept hit to a sink.

#include "search/hit_sink.h"
#include "search/indexed_search.h"
#include "search/matcher.h"
#include "search/restrictions.h"
#include "search/search_observer.h"
#include "session/stored_indexes.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {

class AlignIndex;
class Session;

/// The hit limit of a run that keeps every hit.
inline constexpr std::int32_t kNoHitLimit = 2147483647;

/// How one run goes.
struct RunOptions {
    /// The run ends once this many hits have been kept; none is kept below 1.
    std::int32_t MaxHits = kNoHitLimit;
    /// Shows the search progress window and the busy cursor.
    bool ShowProgress = false;
    /// Names the segments to visit; null visits every segment of every file.
    SegmentSource* Segments = nullptr;
    /// Above 0: `segments` name the segments of an earlier result of this many hits (the
    /// progress counts segments).
    std::int32_t ResultCount = 0;
    /// The request's own sentence-mode bit decides instead of the common setting: each request
    /// of a parallel search carries its own.
    bool RequestSentenceMode = false;
    /// Every match counts, whatever the request's `FrequencyOfHits`: a search inside the aligned
    /// text of hits counts matches, it does not sample them.
    bool EveryMatch = false;
    /// The hits carry the four words on each side; a sink that only prints rendered lines goes
    /// faster without them.
    bool ContextWords = true;
};

/// Which part of a request `Search::Prepare` failed on.
enum class ErrorPlace : int {
    None = 0,
    LeftContext = 1,
    RightContext = 2,
    Heading = 3,
    Pattern = 4
};

/// Where `Search::Prepare` failed; `Place` is `ErrorPlace::None` on success.
struct PrepareError {
    ErrorPlace Place = ErrorPlace::None;
    /// The regular-expression compiler's message.
    std::string Message;
};

/// One search: prepared once, run once. Each segment is narrowed by the heading and context
/// restrictions of the request before its patterns are sought. A run reports its progress to
/// an observer: the search progress window, or nothing in a quiet run.
class Search final {
public:
    explicit Search(Session& session);
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    /// Copies the request and builds the matchers of the heading pattern, the contexts and each
    /// pattern, in that order. A regular expression that does not compile is reported with its
    /// place and message and stops the building; other errors are raised.
    PrepareError Prepare(const SearchRec& request);

    /// Which waiting lists a run needs: those of every language, or only the searched
    /// language's (with its sentences when the sentence mode or a sentence context asks for
    /// them) when nothing but this run's hits and their aligned text is read afterwards.
    enum class Lists : std::uint8_t { Every, Own };

    /// Reads the waiting indexes (see `StoredIndexes`) that `lists` names of every file the
    /// prepared search reads. When one proves damaged, all are read and what was dropped is
    /// built anew, as an open that found the damage would have done. Call it before the run,
    /// while no other search runs; a run reads what is left waiting itself, without building
    /// anything anew.
    void ReadWaitingIndexes(Lists lists = Lists::Every);

    /// Searches the files of the request's language and hands each hit to `sink`.
    void Run(const RunOptions& options, HitSink& sink);

    /// Stops the running search at its next check; a segment source may call it.
    void Cancel();

    const SearchRec& Request() const { return request_; }

private:
    /// The two readers of the file being searched: one to search with, one to build hits with
    /// so that making a hit never disturbs the search.
    struct FileReaders {
        FileReaders(const Session& session, int language, int fileIndex);
        int File;
        BufStream Search;
        BufStream Hits;
    };

    void SearchFile(int file, SegmentSource* source, HitSink& sink);
    /// The candidates of file `file` when its word index answers the request (see
    /// `IndexedPatterns`): those `ReadWaitingIndexes` found, else read now.
    std::optional<FileCandidates> IndexedCandidates(int file);
    /// Searches every segment of the file through its word index's `candidates`.
    void SearchFileByIndex(FileReaders& readers, const AlignIndex& segments,
                           FileCandidates& candidates, HitSink& sink);
    void SearchSegment(FileReaders& readers, const AlignIndex& segments, std::int32_t segment,
                       HitSink& sink);
    /// Seeks every pattern in [start, end) of the searching reader.
    void SearchPatterns(FileReaders& readers, std::int32_t start, std::int32_t end, HitSink& sink);
    /// A matcher of `pattern` with the request's settings; raises `RegExpError`.
    std::unique_ptr<Matcher> NewPatternMatcher(const std::string& pattern) const;
    /// Builds the heading and context restrictions the request asks for; `place` follows the
    /// matcher being built.
    void PrepareRestrictions(ErrorPlace& place);
    void ProcessHit(const Matcher& matcher, FileReaders& readers, HitSink& sink);
    /// The sentence mode's test: the match lies within one sentence of the file.
    bool WithinOneSentence(int file, std::int32_t start, std::int32_t end) const;

    Session& session_;
    SearchRec request_;
    CharSet skipSet_;
    CharSet delimiters_;
    bool caseSensitive_ = false;
    std::unique_ptr<HeadingRestriction> heading_;
    std::unique_ptr<ContextRestriction> context_;
    std::vector<std::unique_ptr<Matcher>> patternMatchers_;
    /// The patterns as a word index answers them; null when no index can.
    std::unique_ptr<IndexedPatterns> indexed_;
    /// The waiting lists a run reads of each file it searches.
    ListsWanted listsWanted_;
    /// The candidates `ReadWaitingIndexes` read, per file, until the run takes them.
    std::vector<std::optional<FileCandidates>> waitingCandidates_;

    /// The observer of the run in progress; null between runs.
    SearchObserver* observer_ = nullptr;
    std::int32_t maxHits_ = kNoHitLimit;
    bool sentenceMode_ = false;
    bool contextWords_ = true;
    std::int32_t every_ = 1;
    std::int32_t found_ = 0;
    std::int32_t kept_ = 0;
};

} // namespace tavrinel
