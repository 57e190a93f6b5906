#pragma once
/// \file
/// The rules of the "Hot Words Options" and "Translations Options" dialogs: what they show,
/// how their texts convert, what counts as a change, and storing the values as defaults.

#include "platform/ui.h"
#include "results/hot_words.h"

#include <cstdint>
#include <string>

namespace tavrinel {

inline constexpr const char* kSetAsDefaultQuestion =
    "Setting this options as default will clear all hot words for this language. Continue?";

/// Asked when the options dialog is closed otherwise than by OK after changes.
inline constexpr const char* kApplyOptionsQuestion = kApplyChangesQuestion;

/// What the options dialog offers.
enum class HotWordsOptionsMode : std::uint8_t {
    Translations = 0,     ///< the passes and the language options
    HotWords = 1,         ///< min hits, max candidates and the language options
    TranslationsOnly = 2, ///< the passes only, no defaults
};

/// "Hot Words Options" in mode 1, "Translations Options" otherwise.
std::string HotWordsOptionsCaption(HotWordsOptionsMode mode);
/// " Language Options - %s " with the language name.
std::string LanguageOptionsCaption(const std::string& languageName);

/// A threshold as the dialog shows it: "%g".
std::string FormatThreshold(long double value);
/// The value of a threshold text; `old` when it does not convert or is not finite.
long double ParseThreshold(const std::string& text, long double old);

/// The values the dialog edits.
struct HotWordsOptionsValues {
    std::int32_t MinHitsForHotWords = 5;
    std::int32_t MaxHotWordsCandidates = 10;
    std::int32_t TranslationPasses = 4;
    HotWordOptions Language;
};

/// The window's values of a language.
HotWordsOptionsValues OptionsValuesOf(const HotWordSettings& settings, int language);
/// Copies accepted values back into the window's settings.
void CopyOptionsValues(const HotWordsOptionsValues& values, int language,
                       HotWordSettings& settings);

/// The global values of the mode differ: min hits or max candidates in mode 1, the passes
/// otherwise.
bool GlobalValuesChanged(HotWordsOptionsMode mode, const HotWordsOptionsValues& before,
                         const HotWordsOptionsValues& after);
/// The threshold or the paradigm option differ, or the option is on and one of its
/// thresholds differs.
bool LanguageValuesChanged(const HotWordOptions& before, const HotWordOptions& after);

/// Stores the values as the session's settings and the language's configuration; in mode 1
/// the windows are told that the defaults changed: of this language, or of every language
/// when the global values changed.
void StoreHotWordDefaults(Session& session, int language, HotWordsOptionsMode mode,
                          const HotWordsOptionsValues& values, bool globalChanged);

} // namespace tavrinel
