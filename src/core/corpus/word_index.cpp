/*
 * Builds, stores and reads a per-file index of the words of a corpus file. WriteWordIndexEntry
 * cuts the text into folded words and gathers each word's start positions as delta-coded varints.
 * It then writes one length-prefixed entry: the file stamp and the word-reading key, a sorted
 * table of word records, then the postings those records point into. FileWordIndex::Read checks
 * only the header and remembers where the tables lie. LoadWords reads and checks the word table on
 * the first query, and each query reads and checks only the postings it needs. Damage found at any
 * stage makes that query and every later one answer std::nullopt.
 */
#include "corpus/word_index.h"

#include "base/stream_io.h"
#include "corpus/file_synchro_stream.h"
#include "platform/error.h"

#include <algorithm>
#include <unordered_map>

namespace tavrinel {
namespace {

/// The format of an entry's contents; an entry of another format is passed over.
constexpr std::int32_t kWordIndexFormat = 1;
/// Bytes of a character set as stored: one bit per byte value.
constexpr std::size_t kCharSetBytes = 32;
/// Bytes of one word's record after its text: offset, length, count and checksum.
constexpr std::int32_t kWordRecordTail = 16;
/// Text is read for building in pieces of this size.
constexpr std::int32_t kBuildPiece = 1 << 20;

/// FNV-1a over `bytes`: tells damaged stored bytes from sound ones.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Seven bits per byte, low bits first, with the high bit set on every byte but the last: 300 is
// written AC 02.
void AppendVarint(std::string& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

/// Reads one varint of at most five bytes from [p, end); nothing when it is cut off or too long.
std::optional<std::uint32_t> NextVarint(const unsigned char*& p, const unsigned char* end) {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 35 && p < end; shift += 7) {
        unsigned char b = *p++;
        value |= std::uint32_t{b & 0x7Fu} << shift;
        // A fifth byte carries only bits 28..31, so a value above 0F there would overflow 32 bits
        // and is refused; five bytes that all have the high bit set also give nothing.
        if ((b & 0x80) == 0)
            return (shift == 28 && b > 0x0F) ? std::nullopt : std::optional(value);
    }
    return std::nullopt;
}

void WriteCharSet(OutStream& out, const CharSet& set) {
    std::array<unsigned char, kCharSetBytes> bytes{};
    // Bit b % 8 of byte b / 8 stands for byte value b; value 65, for example, is bit 1 of byte 8.
    for (std::size_t b = 0; b < 256; ++b)
        if (set[b])
            bytes[b / 8] |= static_cast<unsigned char>(1u << (b % 8));
    out.Write(bytes.data(), bytes.size());
}

CharSet ReadCharSet(InStream& in) {
    std::array<unsigned char, kCharSetBytes> bytes{};
    in.ReadBytes(bytes.data(), bytes.size());
    CharSet set;
    for (std::size_t b = 0; b < 256; ++b)
        set[b] = (bytes[b / 8] >> (b % 8) & 1u) != 0;
    return set;
}

/// One word's positions as they are gathered: delta-coded varints.
struct Gathered {
    std::string Bytes;
    // The previous start of this word, -1 before the first, so the first varint is the absolute
    // position and the later ones are gaps.
    std::int32_t Last = -1;
    std::int32_t Count = 0;
};

// Together with std::equal_to<> this makes the map transparent, so find can take a string_view of
// the word being built without making a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

using GatheredWords = std::unordered_map<std::string, Gathered, TextHash, std::equal_to<>>;

/// Cuts the text into words as the search's word reader does and gathers each word's starts.
GatheredWords GatherWords(SynchroStream& text, const WordIndexKey& key) {
    GatheredWords words;
    std::string piece(kBuildPiece, '\0');
    std::string word;
    std::int32_t wordStart = -1;
    // Appends the word's start as a gap from its previous start: starts 10, 25 and 40 are stored
    // as 10, 15 and 15.
    auto finishWord = [&] {
        auto found = words.find(std::string_view(word));
        Gathered& gathered =
            found != words.end() ? found->second : words.emplace(word, Gathered{}).first->second;
        AppendVarint(
            gathered.Bytes,
            static_cast<std::uint32_t>(gathered.Last < 0 ? wordStart : wordStart - gathered.Last));
        gathered.Last = wordStart;
        ++gathered.Count;
        word.clear();
        wordStart = -1;
    };
    std::int32_t position = 0;
    while (true) {
        std::int32_t start = position;
        // word and wordStart live outside the loop, so a word cut by a piece boundary is finished
        // in the next piece.
        std::int32_t got = text.LockedRead(position, piece.data(), kBuildPiece);
        if (got <= 0)
            break;
        for (std::int32_t i = 0; i < got; ++i) {
            auto c = static_cast<unsigned char>(piece[static_cast<std::size_t>(i)]);
            // A delimiter ends a word only if one has started, so a run of delimiters makes no
            // empty words.
            if (key.Delimiters[c]) {
                if (wordStart >= 0)
                    finishWord();
                continue;
            }
            if (wordStart < 0)
                wordStart = start + i;
            // Only the first kMaxWord folded bytes are kept while the start still marks the whole
            // word, so longer words that share those bytes share one entry.
            if (word.size() < BufStream::kMaxWord)
                word.push_back(static_cast<char>(key.Fold[c]));
        }
    }
    // The text may end inside a word.
    if (wordStart >= 0)
        finishWord();
    return words;
}

} // namespace

std::string DamagedWordIndexMessage(const std::string& fileName) {
    return "The word index of \"" + fileName + "\" is damaged; searches read the text instead.";
}

void WriteWordIndexEntry(OutStream& out, SynchroStream& text, const WordIndexKey& key,
                         const FileStamp& stamp) {
    GatheredWords gathered = GatherWords(text, key);
    std::vector<const GatheredWords::value_type*> sorted;
    sorted.reserve(gathered.size());
    for (const auto& entry : gathered)
        sorted.push_back(&entry);
    // Words are stored in byte order so that Positions can search them with lower_bound; LoadWords
    // rejects a table that is not strictly ascending.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    std::string words;
    std::string postingsLengths;
    std::int64_t postings = 0;
    for (const auto* entry : sorted) {
        const Gathered& list = entry->second;
        // Each record holds one length byte and the word, then the offset into the postings, the
        // byte length, the count and the checksum of its list.
        words.push_back(static_cast<char>(entry->first.size()));
        words += entry->first;
        std::string tail(kWordRecordTail, '\0');
        auto* bytes = reinterpret_cast<unsigned char*>(tail.data());
        EncodeInt(static_cast<std::int32_t>(postings), bytes);
        EncodeInt(static_cast<std::int32_t>(list.Bytes.size()), bytes + 4);
        EncodeInt(list.Count, bytes + 8);
        EncodeInt(static_cast<std::int32_t>(Checksum(list.Bytes)), bytes + 12);
        words += tail;
        postings += static_cast<std::int64_t>(list.Bytes.size());
    }
    // The length field is written as 0 and patched once the body is written; it counts the bytes
    // that follow the field itself, end - lengthAt - 4.
    const std::int64_t lengthAt = out.Position();
    WriteInt(out, 0);
    WriteInt(out, kWordIndexFormat);
    WriteInt64(out, stamp.Size);
    WriteInt64(out, stamp.ModifiedNs);
    WriteCharSet(out, key.Delimiters);
    out.Write(key.Fold.data(), key.Fold.size());
    WriteCharSet(out, key.Skip);
    WriteString(out, key.EqualChars);
    WriteInt(out, static_cast<std::int32_t>(sorted.size()));
    WriteInt(out, static_cast<std::int32_t>(words.size()));
    WriteInt(out, static_cast<std::int32_t>(Checksum(words)));
    WritePosition(out, postings);
    out.Write(words.data(), words.size());
    for (const auto* entry : sorted)
        out.Write(entry->second.Bytes.data(), entry->second.Bytes.size());
    const std::int64_t end = out.Position();
    out.Seek(lengthAt);
    WritePosition(out, end - lengthAt - 4);
    out.Seek(end);
}

// A length of -1 marks a file without an index, and Read returns null for it after reading only
// that field.
void WriteNoWordIndexEntry(OutStream& out) {
    WriteInt(out, -1);
}

std::unique_ptr<FileWordIndex> FileWordIndex::Read(InStream& in,
                                                   std::shared_ptr<SynchroStream> bytes) {
    const std::int32_t length = ReadInt(in);
    if (length < 0)
        return nullptr;
    // The length is checked against the stream before anything else, so a bogus length cannot send
    // the seek past the end.
    if (length > in.Remaining())
        throw Error(kStreamReadError);
    const std::int64_t end = in.Position() + length;
    // An entry of another format, or one with no stream to read its tables from, is skipped whole,
    // which leaves the stream at the next entry.
    if (!bytes || ReadInt(in) != kWordIndexFormat) {
        in.Seek(end);
        return nullptr;
    }
    std::unique_ptr<FileWordIndex> index(new FileWordIndex);
    index->stamp_.Size = ReadInt64(in);
    index->stamp_.ModifiedNs = ReadInt64(in);
    index->key_.Delimiters = ReadCharSet(in);
    in.ReadBytes(index->key_.Fold.data(), index->key_.Fold.size());
    index->key_.Skip = ReadCharSet(in);
    index->key_.EqualChars = ReadString(in);
    index->wordCount_ = ReadInt(in);
    index->wordsLength_ = ReadInt(in);
    index->wordsChecksum_ = static_cast<std::uint32_t>(ReadInt(in));
    index->postingsLength_ = ReadInt(in);
    index->wordsAt_ = in.Position();
    index->postingsAt_ = index->wordsAt_ + index->wordsLength_;
    // These are header checks only: each record needs a length byte, at least one text byte and
    // its 16-byte tail, hence wordCount * 18 <= wordsLength. The postings must end exactly where
    // the entry ends, and the entry must end within the stream.
    const bool sound =
        index->stamp_.Size >= 0 && index->stamp_.Size <= kMaxCorpusFileSize &&
        index->wordCount_ >= 0 && index->wordsLength_ >= 0 && index->postingsLength_ >= 0 &&
        std::int64_t{index->wordCount_} * (kWordRecordTail + 2) <= index->wordsLength_ &&
        index->postingsAt_ + index->postingsLength_ == end && end <= bytes->Size();
    if (!sound)
        throw Error(kStreamReadError);
    // The stream is kept so the tables can be read on demand.
    index->bytes_ = std::move(bytes);
    in.Seek(end);
    return index;
}

bool FileWordIndex::LoadWords() {
    // The table is loaded once, and later calls return the first outcome.
    if (loaded_ || damaged_)
        return loaded_;
    wordBytes_.assign(static_cast<std::size_t>(wordsLength_), '\0');
    auto at = static_cast<std::int32_t>(wordsAt_);
    // A short read or a checksum mismatch sets damaged_ before the loop, so no parsing is done.
    damaged_ = bytes_->LockedRead(at, wordBytes_.data(), wordsLength_) != wordsLength_ ||
               Checksum(wordBytes_) != wordsChecksum_;
    const auto* p = reinterpret_cast<const unsigned char*>(wordBytes_.data());
    const auto* end = p + wordBytes_.size();
    words_.reserve(static_cast<std::size_t>(wordCount_));
    for (std::int32_t i = 0; i < wordCount_ && !damaged_; ++i) {
        std::size_t length = p < end ? *p++ : 0;
        // A zero length, or a record that runs past the table, is damage.
        if (length == 0 || end - p < static_cast<std::ptrdiff_t>(length) + kWordRecordTail) {
            damaged_ = true;
            break;
        }
        Word word{{reinterpret_cast<const char*>(p), length}, {}};
        p += length;
        word.List = {DecodeInt(p), DecodeInt(p + 4), DecodeInt(p + 8),
                     static_cast<std::uint32_t>(DecodeInt(p + 12))};
        p += kWordRecordTail;
        const PostingList& list = word.List;
        // Each list must lie within the postings and hold at least one byte per position, because
        // a varint is at least one byte. Words must be strictly ascending for the binary search to
        // hold.
        damaged_ = list.Offset < 0 || list.Length < list.Count || list.Count < 1 ||
                   std::int64_t{list.Offset} + list.Length > postingsLength_ ||
                   (!words_.empty() && !(words_.back().Text < word.Text));
        words_.push_back(word);
    }
    // Bytes left over after wordCount records are damage too; a damaged table is dropped so that
    // no query uses a partial one.
    damaged_ = damaged_ || p != end;
    loaded_ = !damaged_;
    if (damaged_)
        words_.clear();
    return loaded_;
}

// Used when a posting list fails its checks during a query: the whole index becomes damaged, so
// LoadWords and every later query answer std::nullopt.
std::nullopt_t FileWordIndex::Damaged() {
    damaged_ = true;
    loaded_ = false;
    words_.clear();
    return std::nullopt;
}

bool FileWordIndex::AppendPositions(const PostingList& list,
                                    std::vector<std::int32_t>& positions) const {
    // The list is read from the stream and its checksum is checked before decoding. After the
    // first position each gap must be nonzero, every position must stay below the stamped file
    // size, and the bytes must be used up exactly.
    std::string bytes(static_cast<std::size_t>(list.Length), '\0');
    auto at = static_cast<std::int32_t>(postingsAt_ + list.Offset);
    if (bytes_->LockedRead(at, bytes.data(), list.Length) != list.Length ||
        Checksum(bytes) != list.Checksum)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    std::int64_t position = -1;
    for (std::int32_t i = 0; i < list.Count; ++i) {
        std::optional<std::uint32_t> delta = NextVarint(p, end);
        if (!delta || (position >= 0 && *delta == 0))
            return false;
        position = position < 0 ? std::int64_t{*delta} : position + *delta;
        if (position >= stamp_.Size)
            return false;
        positions.push_back(static_cast<std::int32_t>(position));
    }
    return p == end;
}

std::optional<std::vector<std::int32_t>> FileWordIndex::Positions(std::string_view word,
                                                                  bool prefix) {
    if (!LoadWords())
        return std::nullopt;
    // With prefix, every following word that starts with `word` is taken as well, since in sorted
    // order such words are contiguous.
    auto first =
        std::lower_bound(words_.begin(), words_.end(), word,
                         [](const Word& w, std::string_view text) { return w.Text < text; });
    auto last = first;
    while (last != words_.end() && (prefix ? last->Text.starts_with(word) : last->Text == word))
        ++last;
    std::vector<std::int32_t> positions;
    for (auto it = first; it != last; ++it) {
        if (!AppendPositions(it->List, positions))
            return Damaged();
    }
    // The lists of several words interleave, so their positions are merged by sorting; a single
    // list is already ascending.
    if (last - first > 1)
        std::sort(positions.begin(), positions.end());
    return positions;
}

std::optional<PartHosts> FileWordIndex::HostsOfParts(std::string_view word, bool prefix,
                                                     std::size_t most) {
    if (!LoadWords())
        return std::nullopt;
    PartHosts hosts;
    std::vector<std::int32_t> positions;
    // Collects the spans of words that hold `word` as a part: found after their first byte, or,
    // without prefix, as the start of a longer word.
    for (const Word& w : words_) {
        // A word held cut short may go on with anything.
        if (w.Text.size() >= BufStream::kMaxWord) {
            hosts.Unbounded = true;
            continue;
        }
        if (hosts.Unbounded ||
            (w.Text.find(word, 1) == w.Text.npos &&
             (prefix || w.Text.size() <= word.size() || !w.Text.starts_with(word))))
            continue;
        // Past `most` spans the result becomes unbounded; later words are only passed over, and
        // the spans are cleared at the end.
        if (hosts.Words.size() + static_cast<std::size_t>(w.List.Count) > most) {
            hosts.Unbounded = true;
            continue;
        }
        positions.clear();
        if (!AppendPositions(w.List, positions))
            return Damaged();
        const auto length = static_cast<std::int32_t>(w.Text.size());
        for (std::int32_t start : positions)
            hosts.Words.emplace_back(start, start + length);
    }
    if (hosts.Unbounded)
        hosts.Words.clear();
    // Spans are ordered by start, then by end.
    std::sort(hosts.Words.begin(), hosts.Words.end());
    return hosts;
}

} // namespace tavrinel
