/*
 * Drives one search request. Prepare copies the request, derives the skip and delimiter sets, and
 * builds the heading, context and pattern matchers; Run then walks the files of the request's
 * language. A file is either passed over, read through its word index's candidates, or visited
 * segment by segment. Each segment is narrowed by the heading restriction and then by the context
 * restriction before every pattern matcher runs over the range that is left. ProcessHit applies
 * the sentence mode, the sampling step and the sink's answer to each match. observer_ is set only
 * while Run lasts, and Cancel reaches the run through it.
 */
#include "search/search_engine.h"

#include "platform/error.h"
#include "search/indexed_search.h"
#include "search/make_hit.h"
#include "search/prepare_equivalence.h"
#include "search/search_progress_reporter.h"
#include "search/word_match.h"
#include "session/session.h"
#include "text/equivalence.h"
#include "text/reg_exp.h"

#include <algorithm>

namespace tavrinel {

// Both readers open the same file stream and are configured alike, so building a hit with Hits can
// seek freely without moving the Search reader.
Search::FileReaders::FileReaders(const Session& session, int language, int fileIndex)
    : File(fileIndex), Search(*session.Language(language).Files[File].Stream, language),
      Hits(*session.Language(language).Files[File].Stream, language) {
    const ConcordConfig& config = session.Language(language);
    Search.Configure(session.CommonConfig, config.NonWordChars);
    Hits.Configure(session.CommonConfig, config.NonWordChars);
}

Search::Search(Session& session) : session_(session) {}

Search::~Search() = default;

// A language index outside the session throws. Otherwise every derived member is rebuilt, and what
// an earlier Prepare built is dropped first.
PrepareError Search::Prepare(const SearchRec& request) {
    if (request.LanguageIndex < 0 || request.LanguageIndex >= session_.LanguagesCount)
        throw Error("Index is out of bounds.");
    request_ = request;
    // The common setting replaces the request's own value and is raised to at least 1. A setting
    // of 0 or -3 becomes 1, which also keeps the modulo in ProcessHit from dividing by zero.
    request_.FrequencyOfHits =
        static_cast<std::uint32_t>(std::max(1, session_.CommonConfig.FrequencyOfHits));
    const ConcordConfig& config = session_.Language(request_.LanguageIndex);
    caseSensitive_ = request_.Has(SearchOption::CaseSensitive);
    skipSet_ = SearchSkipSet(request_, config, caseSensitive_);
    delimiters_ = SearchDelimiterSet(session_.CommonConfig, config.NonWordChars, skipSet_);
    request_.SearchEqualChars =
        request_.Has(SearchOption::SkipEqual) ? config.EqualChars : std::string();
    PrepareEquivalence(session_, request_.LanguageIndex);
    heading_.reset();
    context_.reset();
    patternMatchers_.clear();
    indexed_.reset();
    waitingCandidates_.clear();
    // place tracks the matcher being built, so a RegExpError tells the caller whether the heading,
    // a context or a pattern failed. Building stops at that failure, and any other exception
    // propagates.
    ErrorPlace place = ErrorPlace::None;
    try {
        PrepareRestrictions(place);
        place = ErrorPlace::Pattern;
        for (const std::string& pattern : request_.Patterns)
            patternMatchers_.push_back(NewPatternMatcher(pattern));
        indexed_ = IndexedPatterns::For(session_, request_, skipSet_, caseSensitive_);
    } catch (const RegExpError& e) {
        return {place, e.what()};
    }
    return {};
}

void Search::PrepareRestrictions(ErrorPlace& place) {
    if (request_.Has(SearchOption::Heading)) {
        place = ErrorPlace::Heading;
        // A null fold map means headings are compared case-sensitively; otherwise the language's
        // lower-case map is used.
        const FoldMap* fold =
            caseSensitive_ ? nullptr : &session_.Language(request_.LanguageIndex).LowerCaseMap;
        heading_ = std::make_unique<HeadingRestriction>(request_, fold,
                                                        NewPatternMatcher(request_.HeadingPattern));
    }
    if (request_.Has(SearchOption::Context)) {
        place = ErrorPlace::LeftContext;
        std::unique_ptr<Matcher> left = NewPatternMatcher(request_.LeftContext);
        // place is moved before each context matcher, so a left failure and a right failure are
        // told apart. An empty right context builds no matcher and passes null.
        place = ErrorPlace::RightContext;
        std::unique_ptr<Matcher> right =
            request_.RightContext.empty() ? nullptr : NewPatternMatcher(request_.RightContext);
        context_ = std::make_unique<ContextRestriction>(std::move(left), std::move(right));
    }
}

std::unique_ptr<Matcher> Search::NewPatternMatcher(const std::string& pattern) const {
    return NewMatcher(session_, request_.LanguageIndex, request_.Syntax, caseSensitive_, skipSet_,
                      pattern);
}

// The observer is owned here and observer_ only borrows it. The EndRun guard clears observer_ on
// every exit, thrown exceptions included, so Cancel between runs does nothing.
void Search::Run(const RunOptions& options, HitSink& sink) {
    std::unique_ptr<SearchObserver> observer;
    if (options.ShowProgress)
        observer =
            std::make_unique<SearchProgressReporter>(session_, request_, options.ResultCount);
    else
        observer = std::make_unique<QuietObserver>();
    observer_ = observer.get();
    struct EndRun {
        SearchObserver*& Observer;
        ~EndRun() { Observer = nullptr; }
    } end{observer_};
    maxHits_ = options.MaxHits;
    // Parallel requests carry their own sentence-mode bit; otherwise the common setting decides.
    sentenceMode_ = options.RequestSentenceMode ? request_.Has(SearchOption::SentenceMode)
                                                : session_.CommonConfig.SentenceMode;
    contextWords_ = options.ContextWords;
    // every_ is the sampling step. With FrequencyOfHits 3, only the 3rd, 6th, 9th and later
    // counted matches reach the sink.
    every_ = options.EveryMatch ? 1 : static_cast<std::int32_t>(request_.FrequencyOfHits);
    found_ = kept_ = 0;
    // A limit of 0 or less cancels before the first file, because the file loop checks Cancelled
    // before each file, so no hit is kept.
    if (maxHits_ <= 0)
        observer_->Cancel();
    const ConcordConfig& config = session_.Language(request_.LanguageIndex);
    for (int file = 0; file < config.FileCount() && !observer_->Cancelled(); ++file)
        SearchFile(file, options.Segments, sink);
}

void Search::Cancel() {
    if (observer_ != nullptr)
        observer_->Cancel();
}

void Search::SearchFile(int file, SegmentSource* source, HitSink& sink) {
    SearchObserver& observer = *observer_;
    // Index candidates are sought only when no segment source is given; a run over an earlier
    // result's segments always reads text.
    std::optional<FileCandidates> candidates =
        source == nullptr ? IndexedCandidates(file) : std::nullopt;
    // Progress still advances to the file's size when the index rules out every match.
    if (candidates && candidates->NothingToFind()) {
        // The file is passed over without reading it or its waiting indexes.
        observer.Step(SearchStep::File, file);
        observer.Reached(session_.Language(request_.LanguageIndex).Files[file].Stream->Size());
        return;
    }
    // A run over an earlier result's segments reads only segments of files that the search
    // which found them has read.
    if (source == nullptr)
        session_.ReadStoredIndexes(file, listsWanted_);
    AlignIndex* segments = session_.SegmentIndex(request_.LanguageIndex, file);
    FileReaders readers(session_, request_.LanguageIndex, file);
    // A file aligned with nothing (a corpus of one language, a pair not aligned) is searched
    // whole; the segments of an earlier result can only name segments of an aligned file.
    AlignIndex wholeFile;
    // A file without a segment index gets a one-item index covering 0..size. With a segment
    // source, such a file returns before any progress step.
    if (segments == nullptr) {
        if (source != nullptr)
            return;
        std::int32_t size = readers.Search.Source().Size();
        wholeFile.AddItem({0, size, size});
        segments = &wholeFile;
    }
    observer.Step(SearchStep::File, file);
    if (candidates) {
        SearchFileByIndex(readers, *segments, *candidates, sink);
    } else if (source == nullptr) {
        for (std::int32_t i = 0; i < segments->Count() && !observer.Cancelled(); ++i)
            SearchSegment(readers, *segments, i, sink);
    } else {
        // The source hands out segment numbers for this file until it returns a negative one. Each
        // segment is reported as a step, and its end position as progress.
        while (!observer.Cancelled()) {
            std::int32_t i = source->NextSegment(file);
            if (i < 0)
                break;
            observer.Step(SearchStep::Segment);
            SearchSegment(readers, *segments, i, sink);
            observer.Reached(segments->GetItem(i).EndPos);
        }
    }
    // Segment-index marks are cleared before the final progress at the file's size.
    segments->ClearMarks();
    observer.Reached(readers.Search.Source().Size());
}

void Search::SearchSegment(FileReaders& readers, const AlignIndex& segments, std::int32_t segment,
                           HitSink& sink) {
    AlignRec span = segments.GetItem(segment);
    // A segment whose end lies before its start holds nothing and is skipped.
    if (span.EndPos < span.StartPos)
        return;
    SearchObserver& observer = *observer_;
    ForEachRange(heading_.get(), readers.Search, span.StartPos, span.EndPos, observer,
                 [&](const RestrictedRange& text) {
                     observer.Step(SearchStep::Range);
                     ForEachRange(context_.get(), readers.Search, text.Start, text.End, observer,
                                  [&](const RestrictedRange& range) {
                                      SearchPatterns(readers, range.Start, range.End, sink);
                                  });
                 });
}

void Search::SearchPatterns(FileReaders& readers, std::int32_t start, std::int32_t end,
                            HitSink& sink) {
    SearchObserver& observer = *observer_;
    observer.Step(SearchStep::Patterns);
    for (std::size_t i = 0; i < patternMatchers_.size(); ++i) {
        Matcher& matcher = *patternMatchers_[i];
        observer.Step(SearchStep::Pattern, static_cast<int>(i));
        // The window is reset before each pattern because the previous matcher left the reader at
        // its last hit.
        readers.Search.SetWindow(start, end);
        while (!observer.Cancelled() && matcher.FindNext(readers.Search, observer, true))
            ProcessHit(matcher, readers, sink);
        // A cancellation raised while handling a hit also stops the remaining patterns.
        if (observer.Cancelled())
            return;
    }
}

void Search::ProcessHit(const Matcher& matcher, FileReaders& readers, HitSink& sink) {
    const CommonConcordConfig& common = session_.CommonConfig;
    MatchBounds bounds = FindMatchBounds(delimiters_, readers.Hits, request_.Syntax, common.WordTag,
                                         matcher.HitStart(), matcher.HitEnd());
    // The sentence test runs before found_ is incremented, so a match crossing sentences neither
    // counts nor shifts the sampling.
    if (sentenceMode_ && !WithinOneSentence(readers.File, bounds.Start, bounds.End))
        return;
    ++found_;
    if (found_ % every_ != 0)
        return;
    switch (
        sink.Accept(MakeHit(readers.Hits, request_.Syntax, readers.File, bounds, contextWords_))) {
    case HitAnswer::Keep:
        // With maxHits_ 1, the first kept hit cancels the run.
        if (++kept_ >= maxHits_)
            observer_->Cancel();
        return;
    case HitAnswer::Skip:
        // Skip and Stop take the count back, so the next match takes this one's place in the
        // sampling. With every_ 2, a skipped 2nd match lets the 3rd become the new 2nd.
        --found_;
        return;
    case HitAnswer::Stop:
        --found_;
        observer_->Cancel();
        return;
    }
}

bool Search::WithinOneSentence(int file, std::int32_t start, std::int32_t end) const {
    const AlignIndex* sentences =
        session_.Language(request_.LanguageIndex).Files[file].Indexes.Sentences.get();
    // Without a sentence index every match passes. Otherwise the first sentence at or after start
    // must be the same item as the last sentence before end.
    return sentences == nullptr || sentences->FirstAtOrAfter(start) == sentences->LastBefore(end);
}

} // namespace tavrinel
