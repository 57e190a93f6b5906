/*
 * Runs a search from a file's stored word index instead of reading every segment.
 * `IndexedPatterns::For` decides once per request whether the index can answer it, and keeps the
 * folded first word and a matcher for each pattern. `Candidates` turns a file's index into
 * `FileCandidates`: the sorted start positions of each first word, plus the words whose cut-off
 * parts may match. `ReadWaitingIndexes` works these out for each file before the run and loads
 * stored lists only where a hit is possible. `SearchFileByIndex` then takes segments in order from
 * `SegmentsToRead` and confirms each candidate with its pattern's matcher.
 */
#include "search/indexed_search.h"

#include "align/marks_align.h"
#include "platform/ui.h"
#include "scan/scanner.h"
#include "search/search_engine.h"
#include "session/session.h"

#include <algorithm>
#include <utility>

namespace tavrinel {
namespace {

/// The word of a term when the index answers it: the term's text without a trailing
/// `WildCard0orMore`, holding no delimiter (the character wildcards are delimiters too).
std::optional<IndexedWord> AnswerableWord(const Term& term, const CommonConcordConfig& common,
                                          const CharSet& delimiters) {
    // Only word terms can be looked up; any other kind sends the whole request back to reading the
    // text.
    if (term.Kind != TermKind::Word)
        return std::nullopt;
    IndexedWord word{term.Text, false};
    // A trailing `WildCard0orMore` turns the term into a prefix lookup: "walk" followed by the
    // wildcard asks for every indexed word beginning with "walk".
    if (!word.Text.empty() && word.Text.back() == common.WildCard0orMore) {
        word.Text.pop_back();
        word.Prefix = true;
    }
    // A term that was the wildcard alone is empty by now, and a term holding a delimiter spans
    // several indexed words; neither has one entry in the index.
    if (word.Text.empty() || std::any_of(word.Text.begin(), word.Text.end(), [&](char c) {
            return delimiters[static_cast<unsigned char>(c)];
        }))
        return std::nullopt;
    return word;
}

/// The key a search of `language` needs of an index: its cut and folding, its skip set and the
/// equal characters it compares with.
WordIndexKey SearchKey(const Session& session, int language, const CharSet& skipSet) {
    const ConcordConfig& config = session.Language(language);
    WordIndexKey key;
    key.Delimiters = SearchDelimiterSet(session.CommonConfig, config.NonWordChars, skipSet);
    key.Fold = config.LowerCaseMap;
    key.Skip = skipSet;
    // Equal characters count only while the common setting applies them; otherwise the key holds
    // none, whatever the language defines.
    key.EqualChars = session.CommonConfig.UseSkipEqualChars ? config.EqualChars : std::string();
    return key;
}

/// Hosts of parts (see `FileWordIndex::HostsOfParts`) are each placed in their segment while
/// there is at most one per this many bytes of text; beyond, looking at every segment's edges
/// costs less.
constexpr std::int32_t kBytesPerHost = 256;

} // namespace

WordIndexKey BuiltWordIndexKey(const Session& session, int language) {
    // The skip set is empty here, so a search with a non-empty skip set produces a different key
    // and reads the text.
    return SearchKey(session, language, CharSet());
}

ScatteredBytes::ScatteredBytes(BufStream& text)
    : text_(text), mapped_(text.Source().MappedBytes()), size_(text.Source().Size()) {}

unsigned char ScatteredBytes::At(std::int32_t position) {
    // A position inside the mapped view is read in place; any other position costs a seek and a
    // read through the stream.
    if (static_cast<std::size_t>(position) < mapped_.size())
        return static_cast<unsigned char>(mapped_[static_cast<std::size_t>(position)]);
    text_.Seek(position);
    return text_.ReadChar();
}

bool CutsWord(ScatteredBytes& text, const CharSet& delimiters, std::int32_t start,
              std::int32_t end) {
    const std::int32_t size = text.Size();
    // Both ends are clamped into the text, with the end never before the start, so `At` is only
    // asked for bytes in [0, size).
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    auto inWord = [&](std::int32_t position) { return !delimiters[text.At(position)]; };
    // An edge cuts a word when the bytes on both sides of it are word bytes; edges at 0 or at size
    // never do. With delimiter ' ' and text "ab cd", edge 1 cuts and edge 3 does not.
    auto cut = [&](std::int32_t at) { return at > 0 && at < size && inWord(at - 1) && inWord(at); };
    return cut(start) || cut(end);
}

FileCandidates::FileCandidates(std::vector<std::vector<std::int32_t>> positions, PartHosts hosts)
    : positions_(std::move(positions)), next_(positions_.size(), 0), hosts_(std::move(hosts)) {}

bool FileCandidates::NothingToFind() const {
    return !hosts_.Any() &&
           std::all_of(positions_.begin(), positions_.end(),
                       [](const std::vector<std::int32_t>& found) { return found.empty(); });
}

std::pair<const std::int32_t*, const std::int32_t*>
FileCandidates::Within(std::size_t pattern, std::int32_t start, std::int32_t end) {
    const std::vector<std::int32_t>& all = positions_[pattern];
    std::size_t& next = next_[pattern];
    // Ranges come in text order: the first candidate of this range is usually where the last
    // range left off.
    const bool hintFits =
        (next == all.size() || all[next] >= start) && (next == 0 || all[next - 1] < start);
    if (!hintFits)
        next =
            static_cast<std::size_t>(std::lower_bound(all.begin(), all.end(), start) - all.begin());
    std::size_t last = next;
    // Candidates ascend, so the range ends at the first one at or past `end`, which is where the
    // next range is expected to begin.
    while (last < all.size() && all[last] < end)
        ++last;
    const std::int32_t* data = all.data();
    std::pair range{data + next, data + last};
    next = last;
    return range;
}

SegmentsToRead::SegmentsToRead(const AlignIndex& segments, const FileCandidates& candidates,
                               ScatteredBytes& text, const CharSet& delimiters)
    : segments_(segments), candidates_(candidates), text_(text), delimiters_(delimiters),
      count_(segments.Count()), everySegment_(!segments.Disjoint()),
      nextCandidate_(candidates.Count(), 0) {
    // The segments cutting a host are listed up front only where segments do not overlap and the
    // hosts form a bounded list; otherwise cuts are tested segment by segment.
    if (!everySegment_ && !candidates.Hosts().Unbounded)
        cuttingHosts_ = SegmentsCuttingHosts();
}

std::int32_t SegmentsToRead::LastStartingBy(std::int32_t position, std::int32_t from) const {
    // Positions come in text order, mostly a few segments on: a galloping search from `from`
    // stays in the cache where a search of the whole list would not.
    std::int32_t low = from;
    std::int32_t bound = from;
    // The step doubles until a segment starts past `position` or the count is reached. Starts {0,
    // 10, 20, 30, 40}, from 0, position 25: bounds 1, 2 and 4 are tried, low ends at 3, and the
    // upper bound 3 minus one gives segment 2.
    for (std::int32_t step = 1; bound < count_ && segments_[bound] <= position; step *= 2) {
        low = bound + 1;
        bound = step < count_ - from ? from + step : count_;
    }
    // If segment `from` itself starts after `position`, the loop never runs and the result is from
    // - 1.
    return segments_.UpperBound(position, low, std::min(bound, count_)) - 1;
}

std::vector<std::int32_t> SegmentsToRead::SegmentsCuttingHosts() const {
    std::vector<std::int32_t> cutting;
    std::int32_t from = 0;
    for (const auto& host : candidates_.Hosts().Words) {
        const std::int32_t start = host.first;
        const std::int32_t end = host.second;
        auto inside = [start, end](std::int32_t edge) { return start < edge && edge < end; };
        // `from` only moves forward, which relies on the hosts coming in text order. The segment
        // starting at or before the host is included because it may reach into the host.
        from = std::max(LastStartingBy(start, from), 0);
        for (std::int32_t i = from; i < count_ && segments_[i] < end; ++i) {
            const AlignRec span = segments_.GetItem(i);
            // Segments ending before they start hold no text and are never read, so they need no
            // whole reading.
            if (span.EndPos >= span.StartPos && (inside(span.StartPos) || inside(span.EndPos)))
                cutting.push_back(i);
        }
    }
    // A segment can cut several hosts, or one host at both edges, so duplicates are removed.
    std::sort(cutting.begin(), cutting.end());
    cutting.erase(std::unique(cutting.begin(), cutting.end()), cutting.end());
    return cutting;
}

SegmentsToRead::Segment SegmentsToRead::Next() {
    if (everySegment_) {
        if (from_ == count_)
            return {count_, false};
        const std::int32_t next = from_++;
        // With overlapping segments none can be passed over, so each is offered; a segment is read
        // whole only if it cuts a word and parts may match.
        return {next, candidates_.PartsMayMatch() && CutsWord(next)};
    }
    const std::int32_t cut = candidates_.PartsMayMatch() ? NextCuttingSegment() : count_;
    std::int32_t next = cut;
    for (std::size_t k = 0; k < candidates_.Count(); ++k)
        next = std::min(next, SegmentOfNextCandidate(k));
    // Passing everything up to the chosen segment also retires the candidates and cutting segments
    // it covered.
    from_ = next < count_ ? next + 1 : count_;
    return {next, next == cut && next < count_};
}

bool SegmentsToRead::CutsWord(std::int32_t segment) {
    const AlignRec span = segments_.GetItem(segment);
    return span.EndPos >= span.StartPos &&
           tavrinel::CutsWord(text_, delimiters_, span.StartPos, span.EndPos);
}

bool SegmentsToRead::Holds(std::int32_t segment, std::int32_t position) const {
    const AlignRec span = segments_.GetItem(segment);
    return span.StartPos <= position && position < span.EndPos;
}

std::int32_t SegmentsToRead::SegmentOfNextCandidate(std::size_t pattern) {
    const std::vector<std::int32_t>& positions = candidates_.Positions(pattern);
    std::size_t& next = nextCandidate_[pattern];
    while (next < positions.size()) {
        const std::int32_t position = positions[next];
        // The last segment starting at or before the candidate is the only one that can hold
        // it; segments before `from_` were read already.
        const std::int32_t segment = LastStartingBy(position, from_);
        // A candidate outside every segment, or in one already offered, is dropped. A found
        // candidate is not consumed here; a later call drops it once `from_` has passed its
        // segment.
        if (segment >= from_ && Holds(segment, position))
            return segment;
        ++next;
    }
    return count_;
}

std::int32_t SegmentsToRead::NextCuttingSegment() {
    if (!candidates_.Hosts().Unbounded) {
        while (nextCuttingHost_ < cuttingHosts_.size() && cuttingHosts_[nextCuttingHost_] < from_)
            ++nextCuttingHost_;
        return nextCuttingHost_ < cuttingHosts_.size() ? cuttingHosts_[nextCuttingHost_] : count_;
    }
    // The cutting segment found last stays valid until `from_` passes it, so each segment's edges
    // are tested at most once across calls.
    if (nextCut_ >= from_)
        return nextCut_;
    for (nextCut_ = from_; nextCut_ < count_ && !CutsWord(nextCut_); ++nextCut_) {
    }
    return nextCut_;
}

std::unique_ptr<IndexedPatterns> IndexedPatterns::For(const Session& session,
                                                      const SearchRec& request,
                                                      const CharSet& skipSet, bool caseSensitive) {
    const CommonConcordConfig& common = session.CommonConfig;
    // Requests with heading or context restrictions, word tags, another syntax or no patterns all
    // read the text.
    if (request.Syntax != SearchSyntax::Text || request.Has(SearchOption::Heading) ||
        request.Has(SearchOption::Context) || common.WordTag != WordTagMode::None ||
        request.Patterns.empty())
        return nullptr;
    const int language = request.LanguageIndex;
    std::unique_ptr<IndexedPatterns> patterns(new IndexedPatterns);
    patterns->key_ = SearchKey(session, language, skipSet);
    for (const std::string& pattern : request.Patterns) {
        TermList terms;
        ParsePattern(session, pattern, SearchSyntax::Text, caseSensitive, language, terms);
        std::vector<IndexedWord> words;
        for (const Term& term : terms) {
            std::optional<IndexedWord> word =
                AnswerableWord(term, common, patterns->key_.Delimiters);
            // One term the index cannot answer sends the whole request to text reading.
            if (!word)
                return nullptr;
            words.push_back(std::move(*word));
        }
        if (words.empty())
            return nullptr;
        // Only the first word is looked up; the matcher checks the rest of the pattern at each
        // candidate.
        IndexedWord first = std::move(words.front());
        // A case-sensitive term is not folded; the index holds folded words.
        if (caseSensitive)
            for (char& c : first.Text)
                c = static_cast<char>(patterns->key_.Fold[static_cast<unsigned char>(c)]);
        patterns->words_.push_back(std::move(first));
        // The matcher keeps the request's case sensitivity, so the case that the folded lookup
        // ignored is checked at each candidate.
        patterns->matchers_.push_back(std::make_unique<WordPatternMatcher>(
            session, language, SearchSyntax::Text, caseSensitive, skipSet, pattern));
    }
    return patterns;
}

std::optional<FileCandidates> IndexedPatterns::Candidates(CorpusFile& file, std::int32_t size,
                                                          Ui& ui) const {
    // The index fits only with the same key, the file's current stamp and the stream's size. Any
    // difference falls back to reading the text, without a message.
    if (!file.WordIndex || !(file.WordIndex->Key() == key_))
        return std::nullopt;
    std::optional<FileStamp> now = RegularFileStamp(file.Entry.ReadPath);
    if (!now || !(*now == file.WordIndex->Stamp()) || now->Size != size)
        return std::nullopt;
    std::vector<std::vector<std::int32_t>> positions;
    PartHosts hosts;
    for (const IndexedWord& word : words_) {
        std::optional<std::vector<std::int32_t>> found =
            file.WordIndex->Positions(word.Text, word.Prefix);
        // Hosts are capped at one per `kBytesPerHost` bytes of text, e.g. 39 for a 10,000-byte
        // file. Failure of either lookup means the index is damaged.
        std::optional<PartHosts> wordHosts =
            found ? file.WordIndex->HostsOfParts(word.Text, word.Prefix,
                                                 static_cast<std::size_t>(size / kBytesPerHost))
                  : std::nullopt;
        if (!wordHosts) {
            ui.ShowError(DamagedWordIndexMessage(file.Entry.Name));
            // Once the index is dropped, later calls for this file return at the first check, so
            // the damage is shown once.
            file.WordIndex.reset();
            return std::nullopt;
        }
        positions.push_back(std::move(*found));
        // One unbounded word makes the whole file unbounded: the list is dropped and segments are
        // tested one by one.
        hosts.Unbounded = hosts.Unbounded || wordHosts->Unbounded;
        hosts.Words.insert(hosts.Words.end(), wordHosts->Words.begin(), wordHosts->Words.end());
    }
    if (hosts.Unbounded)
        hosts.Words.clear();
    else if (words_.size() > 1)
        std::sort(hosts.Words.begin(), hosts.Words.end());
    return FileCandidates(std::move(positions), std::move(hosts));
}

std::optional<FileCandidates> Search::IndexedCandidates(int file) {
    if (!indexed_)
        return std::nullopt;
    // Candidates prepared by `ReadWaitingIndexes` are used once. Taking them leaves nothing
    // waiting, so a later call for the file looks them up again.
    if (file < std::ssize(waitingCandidates_) && waitingCandidates_[file])
        return std::exchange(waitingCandidates_[file], std::nullopt);
    CorpusFile& corpusFile = session_.Language(request_.LanguageIndex).Files[file];
    if (!corpusFile.Stream)
        return std::nullopt;
    return indexed_->Candidates(corpusFile, corpusFile.Stream->Size(), session_.ui());
}

void Search::ReadWaitingIndexes(Lists lists) {
    // Stored indexes exist only for a stored session; otherwise nothing is prepared.
    if (!session_.Stored)
        return;
    listsWanted_ = ListsWanted{};
    if (lists == Lists::Own) {
        const CommonConcordConfig& common = session_.CommonConfig;
        listsWanted_.Language = request_.LanguageIndex;
        listsWanted_.Sentences = request_.Has(SearchOption::SentenceMode) || common.SentenceMode ||
                                 common.ContextType == ContextKind::Sentences;
    }
    bool sound = true;
    const int files = session_.Language(request_.LanguageIndex).FileCount();
    waitingCandidates_.assign(static_cast<std::size_t>(files), std::nullopt);
    for (int file = 0; file < files; ++file) {
        std::optional<FileCandidates>& candidates = waitingCandidates_[file];
        candidates = IndexedCandidates(file);
        // A file whose index shows nothing to find skips its stored lists; any other file needs
        // them, including one with no usable index. The call comes before `&& sound`, so it runs
        // for every file even after a failure.
        if (!candidates || !candidates->NothingToFind())
            sound = session_.ReadStoredIndexes(file, listsWanted_) && sound;
    }
    if (sound)
        return;
    // One failed read makes every stored index be read again, and the corpus is rescanned and
    // realigned as a whole.
    session_.ReadAllStoredIndexes();
    ScanAll(session_);
    AlignLoadedCorpus(session_);
}

void Search::SearchFileByIndex(FileReaders& readers, const AlignIndex& segments,
                               FileCandidates& candidates, HitSink& sink) {
    const int language = request_.LanguageIndex;
    CorpusFile& file = session_.Language(language).Files[readers.File];
    SearchObserver& observer = *observer_;
    observer.Step(SearchStep::Patterns);
    // Edge tests use a separate reader, so they do not move the readers that search the segments.
    BufStream edges(*file.Stream, language);
    ScatteredBytes edgeBytes(edges);
    SegmentsToRead toRead(segments, candidates, edgeBytes, delimiters_);
    for (SegmentsToRead::Segment next = toRead.Next();
         next.Index < segments.Count() && !observer.Cancelled(); next = toRead.Next()) {
        const std::int32_t i = next.Index;
        AlignRec span = segments.GetItem(i);
        if (span.EndPos < span.StartPos)
            continue;
        if (next.Whole) {
            // A segment cutting a host is searched in full, so its candidates are not confirmed
            // one by one.
            SearchSegment(readers, segments, i, sink);
            continue;
        }
        for (std::size_t k = 0; k < indexed_->Count() && !observer.Cancelled(); ++k) {
            // `Within` is asked for each offered segment in text order, which keeps its hint
            // moving forward.
            auto [first, last] = candidates.Within(k, span.StartPos, span.EndPos);
            if (first == last)
                continue;
            observer.Step(SearchStep::Pattern, static_cast<int>(k));
            WordPatternMatcher& matcher = indexed_->Matcher(k);
            // The window keeps the matcher inside this segment.
            readers.Search.SetWindow(span.StartPos, span.EndPos);
            // A match is never sought inside the previous one, as when the text is read.
            std::int32_t resume = span.StartPos;
            for (const std::int32_t* at = first; at != last && !observer.Cancelled(); ++at) {
                if (*at < resume || !matcher.MatchAt(readers.Search, observer, *at))
                    continue;
                ProcessHit(matcher, readers, sink);
                resume = matcher.HitEnd();
            }
        }
    }
}

} // namespace tavrinel
