#pragma once
/// \file
/// The rules of the "Frequency and Collocation Options" dialog: what it shows for a language,
/// how its number edits read, and what OK stores and tells the windows.

#include "settings/freq_settings.h"

#include <cstdint>
#include <string_view>

namespace tavrinel {

class Session;
class StopListEdit;

/// The dialog's values for one language.
struct FreqOptionsForm {
    FreqSettings Settings;
    /// "&Content words only" rather than "Count &all words".
    bool ContentWordsOnly = false;

    bool operator==(const FreqOptionsForm&) const = default;
};

/// The range of a number edit and the value that text without digits stands for.
struct NumberEditRule {
    std::int32_t Minimum;
    std::int32_t Maximum;
    std::int32_t Unreadable;
};

inline constexpr NumberEditRule kMinimumFrequencyRule{1, 32000, 3};
inline constexpr NumberEditRule kMaximumFrequencyRule{0, 32000, 0};
inline constexpr NumberEditRule kMaximumLinesRule{0, kMaximumLinesCap, 100};
inline constexpr NumberEditRule kHighlightTopRule{0, 32, 5};

/// The edit's digits as a value within the rule's range; text without digits reads as the
/// rule's `Unreadable`.
std::int32_t ReadNumberEdit(std::string_view text, const NumberEditRule& rule);

/// What the dialog shows for `language`: its settings, and "&Content words only" when
/// "CountAllWords" is off and the stop list has words and is applied.
FreqOptionsForm ShownFreqOptions(const Session& session, int language);

/// OK for `language`: stores `form` (and the edited stop list when given; it is applied only
/// with "&Content words only"), drops the language's corpus frequency data when case, tags or
/// the stop list's use changed, and tells the windows every setting that changed. False when
/// nothing changed.
bool ApplyFreqOptions(Session& session, int language, const FreqOptionsForm& form,
                      StopListEdit* stopList);

} // namespace tavrinel
