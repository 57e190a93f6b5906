#include "search/search_engine.h"

#include "platform/error.h"
#include "platform/ui.h"
#include "search/make_hit.h"
#include "search/prepare_equivalence.h"
#include "search/search_details.h"
#include "search/word_match.h"
#include "session/session.h"
#include "text/equivalence.h"
#include "text/reg_exp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace tavrinel {
namespace {

constexpr std::uint32_t kTicksPerEvents = 512;
constexpr std::uint32_t kUpdatesPerShow = 1024;
constexpr auto kRateInterval = std::chrono::milliseconds(500);

/// The file name without its folder.
std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Formatted(const char* format, const std::string& value) {
    std::string text(format);
    text.replace(text.find("%s"), 2, value);
    return text;
}

} // namespace

struct Search::FileReaders {
    FileReaders(const Session& session, int language, int fileIndex)
        : file(fileIndex), search(*session.Language(language).Files[file].Stream, language),
          hits(*session.Language(language).Files[file].Stream, language) {
        const ConcordConfig& config = session.Language(language);
        search.Configure(session.CommonConfig, config.NonWordChars);
        hits.Configure(session.CommonConfig, config.NonWordChars);
    }
    int file;
    BufStream search;
    BufStream hits;
};

Search::Search(Session& session) : session_(session) {}

Search::~Search() = default;

PrepareError Search::Prepare(const SearchRec& request) {
    if (request.LanguageIndex < 0 || request.LanguageIndex >= session_.LanguagesCount)
        throw Error("Index is out of bounds.");
    request_ = request;
    request_.FrequencyOfHits =
        static_cast<std::uint32_t>(std::max(1, session_.CommonConfig.FrequencyOfHits));
    const ConcordConfig& config = session_.Language(request_.LanguageIndex);
    caseSensitive_ = request_.Has(SearchOption::CaseSensitive);
    skipSet_ = SearchSkipSet(request_, config, caseSensitive_);
    request_.SearchEqualChars =
        request_.Has(SearchOption::SkipEqual) ? config.EqualChars : std::string();
    PrepareEquivalence(session_, request_.LanguageIndex);
    heading_.reset();
    context_.reset();
    patternSearches_.clear();
    ErrorPlace place = ErrorPlace::None;
    try {
        PrepareRestrictions(place);
        place = ErrorPlace::Pattern;
        for (std::size_t i = 0; i < request_.Patterns.size(); ++i) {
            patternSearches_.push_back(NewContext(request_.Patterns[i]));
            if (i < request_.Terms.size())
                patternSearches_.back()->DisplayName = request_.Terms[i];
        }
    } catch (const RegExpError& e) {
        return {place, e.what()};
    }
    return {};
}

void Search::PrepareRestrictions(ErrorPlace& place) {
    if (request_.Has(SearchOption::Heading)) {
        place = ErrorPlace::Heading;
        const FoldMap* fold =
            caseSensitive_ ? nullptr : &session_.Language(request_.LanguageIndex).LowerCaseMap;
        heading_ = std::make_unique<HeadingRestriction>(*this, request_, fold,
                                                        NewContext(request_.HeadingPattern));
    }
    if (request_.Has(SearchOption::Context)) {
        place = ErrorPlace::LeftContext;
        std::unique_ptr<SearchContext> left = NewContext(request_.LeftContext);
        place = ErrorPlace::RightContext;
        std::unique_ptr<SearchContext> right =
            request_.RightContext.empty() ? nullptr : NewContext(request_.RightContext);
        context_ = std::make_unique<ContextRestriction>(*this, std::move(left), std::move(right));
    }
}

std::unique_ptr<SearchContext> Search::NewContext(const std::string& pattern) {
    return std::make_unique<SearchContext>(*this, session_, request_.LanguageIndex, request_.Syntax,
                                           caseSensitive_, skipSet_, pattern);
}

void Search::Run(bool quiet, std::int32_t maxHits, std::int32_t resultCount, SegmentSource* source,
                 HitSink& sink) {
    resultMode_ = resultCount > 0;
    maxHits_ = maxHits;
    cancelled_ = maxHits <= 0;
    found_ = kept_ = segmentsDone_ = 0;
    corpusProgress_ = 0;
    std::optional<WaitCursor> wait;
    if (!quiet) {
        wait.emplace(session_.ui());
        OpenProgress(resultCount);
    }
    struct CloseProgress {
        std::unique_ptr<SearchProgress>& progress;
        ~CloseProgress() { progress.reset(); }
    } close{progress_};
    const ConcordConfig& config = session_.Language(request_.LanguageIndex);
    for (int file = 0; file < config.FileCount() && !cancelled_; ++file)
        SearchFile(file, source, sink);
}

void Search::SearchFile(int file, SegmentSource* source, HitSink& sink) {
    const ConcordConfig& config = session_.Language(request_.LanguageIndex);
    AlignIndex* segments = session_.SegmentIndex(request_.LanguageIndex, file);
    FileReaders readers(session_, request_.LanguageIndex, file);
    // A file aligned with nothing (a corpus of one language, a pair not aligned) is searched
    // whole; the segments of an earlier result can only name segments of an aligned file.
    AlignIndex wholeFile;
    if (segments == nullptr) {
        if (source != nullptr)
            return;
        std::int32_t size = readers.search.Source().Size();
        wholeFile.AddItem({0, size, size});
        segments = &wholeFile;
    }
    fileProgressBase_ = 0;
    holdMainBar_ = false;
    if (progress_) {
        progress_->SetFileLine(
            Formatted("Scanning %s...", BaseName(config.Files[file].Entry.Name)));
        if (!resultMode_)
            progress_->SetFileRange(readers.search.Source().Size());
    }
    if (source == nullptr) {
        for (std::int32_t i = 0; i < segments->Count() && !cancelled_; ++i)
            SearchSegment(readers, *segments, i, sink);
    } else {
        while (!cancelled_) {
            std::int32_t i = source->NextSegment(file);
            if (i < 0)
                break;
            ++segmentsDone_;
            SearchSegment(readers, *segments, i, sink);
            ForceProgress(segments->GetItem(i).EndPos);
        }
    }
    segments->ClearMarks();
    ForceProgress(readers.search.Source().Size());
}

