#pragma once
/// \file
/// One corpus file of a language as one record: what the user chose, the shared stream and the
/// reader it is read through, and the indexes the scanner derives from it. Adding, removing or
/// exchanging a file moves the whole record, so nothing can fall out of step.

#include "base/align_index.h"
#include "base/integer_list.h"
#include "corpus/buf_stream.h"
#include "corpus/file_synchro_stream.h"
#include "corpus/tags_collection.h"
#include "corpus/word_index.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

class Ui;

/// Paths are kept to the length the stored file entry can hold.
constexpr std::size_t kMaxReadPath = 260;

/// What is known of a corpus file without reading it.
struct CorpusFileEntry {
    std::string Name;    ///< the corpus file as the user chose it
    bool IsUtf8 = false; ///< read through a converted copy
    std::int32_t WordCount = 0;
    std::string ReadPath; ///< the file actually read: the converted copy or the file itself
};

/// The number of indexes a file has, as `FileIndexes::ForEach` visits them.
constexpr std::size_t kFileIndexKinds = 6;

/// The indexes the scanner derives from one file; a null index is one the next scan builds.
struct FileIndexes {
    std::unique_ptr<IntegerList> Lines;
    std::unique_ptr<IntegerList> Pages;
    std::unique_ptr<TagsCollection> Tags;
    std::unique_ptr<AlignIndex> Sections;
    std::unique_ptr<AlignIndex> Paragraphs;
    std::unique_ptr<AlignIndex> Sentences;
    /// Where each index (in `ForEach` order) waits in the workspace companion it was opened
    /// from, to be read when a search first needs it; -1 for an index that is read, built or
    /// missing. A waiting index is present but empty until it is read.
    std::array<std::int64_t, kFileIndexKinds> StoredAt = NoneStored();

    /// Calls `visit` with each index, in the order the workspace stores them.
    template <class Visit> void ForEach(Visit&& visit) { VisitEach(*this, visit); }
    template <class Visit> void ForEach(Visit&& visit) const { VisitEach(*this, visit); }

    /// Some index is not built.
    bool AnyMissing() const;
    /// The section, paragraph and sentence spans are all built.
    bool HasSpans() const { return Sections && Paragraphs && Sentences; }
    /// Drops every index, so that the next scan builds them all.
    void DropAll();
    /// Drops the section, paragraph and sentence spans.
    void DropSpans();
    /// Some index waits in the workspace companion.
    bool AnyStored() const;

private:
    static constexpr std::array<std::int64_t, kFileIndexKinds> NoneStored() {
        std::array<std::int64_t, kFileIndexKinds> none{};
        none.fill(-1);
        return none;
    }

    template <class Self, class Visit> static void VisitEach(Self& self, Visit& visit) {
        visit(self.Lines);
        visit(self.Pages);
        visit(self.Tags);
        visit(self.Sections);
        visit(self.Paragraphs);
        visit(self.Sentences);
    }
};

struct CorpusFile {
    /// Opens the file's stream and reader; raises the stream's message when it cannot be opened.
    CorpusFile(CorpusFileEntry entry, int languageIndex);
    /// A stand-in for a stored file that could not be opened: no stream, no reader.
    static CorpusFile Placeholder(std::int32_t wordCount);

    /// Reads the file through `readPath` from now on, with a new stream and reader; the old
    /// ones stay when the new stream cannot be opened (which raises).
    void Reopen(const std::string& readPath, int languageIndex);

    CorpusFileEntry Entry;
    /// Declared before the reader, which reads it and so must go first.
    std::unique_ptr<FileSynchroStream> Stream;
    std::unique_ptr<BufStream> Reader;
    FileIndexes Indexes;
    /// The positions of the file's words as a workspace stored them; null when none was stored.
    /// A search checks that it still fits the file before using it.
    std::unique_ptr<FileWordIndex> WordIndex;

private:
    CorpusFile() = default;
};

using CorpusFiles = std::vector<CorpusFile>;

/// One index of every file, as the collection block a workspace stores.
template <class T> using FileIndexMember = std::unique_ptr<T> FileIndexes::*;

/// Writes index `member` of every file as one collection block.
template <class T>
void SaveIndexColumn(OutStream& out, const CorpusFiles& files, FileIndexMember<T> member) {
    WriteIndexBlock(out, static_cast<std::int32_t>(files.size()), [&](OutStream& o) {
        for (const CorpusFile& file : files)
            IndexEntryIo<T>::Write(o, (file.Indexes.*member).get());
    });
}

/// Reads a collection block into index `member` of every file. A block of an unknown version
/// (shown as "Unknown index version.") or with another number of entries than there are files
/// leaves that index unbuilt in every file; a damaged block raises "Stream read error." and
/// leaves it unbuilt too.
template <class T>
void LoadIndexColumn(InStream& in, Ui& ui, CorpusFiles& files, FileIndexMember<T> member) {
    std::vector<std::unique_ptr<T>> entries;
    bool known = ReadIndexBlock(in, ui, [&entries](InStream& s, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            entries.push_back(IndexEntryIo<T>::Read(s));
    });
    bool fits = known && entries.size() == files.size();
    for (std::size_t f = 0; f < files.size(); ++f)
        files[f].Indexes.*member = fits ? std::move(entries[f]) : nullptr;
}

} // namespace tavrinel
