/*
 * Supplies the captions, threshold text conversions, change tests and default storage of the
 * hot-word and translation options dialogs. OptionsValuesOf and CopyOptionsValues move one
 * language's values between a window's settings and the dialog. StoreHotWordDefaults writes the
 * edited values into the session and notifies child windows only in hot-words mode.
 */
#include "results/hot_word_options.h"

#include "platform/ui.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tavrinel {

std::string HotWordsOptionsCaption(HotWordsOptionsMode mode) {
    return mode == HotWordsOptionsMode::HotWords ? "Hot Words Options" : "Translations Options";
}

std::string LanguageOptionsCaption(const std::string& languageName) {
    return " Language Options - " + languageName + " ";
}

std::string FormatThreshold(long double value) {
    char text[64];
    // %Lg keeps six significant digits and switches to exponent form below 0.0001, so 0.00001
    // shows as 1e-05.
    std::snprintf(text, sizeof text, "%Lg", value);
    return text;
}

long double ParseThreshold(const std::string& text, long double old) {
    long double value = 0;
    const char* end = text.data() + text.size();
    // The whole text must convert, so trailing characters, leading spaces or a plus sign keep the
    // old value, as do infinity and NaN; "1.5x" returns old.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value) ? value : old;
}

HotWordsOptionsValues OptionsValuesOf(const HotWordSettings& settings, int language) {
    // The language index selects a slot of the fixed per-language array and must be below
    // kMaxLanguages.
    return {settings.MinHitsForHotWords, settings.MaxHotWordsCandidates, settings.TranslationPasses,
            settings.Languages[static_cast<std::size_t>(language)]};
}

void CopyOptionsValues(const HotWordsOptionsValues& values, int language,
                       HotWordSettings& settings) {
    settings.MinHitsForHotWords = values.MinHitsForHotWords;
    settings.MaxHotWordsCandidates = values.MaxHotWordsCandidates;
    settings.TranslationPasses = values.TranslationPasses;
    settings.Languages[static_cast<std::size_t>(language)] = values.Language;
}

bool GlobalValuesChanged(HotWordsOptionsMode mode, const HotWordsOptionsValues& before,
                         const HotWordsOptionsValues& after) {
    // Only hot-words mode compares min hits and max candidates; both translations modes compare
    // the passes alone.
    if (mode == HotWordsOptionsMode::HotWords)
        return before.MinHitsForHotWords != after.MinHitsForHotWords ||
               before.MaxHotWordsCandidates != after.MaxHotWordsCandidates;
    return before.TranslationPasses != after.TranslationPasses;
}

bool LanguageValuesChanged(const HotWordOptions& before, const HotWordOptions& after) {
    return before.RankFunctionThreshold != after.RankFunctionThreshold ||
           before.ParadigmOption != after.ParadigmOption ||
           (after.ParadigmOption && (before.ParadigmThreshold != after.ParadigmThreshold ||
                                     before.ParadigmRankThreshold != after.ParadigmRankThreshold));
}

void StoreHotWordDefaults(Session& session, int language, HotWordsOptionsMode mode,
                          const HotWordsOptionsValues& values, bool globalChanged) {
    // All three global values are written whatever the mode, and the language's four options go to
    // its configuration.
    session.MinHitsForHotWords = values.MinHitsForHotWords;
    session.MaxHotWordsCandidates = values.MaxHotWordsCandidates;
    session.TranslationPasses = values.TranslationPasses;
    ConcordConfig& config = session.Language(language);
    config.RankFunctionThreshold = values.Language.RankFunctionThreshold;
    config.ParadigmOption = values.Language.ParadigmOption;
    config.ParadigmThreshold = values.Language.ParadigmThreshold;
    config.ParadigmRankThreshold = values.Language.ParadigmRankThreshold;
    // Only hot-words mode tells the windows; the translations modes store the values silently.
    if (mode != HotWordsOptionsMode::HotWords)
        return;
    if (!globalChanged) {
        session.ui().NotifyChildren(HotWordDefaultsChanged{language});
        return;
    }
    // A changed global value affects every language, so each one is notified, not only the edited
    // one.
    for (int each = 0; each < session.LanguagesCount; ++each)
        session.ui().NotifyChildren(HotWordDefaultsChanged{each});
}

} // namespace tavrinel
