#pragma once
/// \file
/// The positional word index of one corpus file: for every distinct word, cut and folded as a
/// search cuts and folds it, the positions where it starts. A workspace may store it; a search
/// then reads the places where a word stands instead of reading the whole file. The index is
/// never trusted blindly: it names the cut and folding it was built with, the size and time of
/// the file it was built from, and a checksum of each part, and a search checks them before it
/// uses what it reads.

#include "corpus/buf_stream.h"
#include "platform/folders.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinel {

class InStream;
class OutStream;
class SynchroStream;

/// What decides how a text is cut into words and how the words are folded: an index answers a
/// search only when the search cuts and folds the same way.
struct WordIndexKey {
    /// The bytes that end a word.
    CharSet Delimiters;
    /// Each byte's folded form (the language's lower-case map).
    std::array<unsigned char, 256> Fold{};
    /// Skipping characters the words were read with: none in an index built here.
    CharSet Skip;
    /// Equal characters in use when the index was built: none in an index built here.
    std::string EqualChars;
    bool operator==(const WordIndexKey&) const = default;
};

/// "The word index of "%s" is damaged; searches read the text instead."
std::string DamagedWordIndexMessage(const std::string& fileName);

/// Reads the whole text from `text`, cutting words at `key.Delimiters` (a word keeps its first
/// 255 bytes, folded through `key.Fold`), and writes the file's index entry: its length, then
/// the key, `stamp`, the sorted words with their position lists and the lists themselves.
void WriteWordIndexEntry(OutStream& out, SynchroStream& text, const WordIndexKey& key,
                         const FileStamp& stamp);

/// Writes the entry of a file stored without a word index.
void WriteNoWordIndexEntry(OutStream& out);

/// Where part of a word may read as a searched word although the index holds no such word
/// there (see `FileWordIndex::HostsOfParts`).
struct PartHosts {
    /// A word too long to be held whole may hold such a part, or too many words do to list
    /// them: any word cut by a range's edge may.
    bool Unbounded = false;
    /// [first, second) of every other word that holds such a part, in text order.
    std::vector<std::pair<std::int32_t, std::int32_t>> Words;
    bool Any() const { return Unbounded || !Words.empty(); }
};

/// The word index of one file as a workspace stores it. Opening reads only the entry's header;
/// the word list is read and checked when a search first needs it, and each word's positions
/// when a search asks for them.
class FileWordIndex {
public:
    /// Reads the entry at the stream's position and leaves the stream after it. Null for a
    /// file stored without an index, with an index of another format, or when there are no
    /// `bytes`: they read the same bytes as `in`, later, for the word list and positions. A
    /// damaged header raises "Stream read error.".
    static std::unique_ptr<FileWordIndex> Read(InStream& in, std::shared_ptr<SynchroStream> bytes);

    const WordIndexKey& Key() const { return key_; }
    const FileStamp& Stamp() const { return stamp_; }

    /// The start positions, in text order, of every word that is `word` (folded) or, with
    /// `prefix`, begins with it. Nothing when the index proves damaged.
    std::optional<std::vector<std::int32_t>> Positions(std::string_view word, bool prefix);
    /// The words of the file in which part of a word, cut off where a range of the text
    /// begins or ends inside it, may read as `word` (or, with `prefix`, begin with it) where
    /// the index does not hold it: `word` lies inside the word other than at its start, or at
    /// the start of a longer word when not `prefix`. Beyond `most` of them they are not
    /// listed, and `PartHosts::Unbounded` is set instead. Nothing when the index proves damaged.
    std::optional<PartHosts> HostsOfParts(std::string_view word, bool prefix, std::size_t most);

private:
    /// Where one word's positions lie among the postings, and what they hold.
    struct PostingList {
        std::int32_t Offset = 0;
        std::int32_t Length = 0;
        std::int32_t Count = 0;
        std::uint32_t Checksum = 0;
    };
    struct Word {
        std::string_view Text;
        PostingList List;
    };

    FileWordIndex() = default;
    /// Reads and checks the word list once; false when it is damaged.
    bool LoadWords();
    /// Marks the index damaged: nothing more is read from it.
    std::nullopt_t Damaged();
    /// Appends the positions of one list; false when they are damaged.
    bool AppendPositions(const PostingList& list, std::vector<std::int32_t>& positions) const;

    WordIndexKey key_;
    FileStamp stamp_;
    std::shared_ptr<SynchroStream> bytes_;
    std::int64_t wordsAt_ = 0;
    std::int32_t wordCount_ = 0;
    std::int32_t wordsLength_ = 0;
    std::uint32_t wordsChecksum_ = 0;
    std::int64_t postingsAt_ = 0;
    std::int32_t postingsLength_ = 0;
    /// The word list's bytes, read on first use, and the words in them.
    std::string wordBytes_;
    std::vector<Word> words_;
    bool loaded_ = false;
    bool damaged_ = false;
};

} // namespace tavrinel
