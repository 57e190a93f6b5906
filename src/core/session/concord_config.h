#pragma once
/// \file
/// Everything that belongs to one language of the corpus, in three parts: its settings
/// (`LanguageSettings`), its corpus (`LanguageCorpus`) and its interface state (fonts, input
/// histories, sort options). The member defaults are the defaults of the settings file.

#include "corpus/language_corpus.h"
#include "settings/advanced_sort_options.h"
#include "settings/font_spec.h"
#include "settings/language_settings.h"

#include <array>
#include <string>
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

/// History lists kept per search syntax: text, regular expression, tag.
using SyntaxHistories = std::array<std::vector<std::string>, 3>;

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
