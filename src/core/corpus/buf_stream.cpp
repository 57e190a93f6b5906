/*
 * Reads one corpus file through a buffer window that either holds its own copy of the bytes, read
 * with `LockedRead`, or points straight into the source's mapped bytes. `bufferPos_`, `cur_`,
 * `end_` and `count_` together give the file offset of the buffer, the position, the readable end
 * and the bytes loaded; `limit_` and `windowStart_` bound what may be read. Plain bytes are
 * classified by one table lookup in `plainClass_`, and the rest go through a tag and word-tag
 * state machine; `ClassifyRange` stores a whole window's classes so that words can also be read
 * backwards. `Configure` must build the tables before classified reading, and searches slide the
 * window forward while keeping enough bytes to find text that straddles two windows.
 */
#include "corpus/buf_stream.h"

#include "platform/error.h"
#include "settings/common_config.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrinel {
namespace {

constexpr unsigned char kCR = '\r';
constexpr unsigned char kLF = '\n';

/// A stop character; "#" stands for any of space, carriage return and line feed.
CharSet StopSet(char stop) {
    CharSet set;
    if (stop == '#') {
        set.set(' ');
        set.set(kCR);
        set.set(kLF);
    } else {
        set.set(static_cast<unsigned char>(stop));
    }
    return set;
}

// The same three bytes that a "#" stop character stands for in `StopSet`; the boundary test of
// searches uses them.
bool IsBoundaryByte(unsigned char c) {
    return c == ' ' || c == kCR || c == kLF;
}

/// Index of the first byte of `bytes` [i, end) for which `marked` holds; `end` when none does.
/// Eight bytes are tested at a time with one branch: most bytes are not marked.
template <class Marked> int FirstWhere(const unsigned char* bytes, int i, int end, Marked marked) {
    // The block loop only finds the 8-byte block that holds the first marked byte, and the byte
    // loop then walks to it: with i=0, end=20 and only byte 13 marked, the block at 0 passes, the
    // block at 8 breaks with i=8, and the byte loop stops at 13. Fewer than 8 trailing bytes go to
    // the byte loop directly.
    for (; i + 8 <= end; i += 8) {
        int any = 0;
        for (int k = 0; k < 8; ++k)
            any |= static_cast<int>(marked(bytes[i + k]));
        if (any)
            break;
    }
    while (i < end && !marked(bytes[i]))
        ++i;
    return i;
}

} // namespace

// The buffer has one byte more than `kBufferSize` so that `ReadIntoBuffer` can put a 0 after a
// full buffer.
BufStream::BufStream(SynchroStream& source, int language)
    : source_(source), language_(language), limit_(source.Size()),
      buffer_(std::make_unique<unsigned char[]>(kBufferSize + 1)), data_(buffer_.get()) {
    // The tables must exist before `Fill` and any read; this call also sets `configured_`, so a
    // later `Configure` with the default settings returns at once.
    Configure(CommonConcordConfig{}, {});
    Fill(0);
}

void BufStream::Configure(const CommonConcordConfig& common, std::string_view nonWordChars) {
    // Each hit's line configures the file's reader again: the tables are rebuilt only when a
    // setting changed.
    if (configured_ && SameSettings(common, nonWordChars))
        return;
    configured_ = true;
    settings_ = {WildCards(common),       std::string(nonWordChars),
                 common.TagStart,         common.TagStop,
                 common.WordTag,          common.WordTagStop,
                 common.WordTagDelimiter, common.WordTagStarts};
    delimiters_.reset();
    // Every byte up to and including the space is a delimiter whatever the settings: control
    // bytes, tab, CR and LF.
    for (int b = 0; b <= ' '; ++b)
        delimiters_.set(b);
    for (char c : settings_.WildCards)
        delimiters_.set(static_cast<unsigned char>(c));
    for (char c : nonWordChars)
        delimiters_.set(static_cast<unsigned char>(c));
    tagStartChar_ = static_cast<unsigned char>(common.TagStart);
    tagStopSet_ = StopSet(common.TagStop);
    // Only a mode comparing at or below `StartStrings` is kept; any other value turns word tags
    // off.
    wordTagMode_ = common.WordTag <= WordTagMode::StartStrings ? common.WordTag : WordTagMode::None;
    wordTagStarts_.clear();
    wordTagFirstChars_.reset();
    // Empty start strings are dropped: they have no first byte to mark in `wordTagFirstChars_`.
    for (const std::string& s : common.WordTagStarts)
        if (!s.empty()) {
            wordTagStarts_.push_back(s);
            wordTagFirstChars_.set(static_cast<unsigned char>(s[0]));
        }
    wordTagStopSet_ = StopSet(common.WordTagStop);
    wordTagDelimiter_ = static_cast<unsigned char>(common.WordTagDelimiter);
    // Runs last because it reads every table set above.
    BuildPlainClasses();
}

