#pragma once
/// \file
/// The corpus of one language: its files, one record each, the frequency and stop lists counted
/// or read for it, and the classification prepared from its settings.

#include "corpus/corpus_file.h"
#include "freq/freq_list.h"
#include "freq/stop_list.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavrinel {

class Equivalence;

/// The corpus of a language: its files, one record each, the lists counted over them and the
/// caches prepared from the settings.
struct LanguageCorpus {
    explicit LanguageCorpus(int languageIndex) : StopList(languageIndex) {}

    /// Adds a corpus file at the end with an open stream and reader and no indexes yet.
    void AddFile(const CorpusFileEntry& entry);
    /// Removes file i; a converted copy in `tempDir` is deleted.
    void RemoveFile(int i, const std::string& tempDir);
    /// Exchanges files i and j.
    void ExchangeFiles(int i, int j);
    int FileCount() const { return static_cast<int>(Files.size()); }
    /// Sum of the files' word counts.
    std::int64_t TotalWords() const;
    /// Sum of the sizes of the files as they are read.
    std::int64_t TotalBytes() const;
    /// Drops the frequency list and every file's word count.
    void DropFreqList();
    /// Drops the section, paragraph and sentence spans of every file.
    void DropSpans();
    /// Some file lacks an index, or the frequency list is not counted.
    bool IndexMissing() const;

    CorpusFiles Files;
    std::unique_ptr<tavrinel::FreqList> FreqList;
    tavrinel::StopList StopList;
    /// The classification and translate table last prepared for this language
    /// (`PrepareEquivalence`).
    std::shared_ptr<const tavrinel::Equivalence> Equivalence;
};

} // namespace tavrinel
