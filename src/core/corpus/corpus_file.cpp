#include "corpus/corpus_file.h"

namespace tavrinel {

bool FileIndexes::AnyMissing() const {
    bool missing = false;
    ForEach([&missing](const auto& index) { missing = missing || !index; });
    return missing;
}

void FileIndexes::DropAll() {
    ForEach([](auto& index) { index.reset(); });
}

void FileIndexes::DropSpans() {
    Sections.reset();
    Paragraphs.reset();
    Sentences.reset();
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
    Reader = std::make_unique<BufStream>(*stream, languageIndex);
    Stream = std::move(stream);
}

} // namespace tavrinel