std::array<char, 4> BufStream::WildCards(const CommonConcordConfig& common) {
    return {common.WildCard0orMore, common.WildCard0or1, common.WildCardExactly1,
            common.WildCardMatchWords};
}

bool BufStream::SameSettings(const CommonConcordConfig& common,
                             std::string_view nonWordChars) const {
    return settings_.WildCards == WildCards(common) && settings_.NonWordChars == nonWordChars &&
           settings_.TagStart == common.TagStart && settings_.TagStop == common.TagStop &&
           settings_.WordTag == common.WordTag && settings_.WordTagStop == common.WordTagStop &&
           settings_.WordTagDelimiter == common.WordTagDelimiter &&
           settings_.WordTagStarts == common.WordTagStarts;
}

void BufStream::BuildPlainClasses() {
    for (int b = 0; b < 256; ++b) {
        auto c = static_cast<unsigned char>(b);
        // These bytes need the state machine: LF because its class depends on the byte before, and
        // the bytes that can open a tag or a word tag.
        bool special = c == kLF || c == tagStartChar_ ||
                       (wordTagMode_ == WordTagMode::Delimited && c == wordTagDelimiter_) ||
                       (wordTagMode_ == WordTagMode::StartStrings && wordTagFirstChars_[c]);
        // The previous byte is taken as 0 here, which is harmless because LF, the one byte whose
        // class depends on it, is always state-dependent; CR gives NewLine, space WhiteSpace, and
        // any other delimiter Delimiter.
        CharType plain = delimiters_[c] ? DelimiterClass(c, 0) : CharType::Word;
        plainClass_[b] = special ? kStateDependent : static_cast<std::uint8_t>(plain);
    }
    // Empty when more than four bytes are state-dependent, for example with several start-string
    // first bytes; `PlainRun` then scans by table.
    stateDependent_ =
        FewBytes::Where([this](unsigned char c) { return plainClass_[c] == kStateDependent; });
}

/// Reads a whole buffer, also past the window's limit: the next window (the next segment of a
/// search) then usually starts in bytes already read instead of costing a read of its own.
/// `end_` stops reading at the limit.
void BufStream::Fill(int keep) {
    // Bytes of the file after the kept ones, clamped to the room left: with a size of 10000,
    // `bufferPos_` 0 and keep 0, n is 8192.
    std::int64_t available = std::int64_t(source_.Size()) - bufferPos_ - keep;
    int n = static_cast<int>(std::clamp<std::int64_t>(available, 0, kBufferSize - keep));
    const std::string_view mapped = source_.MappedBytes();
    int got = mapped.empty() ? ReadIntoBuffer(keep, n) : MapWindow(mapped, keep, n);
    // Fewer bytes than asked means the file ended within this buffer.
    atEnd_ = got < n;
    count_ = keep + got;
    // Bytes read past the limit stay buffered but not readable: with `limit_` 5000, `bufferPos_`
    // 4000 and `count_` 8192, `end_` is 1000. It never drops below `keep`.
    end_ =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t(limit_) - bufferPos_, keep, count_));
}

int BufStream::ReadIntoBuffer(int keep, int n) {
    // After a slide or a mapped window, the kept bytes are not at the buffer start; `memmove`
    // because the two ranges may overlap.
    if (data_ != buffer_.get())
        std::memmove(buffer_.get(), data_, static_cast<std::size_t>(keep));
    data_ = buffer_.get();
    std::int32_t pos = bufferPos_ + keep;
    int got = n > 0 ? source_.LockedRead(pos, reinterpret_cast<char*>(&buffer_[keep]), n) : 0;
    // Room for this 0 comes from the extra byte of the buffer.
    buffer_[keep + got] = 0;
    return got;
}

