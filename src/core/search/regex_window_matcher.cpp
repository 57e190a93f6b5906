/*
 * Finds regular-expression matches by copying the reader's bytes into a fixed window of prepared
 * text and searching that window. In the window each run of line breaks is one space and skip-set
 * bytes are left out. A list of drop steps records how many bytes were left out before each window
 * index, and WindowPosition uses it to map window indexes back to stream positions. A full window
 * without a match slides by kWindowSlide and is filled again. In double-byte languages a kind per
 * byte marks lead (1) and trail (2) bytes.
 */
#include "search/regex_window_matcher.h"

#include "platform/code_page.h"
#include "search/search_terms.h"
#include "search/word_match.h"
#include "session/concord_config.h"
#include "session/session.h"
#include "settings/languages.h"
#include "settings/search_rec.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tavrinel {
namespace {

bool IsLineBreak(unsigned char c) {
    return c == '\r' || c == '\n';
}

/// The number of bytes before the first line break of `bytes`.
std::size_t BytesBeforeLineBreak(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    const auto before = [&bytes](char c, std::size_t n) {
        const void* found = std::memchr(bytes.data(), c, n);
        return found == nullptr
                   ? n
                   : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    };
    // The carriage-return search is limited to the bytes before the first line feed: for
    // "ab\r\ncd" the line feed at 3 sets the limit and the result is 2.
    return before('\r', before('\n', bytes.size()));
}

} // namespace

RegexWindowMatcher::RegexWindowMatcher(const Session& session, int language, bool caseSensitive,
                                       const CharSet& skipSet, std::string_view pattern)
    : caseSensitive_(caseSensitive), doubleByte_(session.Language(language).IsDoubleByte),
      codePage_(LanguageCodePageTable(session.Language(language).Language)),
      lowerCaseMap_(session.Language(language).LowerCaseMap),
      delimiters_(SearchDelimiterSet(session.CommonConfig, session.Language(language).NonWordChars,
                                     skipSet)),
      skipSet_(skipSet), skipping_(skipSet.any()), plainBytes_(!doubleByte_ && !skipping_),
      window_(std::make_unique<Window>()) {
    TermList terms;
    ParsePattern(session, pattern, SearchSyntax::Regex, caseSensitive, language, terms);
    expression_ = std::move(terms.front().Expression);
    prefilter_ = RegexPrefilter::For(pattern, session.Language(language).Equivalence->Translate());
}

bool RegexWindowMatcher::FindNext(BufStream& reader, SearchObserver& observer, bool report) {
    reader_ = &reader;
    observer_ = &observer;
    hitStart_ = reader.Position();
    observer.Tick();
    BufStream& r = reader;
    Window& w = *window_;
    int start = 0;
    // The byte before the reader's position goes into the window as context, and the search starts
    // at window index 1 so no match can begin on it.
    if (hitStart_ > r.WindowStart()) {
        --hitStart_;
        start = 1;
    }
    r.Seek(hitStart_);
    w.Fill = 0;
    w.Dropped = 0;
    w.Drops.clear();
    // A match with back-references may run for minutes: the search's Cancel abandons it.
    const auto stop = [&observer] {
        observer.Waiting();
        return observer.Cancelled();
    };
    while (FillWindow()) {
        auto match = SearchWindow(start, stop);
        // A match that starts on a trail byte (kind 2) is searched again from one byte later, so
        // no hit begins inside a character.
        while (match && doubleByte_ && w.Kind[match->Start] == 2)
            match = SearchWindow(match->Start + 1, stop);
        if (match) {
            SetRegExpHit(match->Start, match->End);
            r.Seek(hitEnd_);
            if (report)
                observer.Position(hitEnd_);
            return true;
        }
        // A window that is not full ended at the reader's limit or on Cancel, so there is nothing
        // later to search.
        if (!w.Full)
            return false;
        SlideWindow();
        start = 0;
    }
    return false;
}

bool RegexWindowMatcher::FillWindow() {
    BufStream& r = *reader_;
    Window& w = *window_;
    bool prevWord = false;
    w.Full = false;
    while (!w.Full && !observer_->Cancelled()) {
        // With no double bytes and no skipping, the bytes up to the next line break are copied in
        // one step; the break itself goes through AppendByte.
        if (plainBytes_ && AppendPlainRun())
            continue;
        const std::int32_t before = r.Position();
        const unsigned char c = r.ReadChar();
        if (r.Position() == before)
            break;
        if (!AppendByte(c, prevWord)) {
            // A character pair that does not fit waits for the next window.
            r.Seek(before);
            w.Full = true;
        }
        w.Full = w.Full || w.Fill == kWindowSize;
    }
    return w.Fill > 0 && !observer_->Cancelled();
}

bool RegexWindowMatcher::AppendPlainRun() {
    Window& w = *window_;
    const std::string_view bytes = reader_->Buffered();
    const std::size_t n = BytesBeforeLineBreak(
        bytes.substr(0, std::min(bytes.size(), static_cast<std::size_t>(kWindowSize - w.Fill))));
    if (n == 0)
        return false;
    NoteDropped();
    std::memcpy(&w.Text[static_cast<std::size_t>(w.Fill)], bytes.data(), n);
    w.Fill += static_cast<int>(n);
    w.Full = w.Fill == kWindowSize;
    reader_->Skip(n);
    observer_->Tick();
    return true;
}

