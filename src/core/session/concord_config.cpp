/*
 * Sets the default highlight colours of a language's view, builds and destroys the combined
 * per-language configuration, and copies one language's settings onto another.
 */
#include "session/concord_config.h"

namespace tavrinel {

LanguageView::LanguageView() {
    // The highlight slots get blue and the collocates slot red; every other slot keeps the
    // `FontSpec` default.
    Fonts[HiliteFont].Color = kColorBlue;
    Fonts[ContextHiliteFont].Color = kColorBlue;
    Fonts[HotWordsFont].Color = kColorBlue;
    Fonts[CollocatesFont].Color = kColorRed;
}

// The language index goes only to the corpus part.
ConcordConfig::ConcordConfig(int languageIndex) : LanguageCorpus(languageIndex) {}

ConcordConfig::~ConcordConfig() = default;

void ConcordConfig::CopySettingsFrom(const ConcordConfig& other) {
    // Histories, the last heading and the corpus part are not copied.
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