int BufStream::MapWindow(std::string_view mapped, int keep, int n) {
    // Nothing is copied: the kept bytes already precede the new ones in the mapping.
    data_ = reinterpret_cast<const unsigned char*>(mapped.data()) + bufferPos_;
    // The mapping may be shorter than the file size, so the count is clamped to [0, n].
    const std::int64_t readable = std::int64_t(mapped.size()) - bufferPos_ - keep;
    return static_cast<int>(std::clamp<std::int64_t>(readable, 0, n));
}

void BufStream::Seek(std::int32_t pos) {
    if (pos < 0) {
        cur_ = kNone;
        bufferPos_ = -1;
        count_ = end_ = 0; // the buffer no longer stands for any file offset
        return;
    }
    // After an invalid position the offset arithmetic below needs a real buffer offset.
    if (bufferPos_ == -1)
        bufferPos_ = 0;
    // Beyond the limit the buffer is emptied and marked at its end, so reads answer 0 while
    // `Position` still reports `pos`.
    if (pos > limit_) {
        bufferPos_ = pos;
        count_ = cur_ = end_ = 0;
        data_ = buffer_.get();
        buffer_[0] = 0;
        atEnd_ = true;
        return;
    }
    std::int64_t offset = std::int64_t(pos) - bufferPos_;
    // Compared with `count_`, not `end_`: bytes buffered past the old limit are reused without a
    // read.
    if (offset >= 0 && offset < count_) {
        cur_ = static_cast<int>(offset);
        return;
    }
    // The reload starts up to 256 bytes earlier so that `ReadPrev` can step back without another
    // read: pos 1000 loads from 744 and leaves `cur_` at 256, while pos 100 loads from 0.
    int back = pos >= kHistory ? kHistory : 0;
    bufferPos_ = source_.LockedSeek(pos - back, SeekOrigin::Begin);
    Fill(0);
    // Capped by `count_` in case fewer bytes arrived than the gap before `pos`.
    cur_ = std::min(pos - bufferPos_, count_);
}

void BufStream::SetWindow(std::int32_t a, std::int32_t b) {
    // Both ends are clamped into the file, and b is never before a.
    a = std::clamp(a, 0, source_.Size());
    b = std::clamp(b, a, source_.Size());
    windowStart_ = a;
    limit_ = b;
    Seek(a);
    // When the buffer does not hold the whole window, `end_` stops at the buffer's bytes and
    // `Ensure` slides later; otherwise it stops exactly b - a bytes after the position.
    if (count_ - cur_ < b - a) {
        end_ = count_;
    } else {
        end_ = cur_ + (b - a);
        atEnd_ = false;
    }
    // Classes and tag state belong to the previous window and are dropped.
    classified_ = false;
    classCount_ = 0;
    ResetState();
}

bool BufStream::Ensure(int n) {
    // Bytes past the limit never count, even when the file has them.
    if (cur_ == kNone || std::int64_t(Position()) + n > limit_)
        return false;
    if (end_ - cur_ >= n)
        return true;
    // Nothing more can come when the last read ended and the buffer reaches the file's end.
    if (atEnd_ && bufferPos_ + count_ == source_.Size())
        return false;
    Slide(n);
    return end_ - cur_ >= n;
}

/// Moves the tail of the buffer to its start and reads after it: 256 bytes of history before
/// the position stay (fewer only when `n` needs the room), and every byte after it.
void BufStream::Slide(int n) {
    // Keeps 256 bytes before the position unless n needs the room: with `cur_` 8000 and n 10 the
    // kept bytes start at 7744; with n 8000 they start at 7808, leaving 192 of history.
    int keepStart = std::clamp(std::max(cur_ - kHistory, cur_ + n - kBufferSize), 0, count_);
    int keep = count_ - keepStart;
    // `Fill` expects the kept bytes at `data_`; `ReadIntoBuffer` then moves them to the buffer
    // start, while `MapWindow` repoints into the mapping.
    data_ += keepStart;
    bufferPos_ += keepStart;
    cur_ -= keepStart;
    Fill(keep);
}

