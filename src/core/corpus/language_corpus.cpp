/*
 * Manages a language's list of CorpusFile records and the totals and invalidations over them.
 * Files are added, removed and exchanged as whole records. Dropping the frequency list or the
 * spans resets the matching data in every file.
 */
#include "corpus/language_corpus.h"

#include <algorithm>
#include <filesystem>

namespace tavrinel {

void LanguageCorpus::AddFile(const CorpusFileEntry& entry) {
    Files.emplace_back(entry, StopList.LanguageIndex);
}

void LanguageCorpus::RemoveFile(int i, const std::string& tempDir) {
    if (i < 0 || i >= FileCount())
        return;
    const CorpusFileEntry& entry = Files[i].Entry;
    // Only a converted copy lying under the given temporary folder is deleted; a file outside it
    // is left alone.
    bool deleteCopy = entry.IsUtf8 && !entry.ReadPath.empty() && !tempDir.empty() &&
                      entry.ReadPath.starts_with(tempDir);
    // The path is copied before the erase because the erase destroys the entry that the reference
    // points into. Destroying the record also closes its stream before the file is removed.
    std::string copy = entry.ReadPath;
    Files.erase(Files.begin() + i);
    if (deleteCopy) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
}

void LanguageCorpus::ExchangeFiles(int i, int j) {
    if (i < 0 || j < 0 || i >= FileCount() || j >= FileCount())
        return;
    std::swap(Files[i], Files[j]);
}

std::int64_t LanguageCorpus::TotalWords() const {
    std::int64_t total = 0;
    for (const CorpusFile& f : Files)
        total += f.Entry.WordCount;
    return total;
}

std::int64_t LanguageCorpus::TotalBytes() const {
    std::int64_t total = 0;
    for (const CorpusFile& f : Files)
        total += f.Stream ? f.Stream->Size() : 0;
    return total;
}

void LanguageCorpus::DropFreqList() {
    FreqList.reset();
    for (CorpusFile& f : Files)
        f.Entry.WordCount = 0;
}

void LanguageCorpus::DropSpans() {
    for (CorpusFile& f : Files)
        f.Indexes.DropSpans();
}

bool LanguageCorpus::IndexMissing() const {
    return !FreqList ||
           std::ranges::any_of(Files, [](const CorpusFile& f) { return f.Indexes.AnyMissing(); });
}

} // namespace tavrinel
