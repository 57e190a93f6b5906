#pragma once
/// \file
/// Everything that belongs to one language of the corpus, in three parts: its settings (locale
/// and case table, the text format and sentence rules its files are scanned with, hot-word
/// thresholds), its corpus (the files with their readers and indexes, the frequency and stop
/// lists, the caches derived from the settings) and its interface state (fonts, input
/// histories, sort options). The member defaults are the defaults of the settings file.

#include "config/font_spec.h"
#include "config/languages.h"
#include "config/stop_list.h"
#include "corpus/corpus_file.h"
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

/// The settings of a language: what the settings file stores for it besides the interface
/// state, and what the scanner and the search read.
struct LanguageSettings {
    /// Stores a new locale and rebuilds the case table; nothing happens when both are unchanged.
    void SetLanguage(LanguageId locale, const std::string& name);

    LanguageId Language = 0;
    std::string LanguageName;
    bool IsDoubleByte = false;
    std::array<unsigned char, 256> LowerCaseMap = IdentityCaseMap();
    std::string NonWordChars = ".,;:!#$^&()[]{}<>+=/\\|`~\"";
    std::string SentDelimiters = ".!?";
    bool SmartAbbrDetect = false;
    bool IncludeTrailingQuotes = false;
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
    std::vector<std::pair<std::string, HeadRecord>> HeadingDefinitions;
    std::vector<std::string> SentExceptions;
    std::string CorpusPath, StopListPath, SentDelimitersPath;
    long double RankFunctionThreshold = 0.001L;
    bool ParadigmOption = false;
    long double ParadigmThreshold = 0.6L;
    long double ParadigmRankThreshold = 0.0001L;

private:
    static std::array<unsigned char, 256> IdentityCaseMap();
};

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
    std::vector<std::bitset<256>> EqualCharClasses;
    /// The classification and translate table last prepared for this language
    /// (`PrepareEquivalence`).
    std::shared_ptr<const tavrinel::Equivalence> Equivalence;
};

/// What the windows keep of a language: display fonts, input histories, sort options.
struct LanguageView {
    LanguageView();

    std::array<FontSpec, FontSlotCount> Fonts;
    std::vector<std::string> DelimiterHistory, SkippingHistory, EqualHistory;
    std::vector<std::string> SearchTextHistory, SearchGrepHistory, SearchTagHistory;
    SyntaxHistories HeadingHistory, LeftHistory, RightHistory;
    std::string LastHeading;
    AdvancedSortColOptions SortOptions, ColSortOptions;
};

/// One language: its settings, corpus and interface state, each usable on its own by the code
/// that needs only that part.
class ConcordConfig : public LanguageSettings, public LanguageCorpus, public LanguageView {
public:
    explicit ConcordConfig(int languageIndex);
    ~ConcordConfig();
    ConcordConfig(const ConcordConfig&) = delete;
    ConcordConfig& operator=(const ConcordConfig&) = delete;

    /// Copies the format, sentence, hot-word, sort and font settings of another language.
    void CopySettingsFrom(const ConcordConfig& other);
};

} // namespace tavrinel