int FewBytes::FindFirst(const unsigned char* bytes, int i, int end) const {
#if defined(__SSE2__)
    __m128i needles[kMax] = {};
    for (std::size_t k = 0; k < count_; ++k)
        needles[k] = _mm_set1_epi8(static_cast<char>(bytes_[k]));
    for (; i + 16 <= end; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // Each set byte is compared with all 16 bytes of the block and the results are joined;
        // `movemask` makes one bit per byte, and the lowest set bit is the first match, so a mask
        // of 0x20 gives i + 5.
        __m128i found = _mm_cmpeq_epi8(block, needles[0]);
        for (std::size_t k = 1; k < count_; ++k)
            found = _mm_or_si128(found, _mm_cmpeq_epi8(block, needles[k]));
        if (const int mask = _mm_movemask_epi8(found))
            return i + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    // The last bytes of fewer than 16, or all bytes without SSE2, are checked through the `in_`
    // table.
    return FirstWhere(bytes, i, end, [this](unsigned char c) { return in_[c]; });
}

WordOpening::WordOpening(std::string_view prefix, const std::array<unsigned char, 256>& fold)
    : prefix_(prefix.substr(0, kMaxLength)), fold_(fold) {
    for (char& c : prefix_)
        c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
    // Marks every byte that folds to the prefix's first byte: with a case fold both the small and
    // the capital letter.
    for (int b = 0; b < 256; ++b) {
        const auto at = static_cast<std::size_t>(b);
        first_[at] = fold_[at] == static_cast<unsigned char>(prefix_[0]);
    }
    few_ = FewBytes::Where([this](unsigned char c) { return first_[c]; });
}

int WordOpening::FindFirst(const unsigned char* bytes, int i, int end) const {
    if (!few_.Empty())
        return few_.FindFirst(bytes, i, end);
    return FirstWhere(bytes, i, end, [this](unsigned char c) { return first_[c]; });
}

bool WordOpening::MatchesAt(const unsigned char* bytes) const {
    // Starts at the second byte because `FindFirst` already matched the first; the caller must
    // have made `Length()` bytes readable.
    for (std::size_t k = 1; k < prefix_.size(); ++k)
        if (fold_[bytes[k]] != static_cast<unsigned char>(prefix_[k]))
            return false;
    return true;
}

bool BufStream::SkipToWordStart(const WordOpening& opening, const CharSet& delimiters) {
    const int length = static_cast<int>(opening.Length());
    while (Available()) {
        // Scans only the buffered bytes [cur_, end_).
        const int i = opening.FindFirst(data_, cur_, end_);
        cur_ = i;
        // No candidate in the buffer: `cur_` is now `end_`, and `Available` slides in more bytes
        // or ends the loop.
        if (i == end_)
            continue;
        if (FollowsDelimiter(delimiters)) {
            // A word shorter than the opening cannot fit before the window's end, nor can any
            // later one.
            if (!Ensure(length))
                return false;
            if (opening.MatchesAt(&data_[cur_]))
                return true;
        }
        // Steps past the candidate so that `FindFirst` does not stop on it again.
        ReadChar();
    }
    return false;
}

bool BufStream::FollowsDelimiter(const CharSet& delimiters) {
    if (AtWindowStart())
        return true;
    if (cur_ > 0)
        return delimiters[data_[cur_ - 1]];
    // The byte before lies outside the buffer: step back over it and return.
    unsigned char before = ReadPrev();
    ReadChar();
    return delimiters[before];
}

unsigned char BufStream::ReadPrev() {
    if (AtWindowStart())
        return 0;
    if (cur_ == 0)
        Seek(Position() - 1);
    else
        --cur_;
    return data_[cur_];
}

Classified BufStream::ReadClassifiedSlow() {
    // In a classified window classes are looked up by the offset from `windowStart_` instead of
    // running the state machine.
    if (classified_) {
        std::int64_t index = std::int64_t(Position()) - windowStart_;
        if (!Available())
            return {0, CharType::Delimiter};
        unsigned char c = data_[cur_++];
        bool known = index >= 0 && index < static_cast<std::int64_t>(classCount_);
        // Positions outside the stored classes count as delimiters.
        return {c, known ? classes_[static_cast<std::size_t>(index)] : CharType::Delimiter};
    }
    if (!Available())
        return {0, CharType::None};
    // The previous byte is 0 when it lies outside the buffer.
    unsigned char prev = cur_ > 0 ? data_[cur_ - 1] : 0;
    unsigned char c = data_[cur_];
    CharType type = ClassifyAtCur(c, prev); // may slide the buffer; cur_ stays on c
    ++cur_;
    return {c, type};
}

CharType BufStream::DelimiterClass(unsigned char c, unsigned char prev) const {
    // A CR is a line break, and an LF right after it is white space, so a CR LF pair counts as one
    // line break; an LF alone is a line break.
    if (c == kCR)
        return CharType::NewLine;
    if (c == kLF)
        return prev == kCR ? CharType::WhiteSpace : CharType::NewLine;
    return c == ' ' ? CharType::WhiteSpace : CharType::Delimiter;
}

CharType BufStream::ClassifyAtCur(unsigned char c, unsigned char prev) {
    if (inWordTag_) {
        // In delimited mode a word tag runs until the first delimiter, which ends it and keeps its
        // own class: with the delimiter '_', "dog_NN " gives Word for "dog", POSTag for "_NN" and
        // WhiteSpace for the space.
        if (wordTagMode_ == WordTagMode::Delimited) {
            if (!delimiters_[c])
                return CharType::POSTag;
            inWordTag_ = false;
            return DelimiterClass(c, prev);
        }
        // The remaining bytes of a matched start string are word tag whatever they are; only after
        // them does a stop byte end the tag, and that stop byte is itself word tag.
        if (pendingStart_ > 0)
            --pendingStart_;
        else if (wordTagStopSet_[c])
            inWordTag_ = false;
        return CharType::POSTag;
    }
    if (inTag_) {
        // The stop byte belongs to the tag.
        if (tagStopSet_[c])
            inTag_ = false;
        return CharType::Tag;
    }
    // Checked before the tag start, so a byte that is both opens a word tag.
    if (wordTagMode_ == WordTagMode::Delimited && c == wordTagDelimiter_) {
        inWordTag_ = true;
        return CharType::POSTag;
    }
    if (wordTagMode_ == WordTagMode::StartStrings && wordTagFirstChars_[c]) {
        // May call `Ensure`, which can slide the buffer; `cur_` keeps pointing at this byte.
        if (int length = MatchWordTagStart()) {
            matchedStartLen_ = length;
            // This byte is the first of the start string: for a 3-byte string the next two bytes
            // are word tag unconditionally.
            pendingStart_ = length - 1;
            inWordTag_ = true;
            return CharType::POSTag;
        }
    }
    if (c == tagStartChar_) {
        inTag_ = true;
        return CharType::Tag;
    }
    return delimiters_[c] ? DelimiterClass(c, prev) : CharType::Word;
}

/// Length of the first word-tag start string that begins at the position, or 0.
int BufStream::MatchWordTagStart() {
    for (const std::string& s : wordTagStarts_) {
        int length = static_cast<int>(s.size());
        // The first string in list order that matches wins, not the longest; a string longer than
        // the bytes left in the window cannot match.
        if (Ensure(length) && std::memcmp(&data_[cur_], s.data(), s.size()) == 0)
            return length;
    }
    return 0;
}

Classified BufStream::ReadPrevClassified() {
    if (!classified_)
        return {0, CharType::None};
    if (AtWindowStart())
        return {0, CharType::Delimiter};
    unsigned char c = ReadPrev();
    // `ReadPrev` has moved onto the byte, so the position is that byte's own.
    auto index = static_cast<std::size_t>(Position() - windowStart_);
    return {c, index < classCount_ ? classes_[index] : CharType::Delimiter};
}

void BufStream::ClassifyRange(std::int32_t a, std::int32_t b) {
    // Windows are capped to one buffer, and to the file end.
    if (std::int64_t(b) - a > kBufferSize)
        b = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t(a) + kBufferSize, source_.Size()));
    SetWindow(a, b);
    // A window of at most one buffer must be wholly buffered; `Ensure` slides to make room if
    // needed.
    if (!Ensure(limit_ - windowStart_)) {
        classCount_ = 0;
        classified_ = false;
        throw Error("Internal error:\rValidateBuffer failed");
    }
    // Again after the slide, so the position is back at a and `end_` stops at the window's end in
    // the current buffer.
    SetWindow(a, b);
    // Room for the largest window, made once: no allocation or clearing per classified window.
    if (classes_.empty())
        classes_.resize(kBufferSize + 1);
    const auto size = static_cast<std::size_t>(limit_ - windowStart_);
    // Each round stores a run of plain bytes by table, then one byte through the state machine;
    // `classified_` is still false here, so `ReadClassified` runs the machine.
    for (std::size_t i = 0; i < size;) {
        // Bytes outside tags that cannot open one classify by the table alone.
        const std::string_view run = PlainRun(static_cast<std::int32_t>(size - i));
        for (const char c : run)
            classes_[i++] = static_cast<CharType>(plainClass_[static_cast<unsigned char>(c)]);
        Skip(run.size());
        if (i < size)
            classes_[i++] = ReadClassified().Type;
    }
    // A delimiter after the last byte, so reading forward past the window end sees a boundary; the
    // buffer's extra entry holds it.
    classes_[size] = CharType::Delimiter;
    classCount_ = size + 1;
    classified_ = true;
    ResetState();
    // Tag state is cleared and reading restarts at the window start from the stored classes.
    Seek(windowStart_);
}