bool RegexWindowMatcher::AppendByte(unsigned char c, bool& prevWord) {
    const bool word = !delimiters_[c];
    if (prevWord && !word)
        observer_->Tick();
    prevWord = word;
    if (doubleByte_ && codePage_.IsLeadByte(c))
        return AppendPair(c);
    // A whole run of line breaks becomes one space, and the other bytes of the run count as
    // dropped: for "a\r\n\r\nb" read from 0, the space is at index 1 and b at index 2 maps to
    // position 5.
    if (IsLineBreak(c)) {
        int run = 1;
        for (; IsLineBreak(reader_->PeekChar()); ++run)
            reader_->ReadChar();
        StoreByte(' ', 0);
        window_->Dropped += run - 1;
    } else if (skipping_ && skipSet_[caseSensitive_ ? c : lowerCaseMap_[c]]) {
        ++window_->Dropped;
    } else {
        StoreByte(c, 0);
    }
    return true;
}

bool RegexWindowMatcher::AppendPair(unsigned char lead) {
    // A pair needs two free places; when it does not fit, FillWindow seeks back so the lead byte
    // is read again after the slide.
    if (window_->Fill + 1 >= kWindowSize)
        return false;
    const std::int32_t before = reader_->Position();
    const unsigned char trail = reader_->ReadChar();
    if (reader_->Position() == before) {
        StoreByte(lead, 0);
        return true;
    }
    StoreByte(lead, 1);
    StoreByte(trail, 2);
    return true;
}

void RegexWindowMatcher::StoreByte(unsigned char c, std::uint8_t kind) {
    Window& w = *window_;
    NoteDropped();
    w.Text[w.Fill] = static_cast<char>(c);
    w.Kind[w.Fill++] = kind;
}

void RegexWindowMatcher::NoteDropped() {
    Window& w = *window_;
    // A step is added only when the dropped count has changed; a second change at the same index
    // overwrites that step. The first stored byte of a window always adds a step at index 0, so
    // WindowPosition always finds one.
    if (!w.Drops.empty() && w.Drops.back().Dropped == w.Dropped)
        return;
    if (!w.Drops.empty() && w.Drops.back().Index == w.Fill)
        w.Drops.back().Dropped = w.Dropped;
    else
        w.Drops.push_back({w.Fill, w.Dropped});
}

std::int32_t RegexWindowMatcher::WindowPosition(int index) const {
    const std::vector<DropStep>& drops = window_->Drops;
    const auto after = std::ranges::upper_bound(drops, index, {}, &DropStep::Index);
    // The last step at or before the index gives the bytes dropped before it: with steps {0,0} and
    // {2,3}, index 2 maps to hitStart_ + 5.
    return hitStart_ + index + std::prev(after)->Dropped;
}

void RegexWindowMatcher::SetRegExpHit(int start, int end) {
    BufStream& r = *reader_;
    const int fill = window_->Fill;
    // A match running to the window's end stops one byte after the last stored byte, before any
    // bytes dropped after it.
    const std::int32_t hitEnd = end >= fill ? WindowPosition(fill - 1) + 1 : WindowPosition(end);
    hitStart_ = std::min(WindowPosition(start), r.Limit() - 1);
    hitEnd_ = std::min(hitEnd, r.Limit());
    r.Seek(hitEnd_);
    // When the end falls inside a run of line breaks, the breaks before it are taken off the hit,
    // never going back past hitStart_.
    if (!IsLineBreak(r.PeekChar()))
        return;
    while (hitEnd_ > hitStart_) {
        r.Seek(hitEnd_ - 1);
        if (!IsLineBreak(r.PeekChar()))
            break;
        --hitEnd_;
    }
}

std::optional<RegExpMatch> RegexWindowMatcher::SearchWindow(int start,
                                                            const ChildWorker::StopCheck& stop) {
    const Window& w = *window_;
    const std::string_view text(w.Text.data(), static_cast<std::size_t>(w.Fill));
    return prefilter_ ? prefilter_->Search(*expression_, text, start)
                      : expression_->SearchText(text, start, stop);
}

void RegexWindowMatcher::SlideWindow() {
    Window& w = *window_;
    // The bytes after the first kWindowSlide move to the front and are searched again with the
    // next fill, so a match across the old boundary is still found.
    const int kept = w.Fill - kWindowSlide;
    std::memmove(w.Text.data(), w.Text.data() + kWindowSlide, static_cast<std::size_t>(kept));
    if (doubleByte_)
        std::memmove(w.Kind.data(), w.Kind.data() + kWindowSlide, static_cast<std::size_t>(kept));
    // The step in force at the new first byte becomes the first step.
    const auto first =
        std::prev(std::ranges::upper_bound(w.Drops, kWindowSlide, {}, &DropStep::Index));
    w.Drops.erase(w.Drops.begin(), first);
    for (DropStep& step : w.Drops)
        step.Index = std::max(0, step.Index - kWindowSlide);
    w.Fill = kept;
    // Index 0 now stands kWindowSlide bytes further on; the drop counts stay cumulative, so the
    // step kept at index 0 still covers every byte left out before it.
    hitStart_ += kWindowSlide;
}

} // namespace tavrinel
