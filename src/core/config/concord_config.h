#pragma once
/// \file
/// Everything that belongs to one language of the corpus: its locale and case table, the text
/// format and sentence rules its files are scanned with, the files with their readers and
/// derived indexes, its frequency and stop lists, fonts and input histories. The member defaults
/// are the defaults of the settings file.

#include "align/align_index.h"
#include "align/integer_list.h"
#include "config/font_spec.h"
#include "config/languages.h"
#include "config/stop_list.h"
#include "corpus/buf_stream.h"
#include "corpus/file_synchro_stream.h"
#include "corpus/tags_collection.h"
#include "freq/freq_list.h"
#include "results/advanced_sort_options.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {

/// Slots of `ConcordConfig::Fonts`, in settings order.
enum FontSlot : int {
    SystemFont,
    CorpusFont,
    NormalFont,
    HiliteFont,
    CollocatesFont,
    ContextFont,
    ContextHiliteFont,
    FrequencyFont,
    HotWordsFont,
    FontSlotCount
};

/// Paths are kept to the length the stored file entry can hold.
constexpr std::size_t kMaxReadPath = 260;

/// One corpus file of a language.
struct CorpusFileEntry {
    std::string Name;    ///< the corpus file as the user chose it
    bool IsUtf8 = false; ///< read through a converted copy
    std::int32_t WordCount = 0;
    std::string ReadPath; ///< the file actually read: the converted copy or the file itself
};

/// A named heading definition used by heading restrictions.
struct HeadRecord {
    std::string HeadStart, HeadStop, TextStart, TextStop;
    /// A definition is accepted only when all four texts are given.
    bool IsComplete() const;
    bool operator==(const HeadRecord&) const = default;
};

enum HeadingFormatKind : std::uint8_t { hfMarkers = 0, hfPattern = 1, hfRegExp = 2 };
enum ParagraphFormatKind : std::uint8_t {
    pfMarkers = 0,
    pfNewLine = 1,
    pfTwoNewLines = 2,
    pfIndented = 3
};
enum SentenceFormatKind : std::uint8_t { sfMarkers = 0, sfAutomatic = 1 };

/// History lists kept per search syntax: text, regular expression, tag.
using SyntaxHistories = std::array<std::vector<std::string>, 3>;

class Equivalence;

class ConcordConfig {
public:
    explicit ConcordConfig(int languageIndex);
    ~ConcordConfig();
    ConcordConfig(const ConcordConfig&) = delete;
    ConcordConfig& operator=(const ConcordConfig&) = delete;

    /// Stores a new locale and rebuilds the case table; nothing happens when both are unchanged.
    void SetLanguage(LanguageId locale, const std::string& name);

    /// Adds a corpus file at the end with an open stream and reader and no indexes yet.
    void AddFile(const CorpusFileEntry& entry);
    /// Removes file i from every per-file list; a converted copy in `tempDir` is deleted.
    void RemoveFile(int i, const std::string& tempDir);
    /// Exchanges files i and j in every per-file list.
    void ExchangeFiles(int i, int j);
    int FileCount() const { return static_cast<int>(Files.size()); }
    /// Sum of the files' word counts.
    std::int64_t TotalWords() const;
    /// Copies the format, sentence, hot-word, sort and font settings of another language.
    void CopySettingsFrom(const ConcordConfig& other);

    /// Drops the frequency list and every file's word count.
    void DropFreqList();
    /// Drops the section, paragraph and sentence spans of every file (entries stay, empty).
    void DropSpans();
    /// The per-file lists all have one entry per file.
    bool PerFileListsConsistent() const;

    LanguageId Language = 0;
    std::string LanguageName;
    bool IsDoubleByte = false;
    std::array<unsigned char, 256> LowerCaseMap{};
    std::string NonWordChars = ".,;:!#$^&()[]{}<>+=/\\|`~\"";
    std::string SentDelimiters = ".!?";
    bool SmartAbbrDetect = false;
    bool includeTrailingQuotes = false;
    std::uint8_t HeadingFormat = hfMarkers;
    std::string HStart = "H", HStop = "/H", HPattern;
    std::uint8_t ParagraphFormat = pfNewLine;
    std::string PStart = "P", PStop = "/P";
    std::uint8_t SentenceFormat = sfAutomatic;
    std::string SStart = "S", SStop = "/S";
    bool HiliteNumbers = false;
    std::vector<std::string> Markers;
    std::string SkippingChars = "-=";
    std::string EqualChars;
    std::vector<std::bitset<256>> EqualCharClasses;
    /// The classification and translate table last prepared for this language
    /// (`PrepareEquivalence`).
    std::shared_ptr<const tavrinel::Equivalence> Equivalence;
    std::vector<std::pair<std::string, HeadRecord>> HeadingDefinitions;
    std::array<FontSpec, FontSlotCount> Fonts;
    tavrinel::StopList StopList;
    std::vector<std::string> SentExceptions;

    std::vector<CorpusFileEntry> Files;
    std::unique_ptr<tavrinel::FreqList> FreqList;
    IntegerLists PageIndexes;
    IntegerLists LineIndexes;
    TagsCollections TagIndexes;
    std::vector<std::unique_ptr<FileSynchroStream>> FileStreams;
    std::vector<std::unique_ptr<BufStream>> FileReaders;
    AlignIndexes SectionIndexes;
    AlignIndexes ParagraphIndexes;
    AlignIndexes SentenceIndexes;

    std::string CorpusPath, StopListPath, SentDelimitersPath;
    std::vector<std::string> DelimiterHistory, SkippingHistory, EqualHistory;
    std::vector<std::string> SearchTextHistory, SearchGrepHistory, SearchTagHistory;
    SyntaxHistories HeadingHistory, LeftHistory, RightHistory;
    std::string LastHeading;
    AdvancedSortColOptions SortOptions, ColSortOptions;
    long double RankFunctionThreshold = 0.001L;
    bool ParadigmOption = false;
    long double ParadigmThreshold = 0.6L;
    long double ParadigmRankThreshold = 0.0001L;
};

} // namespace tavrinel