void BufStream::SetWindowAfter(std::int32_t from, std::int32_t a, std::int32_t b) {
    // The window opens at `from` so that the bytes of [from, a) can be read to build the state.
    SetWindow(from, b);
    // Outside any tag only a byte that can open one changes the state: the bytes before the
    // first such byte are passed over without classifying them.
    while (Position() < a) {
        const std::string_view ahead = Buffered();
        if (ahead.empty())
            return;
        const int n =
            static_cast<int>(std::min(ahead.size(), static_cast<std::size_t>(a - Position())));
        // Bytes before the first possible opener leave the state untouched and are skipped in one
        // step.
        const int opener = FirstTagOpener(ahead.substr(0, static_cast<std::size_t>(n)));
        Skip(static_cast<std::size_t>(opener));
        if (opener < n)
            break;
    }
    while (Position() < a) {
        const std::int32_t at = Position();
        // From the first opener on, the state machine runs byte by byte up to a; no progress means
        // the data ended.
        ReadClassified();
        if (Position() == at)
            return;
    }
}

int BufStream::FirstTagOpener(std::string_view bytes) const {
    // Without word tags only the tag start character opens one: memchr finds it fastest.
    if (wordTagMode_ == WordTagMode::None) {
        const void* found = std::memchr(bytes.data(), tagStartChar_, bytes.size());
        return found ? static_cast<int>(static_cast<const char*>(found) - bytes.data())
                     : static_cast<int>(bytes.size());
    }
    // LF is state-dependent only for its CR pairing; it never opens a tag, so it does not stop the
    // skip.
    return FirstWhere(
        reinterpret_cast<const unsigned char*>(bytes.data()), 0, static_cast<int>(bytes.size()),
        [this](unsigned char c) { return plainClass_[c] == kStateDependent && c != kLF; });
}

