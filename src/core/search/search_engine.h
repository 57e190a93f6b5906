#pragma once
/// \file
/// The search driver: runs one search request over the files of one language, segment by
/// segment, asks each pattern's matcher for its hits and pushes each kept hit to a sink.

#include "search/hit_sink.h"
#include "search/restrictions.h"
#include "search/search_context.h"
#include "settings/search_rec.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

class AlignIndex;
class SearchProgress;
class Session;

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
/// restrictions of the request before its patterns are sought.
class Search final : public RestrictionOwner {
public:
    /// The hit limit of a run that keeps every hit.
    static constexpr std::int32_t kNoHitLimit = 2147483647;

    explicit Search(Session& session);
    ~Search() override;
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    /// Copies the request and builds the matchers of the heading pattern, the contexts and each
    /// pattern, in that order. A regular expression that does not compile is reported with its
    /// place and message and stops the building; other errors are raised.
    PrepareError Prepare(const SearchRec& request);

    /// Searches every file of the request's language. `quiet` shows no progress window and no
    /// busy cursor; the run ends once `maxHits` hits have been kept. A `resultCount` above 0
    /// means the segments come from an earlier result of that many hits (the progress counts
    /// segments). Without `source` every segment of every file is searched.
    void Run(bool quiet, std::int32_t maxHits, std::int32_t resultCount, SegmentSource* source,
             HitSink& sink);

    /// Stops the run at its next check; a segment source may call it.
    void Cancel() { cancelled_ = true; }

    bool Cancelled() const override { return cancelled_; }
    void ProgressTick() override;
    void ProgressUpdate(std::int32_t position) override;
    void ShowCaption(const char* text) override;
    void ShowAction(const char* text) override;
    void HoldMainBar(bool hold) override { holdMainBar_ = hold; }
    void RestartRate() override;

    const SearchRec& Request() const { return request_; }

private:
    /// The two readers of the file being searched: one to search with, one to build hits with
    /// so that making a hit never disturbs the search.
    struct FileReaders;

    void SearchFile(int file, SegmentSource* source, HitSink& sink);
    void SearchSegment(FileReaders& readers, const AlignIndex& segments, std::int32_t segment,
                       HitSink& sink);
    /// Seeks every pattern in [start, end) of the searching reader.
    void SearchPatterns(FileReaders& readers, std::int32_t start, std::int32_t end, HitSink& sink);
    /// A matcher of `pattern` with the request's settings; raises `RegExpError`.
    std::unique_ptr<SearchContext> NewContext(const std::string& pattern);
    /// Builds the heading and context restrictions the request asks for; `place` follows the
    /// matcher being built.
    void PrepareRestrictions(ErrorPlace& place);
    void ProcessHit(SearchContext& context, FileReaders& readers, HitSink& sink);
    /// The sentence mode's test: the match lies within one sentence of the file.
    bool WithinOneSentence(int file, std::int32_t start, std::int32_t end) const;
    void OpenProgress(std::int32_t resultCount);
    void ShowProgress(std::int32_t position);
    /// Shows `position` at once; a held main bar catches up.
    void ForceProgress(std::int32_t position);
    void ShowRate();

    Session& session_;
    SearchRec request_;
    CharSet skipSet_;
    bool caseSensitive_ = false;
    std::unique_ptr<HeadingRestriction> heading_;
    std::unique_ptr<ContextRestriction> context_;
    std::vector<std::unique_ptr<SearchContext>> patternSearches_;

    bool cancelled_ = false;
    bool resultMode_ = false;
    std::int32_t maxHits_ = kNoHitLimit;
    std::int32_t found_ = 0;
    std::int32_t kept_ = 0;
    std::int32_t segmentsDone_ = 0;

    std::unique_ptr<SearchProgress> progress_;
    /// "Searching for [name]..." of each pattern, made once per run.
    std::vector<std::string> patternCaptions_;
    bool holdMainBar_ = false;
    std::int64_t corpusProgress_ = 0;
    std::int32_t fileProgressBase_ = 0;
    std::uint32_t ticks_ = 0;
    std::uint32_t updates_ = 0;
    std::chrono::steady_clock::time_point startTick_, lastRateTick_;
};

} // namespace tavrinel
