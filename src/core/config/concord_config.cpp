/*
 * Implements the three parts of a language. Changing the locale rebuilds the case table. The
 * corpus file list can be added to, removed from (cleaning up converted copies) and reordered, and
 * gives totals. Derived data can be dropped: word counts go together with the frequency list.
 * Settings and fonts can be copied from another language.
 */
#include "config/concord_config.h"

#include "platform/code_page.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace tavrinel {

bool HeadRecord::IsComplete() const {
    return !HeadStart.empty() && !HeadStop.empty() && !TextStart.empty() && !TextStop.empty();
}

std::array<unsigned char, 256> LanguageSettings::IdentityCaseMap() {
    std::array<unsigned char, 256> map{};
    // Every byte maps to itself; upper-case letters are overridden afterwards.
    std::iota(map.begin(), map.end(), 0);
    return map;
}

void LanguageSettings::SetLanguage(LanguageId locale, const std::string& name) {
    if (locale == Language && name == LanguageName)
        return;
    Language = locale;
    LanguageName = name;
    IsDoubleByte = IsDoubleByteLanguage(locale);
    // Resetting first keeps entries from the old locale out of the new table. Double-byte
    // languages keep the identity table, so folding leaves their bytes unchanged.
    LowerCaseMap = IdentityCaseMap();
    if (IsDoubleByte)
        return;
    const CodePage& page = LanguageCodePageTable(locale);
    // Starting at 1 keeps byte 0 mapped to itself, which CompareBytes relies on as its end marker.
    for (int b = 1; b < 256; ++b)
        if (page.Is(static_cast<unsigned char>(b), ccUpper))
            LowerCaseMap[b] = page.ToLower(static_cast<unsigned char>(b));
}

void LanguageCorpus::AddFile(const CorpusFileEntry& entry) {
    Files.emplace_back(entry, StopList.LanguageIndex);
}

void LanguageCorpus::RemoveFile(int i, const std::string& tempDir) {
    if (i < 0 || i >= FileCount())
        return;
    const CorpusFileEntry& entry = Files[i].Entry;
    // Only UTF-8 entries whose read path begins with tempDir are deleted; this is a plain string
    // prefix test.
    bool deleteCopy = entry.IsUtf8 && !entry.ReadPath.empty() && !tempDir.empty() &&
                      entry.ReadPath.starts_with(tempDir);
    // The path is copied before erase because entry refers into the erased element.
    std::string copy = entry.ReadPath;
    Files.erase(Files.begin() + i);
    if (deleteCopy) {
        std::error_code ignored;
        // A failed deletion is ignored.
        std::filesystem::remove(copy, ignored);
    }
}

void LanguageCorpus::ExchangeFiles(int i, int j) {
    // Out-of-range indexes are ignored, as in RemoveFile.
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
    // A file without a stream counts as 0 bytes.
    for (const CorpusFile& f : Files)
        total += f.Stream ? f.Stream->Size() : 0;
    return total;
}

void LanguageCorpus::DropFreqList() {
    // Word counts come from the frequency list, so they are cleared with it.
    FreqList.reset();
    for (CorpusFile& f : Files)
        f.Entry.WordCount = 0;
}

void LanguageCorpus::DropSpans() {
    for (CorpusFile& f : Files)
        f.Indexes.DropSpans();
}

bool LanguageCorpus::IndexMissing() const {
    // This is true whenever the frequency list is absent, even if every file is indexed.
    return !FreqList ||
           std::ranges::any_of(Files, [](const CorpusFile& f) { return f.Indexes.AnyMissing(); });
}

LanguageView::LanguageView() {
    // The highlighting fonts default to blue and collocates to red; the other slots keep the
    // FontSpec defaults.
    Fonts[HiliteFont].Color = kColorBlue;
    Fonts[ContextHiliteFont].Color = kColorBlue;
    Fonts[HotWordsFont].Color = kColorBlue;
    Fonts[CollocatesFont].Color = kColorRed;
}

ConcordConfig::ConcordConfig(int languageIndex) : LanguageCorpus(languageIndex) {}

ConcordConfig::~ConcordConfig() = default;

void ConcordConfig::CopySettingsFrom(const ConcordConfig& other) {
    // Copies only these fields. Locale, case table, markers, heading definitions, sentence
    // exceptions, paths, histories and the corpus stay with this language.
    NonWordChars = other.NonWordChars;
    SkippingChars = other.SkippingChars;
    EqualChars = other.EqualChars;
    SentDelimiters = other.SentDelimiters;
    SmartAbbrDetect = other.SmartAbbrDetect;
    IncludeTrailingQuotes = other.IncludeTrailingQuotes;
    HeadingFormat = other.HeadingFormat;
    HStart = other.HStart;
    HStop = other.HStop;
    HPattern = other.HPattern;
    ParagraphFormat = other.ParagraphFormat;
    PStart = other.PStart;
    PStop = other.PStop;
    SentenceFormat = other.SentenceFormat;
    SStart = other.SStart;
    SStop = other.SStop;
    RankFunctionThreshold = other.RankFunctionThreshold;
    ParadigmOption = other.ParadigmOption;
    ParadigmThreshold = other.ParadigmThreshold;
    ParadigmRankThreshold = other.ParadigmRankThreshold;
    HiliteNumbers = other.HiliteNumbers;
    SortOptions = other.SortOptions;
    ColSortOptions = other.ColSortOptions;
    Fonts = other.Fonts;
}

} // namespace tavrinel