void Search::SearchSegment(FileReaders& readers, const AlignIndex& segments, std::int32_t segment,
                           HitSink& sink) {
    AlignRec span = segments.GetItem(segment);
    if (span.EndPos < span.StartPos)
        return;
    ForEachRange(heading_.get(), readers.search, span.StartPos, span.EndPos, *this,
                 [&](const RestrictedRange& text) {
                     RestartRate();
                     ForEachRange(context_.get(), readers.search, text.Start, text.End, *this,
                                  [&](const RestrictedRange& range) {
                                      SearchPatterns(readers, range.Start, range.End, sink);
                                  });
                 });
}

void Search::SearchPatterns(FileReaders& readers, std::int32_t start, std::int32_t end,
                            HitSink& sink) {
    HoldMainBar(false);
    ShowAction("Searching...");
    for (std::size_t i = 0; i < patternSearches_.size(); ++i) {
        SearchContext& context = *patternSearches_[i];
        if (progress_) {
            progress_->SetCaption(patternCaptions_[i]);
            session_.ui().ProcessPendingEvents();
        }
        readers.search.SetWindow(start, end);
        while (!cancelled_ && context.FindNext(readers.search, true))
            ProcessHit(context, readers, sink);
        if (cancelled_)
            return;
    }
}

void Search::ProcessHit(SearchContext& context, FileReaders& readers, HitSink& sink) {
    const CommonConcordConfig& common = session_.CommonConfig;
    MatchBounds bounds = FindMatchBounds(context, readers.hits, request_.Syntax, common.WordTag,
                                         context.HitStart(), context.HitEnd());
    if (common.SentenceMode && !WithinOneSentence(readers.file, bounds.Start, bounds.End))
        return;
    ++found_;
    if (found_ % static_cast<std::int32_t>(request_.FrequencyOfHits) != 0)
        return;
    try {
        sink.Accept(MakeHit(readers.hits, request_.Syntax, readers.file, bounds));
    } catch (const SilentAbort&) {
        --found_;
        return;
    }
    if (++kept_ >= maxHits_)
        cancelled_ = true;
}

bool Search::WithinOneSentence(int file, std::int32_t start, std::int32_t end) const {
    const AlignIndex* sentences =
        session_.Language(request_.LanguageIndex).Files[file].Indexes.Sentences.get();
    return sentences == nullptr || sentences->FirstAtOrAfter(start) == sentences->LastBefore(end);
}

void Search::OpenProgress(std::int32_t resultCount) {
    SearchProgressSetup setup;
    setup.Caption = "Search";
    setup.FileBarVisible = !resultMode_;
    setup.BarLabel =
        resultMode_ ? "Progress through search result:" : "Progress through entire corpus:";
    std::int64_t total = resultCount;
    if (!resultMode_) {
        const ConcordConfig& config = session_.Language(request_.LanguageIndex);
        total = config.TotalBytes();
    }
    setup.MainMaximum = static_cast<int>(std::min<std::int64_t>(total, kNoHitLimit));
    setup.Details = SearchDetails(request_, session_.CommonConfig.SentenceMode);
    progress_ = session_.ui().CreateSearchProgress(setup);
    patternCaptions_.clear();
    for (const auto& context : patternSearches_)
        patternCaptions_.push_back("Searching for [" + context->DisplayName + "]...");
    progress_->Show();
    ticks_ = updates_ = 0;
    holdMainBar_ = false;
}

void Search::ProgressTick() {
    if (!progress_)
        return;
    if (++ticks_ % kTicksPerEvents == 0)
        session_.ui().ProcessPendingEvents();
    if (progress_->Cancelled())
        cancelled_ = true;
}

void Search::ProgressUpdate(std::int32_t position) {
    if (!progress_ || ++updates_ % kUpdatesPerShow != 0)
        return;
    ShowProgress(position);
    if (!holdMainBar_)
        ShowRate();
}

void Search::ShowProgress(std::int32_t position) {
    if (!progress_)
        return;
    if (!resultMode_)
        progress_->SetFileProgress(position);
    if (holdMainBar_)
        return;
    corpusProgress_ += position - fileProgressBase_;
    fileProgressBase_ = position;
    progress_->SetMainProgress(
        resultMode_ ? segmentsDone_
                    : static_cast<int>(std::min<std::int64_t>(corpusProgress_, kNoHitLimit)));
}

void Search::ForceProgress(std::int32_t position) {
    holdMainBar_ = false;
    ShowProgress(position);
}

void Search::ShowCaption(const char* text) {
    if (progress_)
        progress_->SetCaption(text);
}

void Search::ShowAction(const char* text) {
    if (progress_)
        progress_->SetAction(text);
}

void Search::RestartRate() {
    WordsTried = 0;
    startTick_ = lastRateTick_ = std::chrono::steady_clock::now();
}

void Search::ShowRate() {
    auto now = std::chrono::steady_clock::now();
    if (now - lastRateTick_ <= kRateInterval)
        return;
    lastRateTick_ = now;
    double seconds = std::chrono::duration<double>(now - startTick_).count();
    char text[32];
    std::snprintf(text, sizeof text, "%d words/sec",
                  static_cast<int>(std::lround(static_cast<double>(WordsTried) / seconds)));
    progress_->SetRate(text);
}

} // namespace tavrinel
