/*
 * Finds the next occurrence of a parsed text or tag pattern in a `BufStream`, token by token.
 * `FindNext` loops: `SkipToCandidate` may jump ahead to words that open with the first term's
 * literal prefix, then `Walk` fits the terms recursively from index 0 through the word, word-tag
 * pair, fixed span and open span handlers, which read with `ReadToken` and backtrack with
 * `PutBack`. Each attempt records in `restart_` where its first token or pair ended, and a failed
 * attempt resumes there, so attempts start one token or pair apart. `reader_` and `observer_` are
 * set by `FindNext` or `MatchAt` and used by all the helpers, so one of those two must run first.
 */
#include "search/word_pattern_matcher.h"

#include "platform/error.h"
#include "session/concord_config.h"
#include "session/session.h"
#include "settings/search_rec.h"

#include <algorithm>
#include <cstring>

namespace tavrinel {

// `delimiters_` may use `common_` here because `common_` is declared, and so initialized, before
// it.
WordPatternMatcher::WordPatternMatcher(const Session& session, int language, SearchSyntax syntax,
                                       bool caseSensitive, const CharSet& skipSet,
                                       std::string_view pattern)
    : common_(session.CommonConfig), syntax_(syntax), caseSensitive_(caseSensitive),
      lowerCaseMap_(session.Language(language).LowerCaseMap),
      delimiters_(SearchDelimiterSet(common_, session.Language(language).NonWordChars, skipSet)),
      matcher_(session, language, caseSensitive, skipSet) {
    ParsePattern(session, pattern, syntax, caseSensitive, language, terms_);
    // Must follow parsing, because it inspects `terms_.front()`.
    PrepareWordOpening(skipSet);
}

// The shortcut is used only for text syntax with no word tags, no equal-character matching and an
// empty skip set. Any of these lets a matching corpus word differ byte for byte from the pattern's
// literal opening.
void WordPatternMatcher::PrepareWordOpening(const CharSet& skipSet) {
    if (syntax_ != SearchSyntax::Text || common_.WordTag != WordTagMode::None ||
        common_.UseSkipEqualChars || skipSet.any() || terms_.empty() ||
        terms_.front().Kind != TermKind::Word)
        return;
    const std::string& word = terms_.front().Text;
    // `plain` becomes the length of the literal prefix before the first wildcard. For "comp*er" it
    // is 4, giving the opening "comp"; for "*ing" it is 0, and there is no shortcut. A wildcard
    // set to '\0' is not searched for.
    std::size_t plain = word.size();
    for (char wildcard : {common_.WildCard0orMore, common_.WildCard0or1, common_.WildCardExactly1})
        if (wildcard != '\0')
            plain = std::min(plain, word.find(wildcard));
    // A first byte that is a delimiter can never open a corpus word.
    if (plain == 0 || delimiters_[static_cast<unsigned char>(word.front())])
        return;
    // Uses the identity map when the search is case-sensitive and the language's lower-case map
    // otherwise. The opening holds a view into the first term's text, which lives in `terms_` as
    // long as the matcher does.
    std::array<unsigned char, 256> fold = lowerCaseMap_;
    if (caseSensitive_)
        for (int b = 0; b < 256; ++b)
            fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    wordOpening_.emplace(std::string_view(word).substr(0, plain), fold);
}

// Without a word opening, every position is a candidate.
bool WordPatternMatcher::SkipToCandidate() {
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
    // Walks backward over the delimiter run before the candidate, stopping at `from` so that the
    // attempt never starts before where this skip began.
    while (runStart > from && delimiters_[r.ReadPrev()])
        --runStart;
    hitStart_ = runStart > from ? runStart + 1 : from;
    // `ReadPrev` moved the reader backward, so it is returned to the candidate before the walk
    // reads from it.
    r.Seek(candidate);
    observer_->Tick();
    return !observer_->Cancelled();
}

bool WordPatternMatcher::FindNext(BufStream& reader, SearchObserver& observer, bool report) {
    reader_ = &reader;
    observer_ = &observer;
    hitStart_ = reader.Position();
    observer.Tick();
    // An empty pattern never matches.
    if (terms_.empty())
        return false;
    observer.WordTried();
    while (true) {
        if (!SkipToCandidate())
            return false;
        // Per-attempt state: no restart point is known yet and the range end has not been hit.
        restart_ = -1;
        reachedEnd_ = false;
        if (Walk(0)) {
            hitEnd_ = reader.Position();
            if (report)
                observer.Position(hitStart_);
            return true;
        }
        observer.Tick();
        // Stops on cancellation, or when the failed attempt ran into the range end, since a later
        // start can only see less text.
        if (observer.Cancelled() || reachedEnd_)
            return false;
        // An attempt that read nothing (a pattern opening with spans of no words) starts
        // again one token further.
        if (restart_ < 0 && !ReadToken())
            return false;
        NoteRestart();
        // Rewinds to one token or pair past where the failed attempt began, with the reader's
        // classification state reset.
        PutBack(restart_);
        hitStart_ = restart_;
        observer.WordTried();
        if (report)
            observer.Position(hitStart_);
    }
}

// A single attempt with no candidate skipping and no retry. Unlike `FindNext`, it always reports
// the position on a match.
bool WordPatternMatcher::MatchAt(BufStream& reader, SearchObserver& observer,
                                 std::int32_t position) {
    reader_ = &reader;
    observer_ = &observer;
    PutBack(position);
    hitStart_ = position;
    observer.WordTried();
    restart_ = -1;
    reachedEnd_ = false;
    if (!Walk(0))
        return false;
    hitEnd_ = reader.Position();
    observer.Position(hitStart_);
    return true;
}

// Tokens

bool WordPatternMatcher::ReadToken() {
    // The length and class are reset first. When case is ignored the token is folded, so that it
    // compares with the pattern, which is folded the same way. The buffer is NUL-terminated even
    // when no token was found.
    tokenLength_ = 0;
    tokenClass_ = CharType::Word;
    const bool found =
        common_.WordTag == WordTagMode::None ? ReadPlainToken() : ReadClassifiedToken();
    if (found && !caseSensitive_)
        for (std::size_t i = 0; i < tokenLength_; ++i)
            token_[i] = static_cast<char>(lowerCaseMap_[static_cast<unsigned char>(token_[i])]);
    token_[tokenLength_] = '\0';
    // A tag token may be empty once trimmed (a punctuation tag); it is still a token.
    reachedEnd_ = !found;
    return found;
}

// The range end shows as a `ReadChar` that does not move the position. Leading delimiters are
// passed, then non-delimiters are collected. Bytes beyond `kMaxWord` are read but dropped, so an
// over-long word is consumed whole but stored cut short.
bool WordPatternMatcher::ReadPlainToken() {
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

// Classified characters other than word and tag characters are passed over, and `None` marks the
// end of the range. A run of one class is collected; bytes beyond `kMaxWord` are dropped, with
// `cut` noted for `TrimWordTag`.
bool WordPatternMatcher::ReadClassifiedToken() {
    BufStream& r = *reader_;
    Classified k = r.ReadClassified();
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
    // The character that ended the run belongs to the next token, so the reader goes back to just
    // before it. At the range end there is nothing to put back.
    if (k.Type != CharType::None)
        PutBack(before);
    if (tokenClass_ == CharType::POSTag)
        TrimWordTag(cut);
    return true;
}

// In delimited mode only the first byte goes. Otherwise the start string plus one byte go from the
// front, and one stop byte from the back unless the token was cut, since a cut token never stored
// its stop byte.
void WordPatternMatcher::TrimWordTag(bool cut) {
    // The stored tag text drops its delimiter, or its start string and the byte after it and
    // (when it was not cut) its stop character.
    std::size_t front = common_.WordTag == WordTagMode::Delimited
                            ? 1
                            : static_cast<std::size_t>(reader_->MatchedStartLen()) + 1;
    std::size_t back = common_.WordTag == WordTagMode::Delimited || cut ? 0 : 1;
    // Clamping keeps a short tag from underflowing. For example, with length 2 and front 3, front
    // becomes 2, back becomes min(1, 0) = 0, and the tag is left empty.
    front = std::min(front, tokenLength_);
    back = std::min(back, tokenLength_ - front);
    std::memmove(token_.data(), token_.data() + front, tokenLength_ - front - back);
    tokenLength_ -= front + back;
}

// Every backtrack goes through here, so the reader never carries classification state from bytes
// it has already read past.
void WordPatternMatcher::PutBack(std::int32_t position) {
    reader_->Seek(position);
    reader_->ResetState();
}

// Only the first call in an attempt records anything: the position after that attempt's first
// token or pair.
void WordPatternMatcher::NoteRestart() {
    if (restart_ < 0)
        restart_ = reader_->Position();
}

// Term walk

bool WordPatternMatcher::Walk(std::size_t d) {
    // Ticks and checks for cancellation at every term depth. A depth past the last term fails; the
    // handlers check for the last term before they recurse.
    observer_->Tick();
    if (observer_->Cancelled() || d >= terms_.size())
        return false;
    switch (terms_[d].Kind) {
    case TermKind::RegExp:
        throw Error("Missplaced case.");
    case TermKind::WordSpan:
        return WalkSpan(d);
    case TermKind::OpenSpan:
        return WalkOpenSpan(d);
    default:
        // Any other kind of term is one word in text syntax; in tag syntax it starts a word-tag
        // pair that uses terms d and d + 1.
        return syntax_ == SearchSyntax::Tag ? WalkPair(d) : WalkWord(d);
    }
}

bool WordPatternMatcher::WalkWord(std::size_t d) {
    if (!ReadToken())
        return false;
    NoteRestart();
    // A tag token never matches a word term.
    if (TokenIsTag() || !matcher_.MatchWord(Token(), terms_[d].Text))
        return false;
    return d + 1 >= terms_.size() || Walk(d + 1);
}

// Which of the two terms is the tag depends on `TagFirst`. `first` means no restart point has been
// recorded yet. The restart point is set only after the whole pair, and after any companion
// passed, so a retry starts at the next pair.
bool WordPatternMatcher::WalkPair(std::size_t d) {
    if (d + 1 >= terms_.size())
        return false;
    const bool first = restart_ < 0;
    const bool tagFirst = TagFirst(common_);
    const Term& word = terms_[tagFirst ? d + 1 : d];
    const Term& tag = terms_[tagFirst ? d : d + 1];
    const bool matched =
        tagFirst ? WalkTagFirst(tag, word, first) : WalkWordFirst(word, tag, first);
    if (first)
        NoteRestart();
    if (!matched)
        return false;
    return d + 2 >= terms_.size() || Walk(d + 2);
}

bool WordPatternMatcher::WalkTagFirst(const Term& tag, const Term& word, bool first) {
    if (!ReadToken())
        return false;
    // A word with no tag before it matches only when the tag term is optional.
    if (!TokenIsTag())
        return IsOptionalTag(tag, common_) && matcher_.MatchWord(Token(), word.Text);
    if (!matcher_.MatchTag(Token(), tag)) {
        // On the first pair of an attempt, the word after the rejected tag is passed too, so the
        // restart point lands after the whole pair.
        if (first)
            PassCompanion(false);
        return false;
    }
    const std::int32_t afterTag = reader_->Position();
    if (!ReadToken())
        return false;
    // Two tags in a row: the reader goes back to just after the first tag and the pair fails.
    if (TokenIsTag()) {
        PutBack(afterTag);
        return false;
    }
    return matcher_.MatchWord(Token(), word.Text);
}

bool WordPatternMatcher::WalkWordFirst(const Term& word, const Term& tag, bool first) {
    if (!ReadToken() || TokenIsTag())
        return false;
    if (!matcher_.MatchWord(Token(), word.Text)) {
        if (first)
            PassCompanion(true);
        return false;
    }
    const std::int32_t afterWord = reader_->Position();
    const bool optional = IsOptionalTag(tag, common_);
    // The range ended right after the word, so the pair holds only if the tag is optional.
    if (!ReadToken())
        return optional;
    if (TokenIsTag())
        return matcher_.MatchTag(Token(), tag);
    // An untagged word follows. It is put back for the next term, and the pair holds only if the
    // tag is optional.
    PutBack(afterWord);
    return optional;
}

// Reads one token and keeps it consumed only if its class is the one wanted; otherwise the reader
// goes back to where it was.
void WordPatternMatcher::PassCompanion(bool wantTag) {
    const std::int32_t before = reader_->Position();
    if (ReadToken() && TokenIsTag() != wantTag)
        PutBack(before);
}

bool WordPatternMatcher::ReadSpanWord() {
    const int tokens = syntax_ == SearchSyntax::Tag ? 2 : 1;
    for (int i = 0; i < tokens; ++i) {
        if (!ReadToken())
            return false;
        // Only the first call in an attempt sets the restart point.
        NoteRestart();
    }
    return true;
}

bool WordPatternMatcher::WalkFromHere(std::size_t d) {
    const std::int32_t position = reader_->Position();
    if (Walk(d))
        return true;
    PutBack(position);
    return false;
}

// Reads `MatchWordsLo` words first, then tries the rest of the pattern after each further word up
// to `MatchWordsHi`. With Lo 1 and Hi 3, the rest is tried after 1, 2 and 3 words; a fourth read
// makes n 4, which exceeds 3, and the span fails. A span that ends the pattern is satisfied after
// Lo words.
bool WordPatternMatcher::WalkSpan(std::size_t d) {
    int n = common_.MatchWordsLo;
    for (int i = 0; i < n; ++i)
        if (!ReadSpanWord())
            return false;
    if (d + 1 >= terms_.size())
        return true;
    // When Lo is at least Hi, the span has a fixed length and there is nothing to retry.
    if (n >= common_.MatchWordsHi)
        return Walk(d + 1);
    while (!WalkFromHere(d + 1)) {
        if (observer_->Cancelled() || !ReadSpanWord() || ++n > common_.MatchWordsHi)
            return false;
    }
    return true;
}

// Takes any number of tokens, zero included, and reads single tokens even in tag syntax. When it
// ends the pattern it matches at once without reading.
bool WordPatternMatcher::WalkOpenSpan(std::size_t d) {
    if (d + 1 >= terms_.size())
        return true;
    while (!WalkFromHere(d + 1)) {
        if (observer_->Cancelled() || !ReadToken())
            return false;
        NoteRestart();
    }
    return true;
}

} // namespace tavrinel