std::string_view BufStream::PlainRun(std::int32_t n) {
    // Inside a tag or a word tag, or in a classified window, the table does not give the class, so
    // there is no plain run.
    if (inTag_ || inWordTag_ || classified_ || n <= 0)
        return {};
    const std::string_view ahead = Buffered();
    const int size = static_cast<int>(std::min(ahead.size(), static_cast<std::size_t>(n)));
    const auto* bytes = reinterpret_cast<const unsigned char*>(ahead.data());
    // The index of the first state-dependent byte is the run's length: with '<' as the tag start,
    // "abc <" gives the run "abc ".
    const int plain =
        stateDependent_.Empty()
            ? FirstWhere(bytes, 0, size,
                         [this](unsigned char c) { return plainClass_[c] == kStateDependent; })
            : stateDependent_.FindFirst(bytes, 0, size);
    return ahead.substr(0, static_cast<std::size_t>(plain));
}

void BufStream::ResetState() {
    inTag_ = false;
    inWordTag_ = false;
    pendingStart_ = 0;
}

void BufStream::SetState(CharType type) {
    inTag_ = type == CharType::Tag;
    inWordTag_ = type == CharType::POSTag;
    // After this the stop set is checked from the very next byte; no start-string bytes remain
    // pending.
    pendingStart_ = 0;
}

