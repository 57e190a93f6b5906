#include "config/concord_config.h"

#include "platform/code_page.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace tavrinel {
namespace {

template <class List> void EraseAt(List& list, int i) {
    list.erase(list.begin() + i);
}

template <class List> void SwapAt(List& list, int i, int j) {
    std::swap(list[i], list[j]);
}

} // namespace

bool HeadRecord::IsComplete() const {
    return !HeadStart.empty() && !HeadStop.empty() && !TextStart.empty() && !TextStop.empty();
}

ConcordConfig::ConcordConfig(int languageIndex) : StopList(languageIndex) {
    std::iota(LowerCaseMap.begin(), LowerCaseMap.end(), 0);
    Fonts[HiliteFont].Color = kColorBlue;
    Fonts[ContextHiliteFont].Color = kColorBlue;
    Fonts[HotWordsFont].Color = kColorBlue;
    Fonts[CollocatesFont].Color = kColorRed;
}

ConcordConfig::~ConcordConfig() = default;

void ConcordConfig::SetLanguage(LanguageId locale, const std::string& name) {
    if (locale == Language && name == LanguageName)
        return;
    Language = locale;
    LanguageName = name;
    IsDoubleByte = IsDoubleByteLanguage(locale);
    std::iota(LowerCaseMap.begin(), LowerCaseMap.end(), 0);
    if (IsDoubleByte)
        return;
    const CodePage& page = LanguageCodePageTable(locale);
    for (int b = 1; b < 256; ++b)
        if (page.Is(static_cast<unsigned char>(b), ccUpper))
            LowerCaseMap[b] = page.ToLower(static_cast<unsigned char>(b));
}

void ConcordConfig::AddFile(const CorpusFileEntry& entry) {
    // Opening is what can fail; it happens before any list changes.
    auto stream = std::make_unique<FileSynchroStream>(entry.ReadPath);
    auto reader = std::make_unique<BufStream>(*stream, StopList.LanguageIndex);
    Files.push_back(entry);
    FileStreams.push_back(std::move(stream));
    FileReaders.push_back(std::move(reader));
    PageIndexes.emplace_back();
    LineIndexes.emplace_back();
    TagIndexes.emplace_back();
    SectionIndexes.emplace_back();
    ParagraphIndexes.emplace_back();
    SentenceIndexes.emplace_back();
}

void ConcordConfig::RemoveFile(int i, const std::string& tempDir) {
    if (i < 0 || i >= FileCount())
        return;
    const CorpusFileEntry& entry = Files[i];
    bool deleteCopy = entry.IsUtf8 && !entry.ReadPath.empty() && !tempDir.empty() &&
                      entry.ReadPath.starts_with(tempDir);
    std::string copy = entry.ReadPath;
    EraseAt(PageIndexes, i);
    EraseAt(LineIndexes, i);
    EraseAt(TagIndexes, i);
    EraseAt(SectionIndexes, i);
    EraseAt(ParagraphIndexes, i);
    EraseAt(SentenceIndexes, i);
    EraseAt(FileReaders, i); // readers go before the streams they read
    EraseAt(FileStreams, i);
    EraseAt(Files, i);
    if (deleteCopy) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
}

void ConcordConfig::ExchangeFiles(int i, int j) {
    if (i < 0 || j < 0 || i >= FileCount() || j >= FileCount())
        return;
    SwapAt(Files, i, j);
    SwapAt(FileStreams, i, j);
    SwapAt(FileReaders, i, j);
    SwapAt(PageIndexes, i, j);
    SwapAt(LineIndexes, i, j);
    SwapAt(TagIndexes, i, j);
    SwapAt(SectionIndexes, i, j);
    SwapAt(ParagraphIndexes, i, j);
    SwapAt(SentenceIndexes, i, j);
}

std::int64_t ConcordConfig::TotalWords() const {
    std::int64_t total = 0;
    for (const auto& f : Files)
        total += f.WordCount;
    return total;
}

void ConcordConfig::CopySettingsFrom(const ConcordConfig& other) {
    NonWordChars = other.NonWordChars;
    SkippingChars = other.SkippingChars;
    EqualChars = other.EqualChars;
    SentDelimiters = other.SentDelimiters;
    SmartAbbrDetect = other.SmartAbbrDetect;
    includeTrailingQuotes = other.includeTrailingQuotes;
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

void ConcordConfig::DropFreqList() {
    FreqList.reset();
    for (auto& f : Files)
        f.WordCount = 0;
}

void ConcordConfig::DropSpans() {
    for (auto* list : {&SectionIndexes, &ParagraphIndexes, &SentenceIndexes})
        for (auto& entry : *list)
            entry.reset();
}

bool ConcordConfig::PerFileListsConsistent() const {
    auto n = Files.size();
    return FileStreams.size() == n && FileReaders.size() == n && PageIndexes.size() == n &&
           LineIndexes.size() == n && TagIndexes.size() == n && SectionIndexes.size() == n &&
           ParagraphIndexes.size() == n && SentenceIndexes.size() == n;
}

} // namespace tavrinel
