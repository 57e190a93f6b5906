/*
 * Runs one pattern over the reader's current range and leaves the hit in hitStart_ and hitEnd_.
 * Word and tag patterns are parsed into terms_ and matched by a recursive walk. The walk reads one
 * token per word term, or two per word-tag pair in tag syntax. It backs up through PutBack, and
 * after a failed attempt it starts again one token later. Regular expressions instead run over a
 * window of prepared bytes, in which line-break runs become one space and skipped characters are
 * left out; each byte's dropped count maps it back to its file offset. The owner gets progress
 * ticks and is polled for cancellation throughout.
 */
#include "search/search_context.h"

#include "platform/code_page.h"
#include "session/concord_config.h"
#include "session/session.h"
#include "settings/languages.h"
#include "settings/search_rec.h"

#include <algorithm>
#include <cstring>

namespace tavrinel {

namespace {

bool IsLineBreak(unsigned char c) {
    return c == '\r' || c == '\n';
}

} // namespace

SearchContext::SearchContext(SearchOwner& owner, const Session& session, int language,
                             SearchSyntax syntax, bool caseSensitive, const CharSet& skipSet,
                             std::string_view pattern)
    : owner_(owner), common_(session.CommonConfig), language_(language), syntax_(syntax),
      caseSensitive_(caseSensitive), doubleByte_(session.Language(language).IsDoubleByte),
      codePage_(LanguageCodePageTable(session.Language(language).Language)),
      lowerCaseMap_(session.Language(language).LowerCaseMap),
      delimiters_(SearchDelimiterSet(common_, session.Language(language).NonWordChars, skipSet)),
      matcher_(session, language, caseSensitive, skipSet), skipping_(skipSet.any()),
      plainBytes_(!doubleByte_ && !skipping_) {
    ParsePattern(session, pattern, syntax, caseSensitive, language, terms_);
    // Only regular-expression searches use a window.
    if (syntax == SearchSyntax::Regex)
        window_ = std::make_unique<Window>();
    PrepareWordOpening(skipSet);
}

void SearchContext::PrepareWordOpening(const CharSet& skipSet) {
    // The fast skip applies only to text syntax with no word tags, no skip-equal option, no
    // skipping characters, and a word as the first term.
    if (syntax_ != SearchSyntax::Text || common_.WordTag != WordTagMode::None ||
        common_.UseSkipEqualChars || skipSet.any() || terms_.empty() ||
        terms_.front().kind != TermKind::Word)
        return;
    const std::string& word = terms_.front().text;
    std::size_t plain = word.size();
    // The opening is the part of the word before its first wildcard; with '*' as the zero-or-more
    // wildcard, "walk*ing" gives "walk". find returns npos when a wildcard is absent, so min
    // leaves `plain` unchanged.
    for (char wildcard : {common_.WildCard0orMore, common_.WildCard0or1, common_.WildCardExactly1})
        if (wildcard != '\0')
            plain = std::min(plain, word.find(wildcard));
    // An empty opening (the word begins with a wildcard), or one that begins with a delimiter,
    // turns the skip off.
    if (plain == 0 || delimiters_[static_cast<unsigned char>(word.front())])
        return;
    std::array<unsigned char, 256> fold = lowerCaseMap_;
    // Case-sensitive searches get an identity table, so the skip compares bytes exactly.
    if (caseSensitive_)
        for (int b = 0; b < 256; ++b)
            fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    wordOpening_.emplace(std::string_view(word).substr(0, plain), fold);
}

bool SearchContext::SkipToCandidate() {
    // Without an opening, each attempt starts right where the reader stands.
    if (!wordOpening_)
        return true;
    BufStream& r = *reader_;
    const std::int32_t from = r.Position();
    if (!r.SkipToWordStart(*wordOpening_, delimiters_))
        return false;
    // The attempt starts where reading word by word would have started it: right after the
    // delimiter that ended the word before the candidate, or where the skip began.
    const std::int32_t candidate = r.Position();
    std::int32_t runStart = candidate;
    while (runStart > from && delimiters_[r.ReadPrev()])
        --runStart;
    hitStart_ = runStart > from ? runStart + 1 : from;
    // ReadPrev moved the reader, so it is returned to the candidate before the walk reads the
    // word.
    r.Seek(candidate);
    owner_.ProgressTick();
    return !owner_.Cancelled();
}

bool SearchContext::FindNext(BufStream& reader, bool report) {
    reader_ = &reader;
    // Each call records its starting position as the hit start; the regular-expression path
    // adjusts it further.
    hitStart_ = reader.Position();
    owner_.ProgressTick();
    if (syntax_ == SearchSyntax::Regex)
        return FindRegExp(report);
    if (terms_.empty())
        return false;
    ++owner_.WordsTried;
    while (true) {
        if (!SkipToCandidate())
            return false;
        // Each attempt starts with no restart point; the first token it reads records where the
        // next attempt would begin.
        restart_ = -1;
        lastTokenEmpty_ = false;
        if (Walk(0)) {
            hitEnd_ = reader.Position();
            if (report)
                owner_.ProgressUpdate(hitStart_);
            return true;
        }
        owner_.ProgressTick();
        // lastTokenEmpty_ means the range ran out of tokens, so no later attempt could match.
        if (owner_.Cancelled() || lastTokenEmpty_)
            return false;
        // An attempt that read nothing (a pattern opening with spans of no words) starts
        // again one token further.
        if (restart_ < 0 && !ReadToken())
            return false;
        // The next attempt starts right after the first token of the failed one, and the reported
        // hit start moves there with it.
        NoteRestart();
        PutBack(restart_);
        hitStart_ = restart_;
        ++owner_.WordsTried;
        if (report)
            owner_.ProgressUpdate(hitStart_);
    }
}

// Tokens

bool SearchContext::ReadToken() {
    tokenLength_ = 0;
    tokenClass_ = CharType::Word;
    const bool found =
        common_.WordTag == WordTagMode::None ? ReadPlainToken() : ReadClassifiedToken();
    // Unless the search is case-sensitive, the token is lowered through the language's table after
    // it is read.
    if (found && !caseSensitive_)
        for (std::size_t i = 0; i < tokenLength_; ++i)
            token_[i] = static_cast<char>(lowerCaseMap_[static_cast<unsigned char>(token_[i])]);
    // The token is NUL-terminated in token_ for Token().
    token_[tokenLength_] = '\0';
    lastTokenEmpty_ = tokenLength_ == 0;
    return !lastTokenEmpty_;
}

// The end of the range shows as a read that does not move the position. Leading delimiters are
// skipped, then bytes are taken up to the next delimiter, which is consumed too. Only kMaxWord
// bytes are kept, but the rest of a long word is still read past.
bool SearchContext::ReadPlainToken() {
    BufStream& r = *reader_;
    std::int32_t before = r.Position();
    unsigned char c = r.ReadChar();
    while (r.Position() != before && delimiters_[c]) {
        before = r.Position();
        c = r.ReadChar();
    }
    while (r.Position() != before && !delimiters_[c]) {
        if (tokenLength_ < BufStream::kMaxWord)
            token_[tokenLength_++] = static_cast<char>(c);
        before = r.Position();
        c = r.ReadChar();
    }
    return tokenLength_ > 0;
}

bool SearchContext::ReadClassifiedToken() {
    BufStream& r = *reader_;
    Classified k = r.ReadClassified();
    // Bytes that are neither word nor tag are skipped; a token is a run of bytes of the same type.
    while (k.Type != CharType::None && k.Type != CharType::Word && k.Type != CharType::POSTag)
        k = r.ReadClassified();
    if (k.Type == CharType::None)
        return false;
    tokenClass_ = k.Type;
    bool cut = false;
    std::int32_t before = r.Position();
    for (; k.Type == tokenClass_; before = r.Position(), k = r.ReadClassified()) {
        if (tokenLength_ < BufStream::kMaxWord)
            token_[tokenLength_++] = static_cast<char>(k.Char);
        else
            cut = true;
    }
    // The byte that ended the run is put back unless the range ended, so the next token starts at
    // it.
    if (k.Type != CharType::None)
        PutBack(before);
    if (tokenClass_ == CharType::POSTag)
        TrimWordTag(cut);
    return true;
}

void SearchContext::TrimWordTag(bool cut) {
    // The stored tag text drops its delimiter, or its start string and the byte after it and
    // (when it was not cut) its stop character.
    std::size_t front = common_.WordTag == WordTagMode::Delimited
                            ? 1
                            : static_cast<std::size_t>(reader_->MatchedStartLen()) + 1;
    // Example: with MatchedStartLen 2 and a 9-byte uncut tag, front is 3 and back is 1, leaving 5
    // bytes. The min calls keep short tokens from underflowing: a 2-byte token ends up empty.
    std::size_t back = common_.WordTag == WordTagMode::Delimited || cut ? 0 : 1;
    front = std::min(front, tokenLength_);
    back = std::min(back, tokenLength_ - front);
    std::memmove(token_.data(), token_.data() + front, tokenLength_ - front - back);
    tokenLength_ -= front + back;
}

void SearchContext::PutBack(std::int32_t position) {
    // Every backtrack in the walk goes through here, seeking and then resetting the reader's
    // state.
    reader_->Seek(position);
    reader_->ResetState();
}

void SearchContext::NoteRestart() {
    // Only the position after an attempt's first token is kept.
    if (restart_ < 0)
        restart_ = reader_->Position();
}

// Term walk

bool SearchContext::Walk(std::size_t d) {
    owner_.ProgressTick();
    // An index past the last term fails; callers test for the last term themselves and succeed
    // there without recursing.
    if (owner_.Cancelled() || d >= terms_.size())
        return false;
    switch (terms_[d].kind) {
    case TermKind::RegExp:
        throw Error("Missplaced case.");
    case TermKind::WordSpan:
        return WalkSpan(d);
    case TermKind::OpenSpan:
        return WalkOpenSpan(d);
    default:
        return syntax_ == SearchSyntax::Tag ? WalkPair(d) : WalkWord(d);
    }
}

bool SearchContext::WalkWord(std::size_t d) {
    if (!ReadToken())
        return false;
    NoteRestart();
    // A tag token never matches a word term.
    if (TokenIsTag() || !matcher_.MatchWord(Token(), terms_[d].text))
        return false;
    return d + 1 >= terms_.size() || Walk(d + 1);
}

bool SearchContext::WalkPair(std::size_t d) {
    // A word and its tag form a pair at d and d+1, ordered as TagFirst says; a pair cut off at the
    // last index fails.
    if (d + 1 >= terms_.size())
        return false;
    const bool first = restart_ < 0;
    const bool tagFirst = TagFirst(common_);
    const Term& word = terms_[tagFirst ? d + 1 : d];
    const Term& tag = terms_[tagFirst ? d : d + 1];
    const bool matched =
        tagFirst ? WalkTagFirst(tag, word, first) : WalkWordFirst(word, tag, first);
    // On an attempt's first pair the restart point is noted after the pair, or after its
    // companion, which PassCompanion has read past.
    if (first)
        NoteRestart();
    if (!matched)
        return false;
    return d + 2 >= terms_.size() || Walk(d + 2);
}

bool SearchContext::WalkTagFirst(const Term& tag, const Term& word, bool first) {
    if (!ReadToken())
        return false;
    if (!TokenIsTag())
        return IsOptionalTag(tag, common_) && matcher_.MatchWord(Token(), word.text);
    if (!matcher_.MatchTag(Token(), tag)) {
        if (first)
            PassCompanion(false);
        return false;
    }
    const std::int32_t afterTag = reader_->Position();
    if (!ReadToken())
        return false;
    if (TokenIsTag()) {
        // A tag where a word is expected is put back and the pair fails.
        PutBack(afterTag);
        return false;
    }
    return matcher_.MatchWord(Token(), word.text);
}

bool SearchContext::WalkWordFirst(const Term& word, const Term& tag, bool first) {
    if (!ReadToken() || TokenIsTag())
        return false;
    if (!matcher_.MatchWord(Token(), word.text)) {
        if (first)
            PassCompanion(true);
        return false;
    }
    const std::int32_t afterWord = reader_->Position();
    const bool optional = IsOptionalTag(tag, common_);
    if (!ReadToken())
        return optional;
    if (TokenIsTag())
        return matcher_.MatchTag(Token(), tag);
    // The next token is not a tag, so it is put back for the following term to read.
    PutBack(afterWord);
    return optional;
}

void SearchContext::PassCompanion(bool wantTag) {
    const std::int32_t before = reader_->Position();
    // It stays read past only when it is of the companion kind (a tag when wantTag is set), so the
    // next attempt does not start on the failed pair's companion.
    if (ReadToken() && TokenIsTag() != wantTag)
        PutBack(before);
}

bool SearchContext::ReadSpanWord() {
    // A spanned word is one token, or a word and its tag in tag syntax.
    const int tokens = syntax_ == SearchSyntax::Tag ? 2 : 1;
    for (int i = 0; i < tokens; ++i) {
        if (!ReadToken())
            return false;
        NoteRestart();
    }
    return true;
}

bool SearchContext::WalkFromHere(std::size_t d) {
    const std::int32_t position = reader_->Position();
    if (Walk(d))
        return true;
    // Restoring the position lets the caller read one more word and try the rest of the pattern
    // again.
    PutBack(position);
    return false;
}

bool SearchContext::WalkSpan(std::size_t d) {
    // Example: with MatchWordsLo 1 and MatchWordsHi 3, the rest is tried after 1, 2 and 3 words;
    // the fourth read makes n 4, which is over 3, and fails.
    int n = common_.MatchWordsLo;
    for (int i = 0; i < n; ++i)
        if (!ReadSpanWord())
            return false;
    if (d + 1 >= terms_.size())
        return true;
    // When the lower bound reaches the upper, exactly MatchWordsLo words are spanned.
    if (n >= common_.MatchWordsHi)
        return Walk(d + 1);
    while (!WalkFromHere(d + 1)) {
        if (owner_.Cancelled() || !ReadSpanWord() || ++n > common_.MatchWordsHi)
            return false;
    }
    return true;
}

bool SearchContext::WalkOpenSpan(std::size_t d) {
    // A trailing open span matches without reading anything; otherwise any number of tokens may be
    // skipped, with no upper bound.
    if (d + 1 >= terms_.size())
        return true;
    while (!WalkFromHere(d + 1)) {
        if (owner_.Cancelled() || !ReadToken())
            return false;
        NoteRestart();
    }
    return true;
}

// Regular-expression window search

bool SearchContext::FindRegExp(bool report) {
    BufStream& r = *reader_;
    Window& w = *window_;
    int start = 0;
    // When possible the window begins one byte before the hit start, so that byte is in the window
    // text, while matches are sought from index 1.
    if (hitStart_ > r.WindowStart()) {
        --hitStart_;
        start = 1;
    }
    r.Seek(hitStart_);
    w.fill = 0;
    w.dropped = 0;
    RegExp& expression = *terms_.front().expression;
    while (FillWindow()) {
        std::string_view text(w.text.data(), static_cast<std::size_t>(w.fill));
        auto match = expression.SearchText(text, start);
        // In double-byte text a match that starts on a trail byte is retried one byte further on.
        while (match && doubleByte_ && w.kind[match->Start] == 2)
            match = expression.SearchText(text, match->Start + 1);
        if (match) {
            SetRegExpHit(match->Start, match->End);
            r.Seek(hitEnd_);
            if (report)
                owner_.ProgressUpdate(hitEnd_);
            return true;
        }
        // A window that is not full holds the rest of the range, so no match means none exists.
        if (!w.full)
            return false;
        SlideWindow();
        // After the slide the kept bytes have already been searched as part of this window, so the
        // search restarts at 0 over the whole window.
        start = 0;
    }
    return false;
}

bool SearchContext::FillWindow() {
    BufStream& r = *reader_;
    Window& w = *window_;
    bool prevWord = false;
    w.full = false;
    while (!w.full && !owner_.Cancelled()) {
        // On the plain path whole runs are copied, and only line breaks fall through to the
        // byte-by-byte path.
        if (plainBytes_ && AppendPlainRun())
            continue;
        const std::int32_t before = r.Position();
        const unsigned char c = r.ReadChar();
        // A read that does not move the position is the end of the range.
        if (r.Position() == before)
            break;
        if (!AppendByte(c, prevWord)) {
            // A character pair that does not fit waits for the next window.
            r.Seek(before);
            w.full = true;
        }
        // A window also counts as full once it holds kWindowSize bytes.
        w.full = w.full || w.fill == kWindowSize;
    }
    return w.fill > 0 && !owner_.Cancelled();
}

bool SearchContext::AppendPlainRun() {
    Window& w = *window_;
    const std::string_view bytes = reader_->Buffered();
    const std::size_t limit =
        std::min(bytes.size(), static_cast<std::size_t>(kWindowSize - w.fill));
    std::size_t n = 0;
    // The run stops before a line break so that AppendByte can collapse the break; no byte in the
    // run is dropped, so the dropped count is copied unchanged.
    while (n < limit && !IsLineBreak(static_cast<unsigned char>(bytes[n])))
        ++n;
    if (n == 0)
        return false;
    std::memcpy(&w.text[static_cast<std::size_t>(w.fill)], bytes.data(), n);
    std::fill_n(&w.drop[static_cast<std::size_t>(w.fill)], n, w.dropped);
    std::fill_n(&w.kind[static_cast<std::size_t>(w.fill)], n, std::uint8_t{0});
    w.fill += static_cast<int>(n);
    w.full = w.fill == kWindowSize;
    reader_->Skip(n);
    owner_.ProgressTick();
    return true;
}

bool SearchContext::AppendByte(unsigned char c, bool& prevWord) {
    const bool word = !delimiters_[c];
    if (prevWord && !word)
        owner_.ProgressTick();
    prevWord = word;
    if (doubleByte_ && codePage_.IsLeadByte(c))
        return AppendPair(c);
    if (IsLineBreak(c)) {
        // A run of CR and LF bytes becomes one space and the rest of the run counts as dropped: CR
        // LF CR LF gives a run of 4, one space, and the dropped count grows by 3.
        int run = 1;
        for (; IsLineBreak(reader_->PeekChar()); ++run)
            reader_->ReadChar();
        StoreByte(' ', 0);
        window_->dropped += run - 1;
    } else if (skipping_ && matcher_.SkipSet()[caseSensitive_ ? c : lowerCaseMap_[c]]) {
        ++window_->dropped;
    } else {
        StoreByte(c, 0);
    }
    return true;
}

bool SearchContext::AppendPair(unsigned char lead) {
    // A pair needs two slots: at fill 8191 only one is left, so false is returned and the lead
    // byte is read again into the next window.
    if (window_->fill + 1 >= kWindowSize)
        return false;
    const std::int32_t before = reader_->Position();
    const unsigned char trail = reader_->ReadChar();
    // When the range ends after the lead byte, it is stored alone as a single byte.
    if (reader_->Position() == before) {
        StoreByte(lead, 0);
        return true;
    }
    StoreByte(lead, 1);
    StoreByte(trail, 2);
    return true;
}

void SearchContext::StoreByte(unsigned char c, std::uint8_t kind) {
    Window& w = *window_;
    w.text[w.fill] = static_cast<char>(c);
    w.drop[w.fill] = w.dropped;
    w.kind[w.fill++] = kind;
}

std::int32_t SearchContext::WindowPosition(int index) const {
    // hitStart_ is the file offset of window byte 0; with hitStart_ 1000, index 5 and 3 bytes
    // dropped before it, the offset is 1008.
    return hitStart_ + index + window_->drop[index];
}

void SearchContext::SetRegExpHit(int start, int end) {
    BufStream& r = *reader_;
    const int fill = window_->fill;
    // A match reaching the end of the fill ends one past the last byte, so bytes dropped after
    // that byte are not included in the hit.
    const std::int32_t hitEnd = end >= fill ? WindowPosition(fill - 1) + 1 : WindowPosition(end);
    hitStart_ = std::min(WindowPosition(start), r.Limit() - 1);
    hitEnd_ = std::min(hitEnd, r.Limit());
    r.Seek(hitEnd_);
    if (!IsLineBreak(r.PeekChar()))
        return;
    // A hit that stops inside a line-break run is pulled back before the run: a window ending on
    // the space for CR LF at offset 3 gives an end of 4, between CR and LF, which is trimmed to 3.
    while (hitEnd_ > hitStart_) {
        r.Seek(hitEnd_ - 1);
        if (!IsLineBreak(r.PeekChar()))
            break;
        --hitEnd_;
    }
}

void SearchContext::SlideWindow() {
    Window& w = *window_;
    // This runs only on a full window, which holds 8191 or 8192 bytes, so 4095 or 4096 bytes are
    // kept.
    const int kept = w.fill - kWindowSlide;
    std::memmove(w.text.data(), w.text.data() + kWindowSlide, static_cast<std::size_t>(kept));
    std::memmove(w.drop.data(), w.drop.data() + kWindowSlide,
                 static_cast<std::size_t>(kept) * sizeof(std::int32_t));
    std::memmove(w.kind.data(), w.kind.data() + kWindowSlide, static_cast<std::size_t>(kept));
    w.fill = kept;
    // Dropped counts run from the start of the window series, so moving hitStart_ forward keeps
    // WindowPosition correct for every kept byte.
    hitStart_ += kWindowSlide;
}

} // namespace tavrinel