const std::string& BufStream::NextWord() {
    word_.clear();
    Classified r;
    std::int32_t pos = 0;
    do {
        pos = Position();
        r = ReadClassified();
        // An unchanged position means nothing more can be read; the word is empty.
        if (Position() == pos)
            return word_;
    } while (r.Type != CharType::Word);
    wordStart_ = pos;
    while (true) {
        // Bytes past the first 255 are read but not stored.
        if (word_.size() < kMaxWord)
            word_ += static_cast<char>(r.Char);
        // End is exclusive; the byte read after the run is consumed.
        wordEnd_ = Position();
        pos = Position();
        r = ReadClassified();
        if (Position() == pos || r.Type != CharType::Word)
            return word_;
    }
}

const std::string& BufStream::PrevWord() {
    word_.clear();
    if (!classified_)
        return word_;
    Classified r;
    do {
        if (AtWindowStart())
            return word_;
        r = ReadPrevClassified();
    } while (r.Type != CharType::Word);
    // `ReadPrevClassified` moved onto the word's last byte, so one after it is the exclusive end.
    wordEnd_ = Position() + 1;
    while (true) {
        // Keeps the word's first 255 bytes: when full, the last byte is dropped before each
        // earlier byte is put in front; a 300-byte word ends as its first 255.
        if (word_.size() == kMaxWord)
            word_.pop_back();
        word_.insert(word_.begin(), static_cast<char>(r.Char));
        wordStart_ = Position();
        if (AtWindowStart())
            return word_;
        r = ReadPrevClassified();
        if (r.Type != CharType::Word)
            return word_;
    }
}

/// Buffer index of the first occurrence of `p` in [cur_, end_) that was not wholly visible,
/// with the byte after it, before the last slide (`fresh` bytes were kept); -1 if none.
int BufStream::FirstInWindow(const Pattern& p, int fresh) const {
    if (p.Text.empty())
        return -1;
    std::string_view window(reinterpret_cast<const char*>(data_), static_cast<std::size_t>(end_));
    auto length = p.Text.size();
    // Kept bytes were checked in the previous window, except where an occurrence ends at or after
    // the last byte then seen: with keep equal to the length, `fresh` equals it and the scan
    // starts at 0, so an occurrence ending at the old window's last byte is checked again with its
    // next byte.
    std::size_t from = std::max<std::int64_t>(cur_, std::int64_t(fresh) - std::int64_t(length));
    bool dataEnd = DataEndsAtEnd();
    for (auto i = NextOccurrence(window, p.Text, from); i != std::string_view::npos;
         i = NextOccurrence(window, p.Text, i + 1)) {
        // With a boundary, the occurrence counts when its last byte is a space, CR or LF.
        if (!p.Boundary || IsBoundaryByte(window[i + length - 1]))
            return static_cast<int>(i);
        // Otherwise the byte after it must be one; when that byte is not buffered, only the end of
        // data counts. An occurrence passed over here returns in the next window through the kept
        // bytes.
        if (i + length < window.size() ? IsBoundaryByte(window[i + length]) : dataEnd)
            return static_cast<int>(i);
    }
    return -1;
}

std::size_t BufStream::NextOccurrence(std::string_view window, std::string_view text,
                                      std::size_t from) const {
    if (searchFold_ == nullptr)
        return window.find(text, from);
    const auto& fold = *searchFold_;
    // Compares each folded window byte with the text byte as given, so the text must already be
    // folded.
    for (std::size_t i = from; i + text.size() <= window.size(); ++i) {
        std::size_t k = 0;
        while (k < text.size() && fold[static_cast<unsigned char>(window[i + k])] ==
                                      static_cast<unsigned char>(text[k]))
            ++k;
        if (k == text.size())
            return i;
    }
    return std::string_view::npos;
}

/// No byte can follow the end of the buffer window.
bool BufStream::DataEndsAtEnd() const {
    // Either the window reaches the limit, or the file ended and every loaded byte is in the
    // window.
    return std::int64_t(bufferPos_) + end_ >= limit_ || (atEnd_ && end_ == count_);
}

/// Keeps the last `keep` bytes of the window at the buffer start and reads after them;
/// false when no further byte can come.
bool BufStream::SlideSearch(int keep) {
    if (DataEndsAtEnd())
        return false;
    // Keeps at most the window's bytes.
    keep = std::min(keep, end_);
    // The last `keep` bytes of the window become the first ones of the next buffer.
    data_ += end_ - keep;
    bufferPos_ += end_ - keep;
    Fill(keep);
    cur_ = 0;
    // False when the read brought no new byte.
    return count_ > keep;
}

