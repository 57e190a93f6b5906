#pragma once
/// \file
/// The search options as the "Search Options" dialog edits them: the hit limit and sampling,
/// the context type and size, the special characters of the pattern language and, for one
/// language, the word delimiters, skipping and equal characters with their histories. The
/// dialog shows a `SearchOptionsForm` and hands it back; every rule of storing it lives here.

#include "settings/common_config.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class Session;
class Ui;
struct CommonConcordConfig;

/// The contents of the dialog's boxes. Character boxes hold at most one byte (empty switches
/// a wildcard off); the language boxes hold bytes of the language's code page.
struct SearchOptionsForm {
    std::string MaximumHits; ///< as typed: digits only
    std::int32_t FrequencyOfHits = 1;
    ContextKind ContextType = ContextKind::Characters;
    /// The size of every context type; the box shows the one of `contextType`.
    std::array<std::int32_t, 5> ContextSizes{};
    std::string WildCard0orMore, WildCard0or1, WildCardExactly1, WildCardMatchWords;
    std::int32_t MatchWordsLo = 2, MatchWordsHi = 5;
    std::string TagSearchSeparator;
    std::string Delimiters, Skipping, Equal;
    std::vector<std::string> DelimiterHistory, SkippingHistory, EqualHistory;

    bool operator==(const SearchOptionsForm&) const = default;
};

/// The up-down ranges of the dialog.
inline constexpr std::int32_t kFrequencyOfHitsMax = 16000;
inline constexpr std::int32_t kMatchWordsLoMax = 9;
inline constexpr std::int32_t kMatchWordsHiMax = 9;

/// The current settings, with the language boxes of `language`.
SearchOptionsForm CurrentSearchOptions(const Session& session, int language);
/// Fills the language boxes of `form` (delimiters, skipping, equal and histories) from a
/// language, as the dialog does when another language is chosen.
void LoadLanguageOptions(const Session& session, int language, SearchOptionsForm& form);
/// "Revert to default": hits 500, characters context, "@" spanning 2 to 5 words, wildcards
/// "*", "%", "?", separator "&", the default delimiters, no skipping or equal characters. The
/// hit frequency and the context sizes stay.
void RevertSearchOptions(SearchOptionsForm& form);

/// The hit limit typed into the box: a number in 1 .. 2147483647 (0 becomes 1, a larger
/// number the maximum); text that is not a number keeps `current`.
std::int32_t NormaliseMaximumHits(std::string_view text, std::int32_t current);

/// With delimited word tags the tag delimiter cannot also end words: removes its first
/// occurrence from `delimiters` and returns the message telling so.
std::optional<std::string> DropTagDelimiter(const CommonConcordConfig& common,
                                            std::string& delimiters);

/// How the dialog's OK ended.
enum class OptionsOutcome : std::uint8_t {
    Stored,
    /// The equal characters are wrong; the message was shown, focus goes to their box.
    EqualCharsWrong,
    /// The user kept the scanned information by declining the delimiter question.
    Declined,
};

/// The dialog's OK: checks the equal characters, asks before changed delimiters clear the
/// language's scanned information, then stores everything (numbers brought into their
/// ranges). Nothing is stored unless the outcome is `Stored`.
OptionsOutcome ApplySearchOptions(Session& session, int language, const SearchOptionsForm& form,
                                  Ui& ui);

} // namespace tavrinel
