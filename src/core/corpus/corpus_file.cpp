/*
 * Keeps a corpus file's record together: the constructor and Reopen open a FileSynchroStream and
 * build a BufStream on it, and FileIndexes tracks which derived indexes exist and which still wait
 * in storage through its StoredAt array.
 */
#include "corpus/corpus_file.h"

#include <algorithm>

namespace tavrinel {

bool FileIndexes::AnyMissing() const {
    bool missing = false;
    // All six indexes are visited; a single null one makes the result true.
    ForEach([&missing](const auto& index) { missing = missing || !index; });
    return missing;
}

void FileIndexes::DropAll() {
    ForEach([](auto& index) { index.reset(); });
    // StoredAt is reset too, so no dropped index is later read back from the companion.
    StoredAt = NoneStored();
}

void FileIndexes::DropSpans() {
    Sections.reset();
    Paragraphs.reset();
    Sentences.reset();
    // The spans are the last three indexes in `ForEach` order.
    std::fill(StoredAt.end() - 3, StoredAt.end(), -1);
}

bool FileIndexes::AnyStored() const {
    return std::ranges::any_of(StoredAt, [](std::int64_t at) { return at >= 0; });
}

CorpusFile::CorpusFile(CorpusFileEntry entry, int languageIndex) : Entry(std::move(entry)) {
    Reopen(Entry.ReadPath, languageIndex);
}

CorpusFile CorpusFile::Placeholder(std::int32_t wordCount) {
    CorpusFile file;
    file.Entry.WordCount = wordCount;
    return file;
}

void CorpusFile::Reopen(const std::string& readPath, int languageIndex) {
    auto stream = std::make_unique<FileSynchroStream>(readPath);
    // The reader is built on the new stream before either member is replaced, so a throwing open
    // leaves the old Stream and Reader as they were.
    Reader = std::make_unique<BufStream>(*stream, languageIndex);
    Stream = std::move(stream);
}

} // namespace tavrinel