/// Reports the window to `progress`; false when it asks to stop.
bool BufStream::ContinueSearch(const FindProgress& progress, std::int32_t reported) {
    bool stop = false;
    if (progress)
        progress(*this, reported, stop);
    return !stop;
}

/// Slides to the next window of a search that keeps `keep` bytes; false at the end of data.
bool BufStream::NextSearchWindow(int keep, int& fresh) {
    if (!SlideSearch(keep))
        return false;
    // Tells `FirstInWindow` how many bytes of the new window were already searched.
    fresh = std::min(keep, count_);
    return true;
}

std::int32_t BufStream::FindString(std::string_view text, bool boundary,
                                   const FindProgress& progress, bool noPosition) {
    // The first window must hold the text and, with a boundary, one more byte; otherwise nothing
    // is searched.
    int need = static_cast<int>(text.size()) + (boundary ? 1 : 0);
    if (text.empty() || cur_ == kNone || !Ensure(need))
        return -1;
    std::int32_t reported = noPosition ? -1 : Position();
    Pattern pattern{text, boundary};
    // Keeping the text's length between windows lets an occurrence that straddles two windows be
    // found in the second.
    int keep = static_cast<int>(text.size());
    int fresh = 0;
    do {
        if (!ContinueSearch(progress, reported))
            return -1;
        if (int i = FirstInWindow(pattern, fresh); i >= 0) {
            // Moves to the occurrence; `Found` turns the buffer index into a file position.
            cur_ = i;
            return Found(i);
        }
    } while (NextSearchWindow(keep, fresh));
    return -1;
}

FoundRange BufStream::FindRange(std::string_view startText, std::string_view stopText,
                                std::string_view thirdText, bool startBoundary, bool stopBoundary,
                                bool thirdBoundary, const FindProgress& progress, bool noPosition) {
    const Pattern patterns[3] = {
        {startText, startBoundary}, {stopText, stopBoundary}, {thirdText, thirdBoundary}};
    // Shortest and longest of the non-empty texts: the shortest must fit at the start, and the
    // longest sets the bytes kept between windows.
    std::size_t shortest = 0, longest = 0;
    for (const Pattern& p : patterns)
        if (!p.Text.empty()) {
            shortest = shortest == 0 ? p.Text.size() : std::min(shortest, p.Text.size());
            longest = std::max(longest, p.Text.size());
        }
    FoundRange found;
    // With every text empty nothing is searched and all three positions are -1.
    if (shortest == 0 || cur_ == kNone || !Ensure(static_cast<int>(shortest)))
        return found;
    std::int32_t reported = noPosition ? -1 : Position();
    int keep = static_cast<int>(longest);
    int fresh = 0;
    do {
        if (!ContinueSearch(progress, reported))
            return {};
        std::int32_t d = Found(FirstInWindow(patterns[0], fresh));
        std::int32_t e = Found(FirstInWindow(patterns[1], fresh));
        std::int32_t r = Found(FirstInWindow(patterns[2], fresh));
        // When one of start and stop is missing: a start found now replaces any earlier one and
        // clears the stop; a stop counts only once a start is known, from this window or an
        // earlier one.
        if (d < 0 || e < 0) {
            if (d >= 0) {
                found.StartPos = d;
                found.StopPos = -1;
            }
            if (e >= 0 && found.StartPos >= 0)
                found.StopPos = e;
        } else if (d < e) {
            found.StartPos = d;
            found.StopPos = e;
        } else if (found.StartPos < 0) {
            found.StartPos = d;
            found.StopPos = -1;
        } else {
            found.StopPos = e;
        }
        if (found.StartPos >= 0 && found.StopPos >= 0) {
            // A third text before the start or the stop ends the search with only the third
            // position.
            if (r >= 0 && (r < found.StartPos || r < found.StopPos))
                return {-1, -1, r};
            found.ThirdPos = r;
            return found;
        }
        // A third text ends the search even without a complete range, returning whatever start was
        // found.
        if (r >= 0) {
            found.ThirdPos = r;
            return found;
        }
    } while (NextSearchWindow(keep, fresh));
    return found;
}

} // namespace tavrinel
