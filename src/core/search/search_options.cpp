/*
 * Moves the search options between the session's settings and the dialog's form.
 * CurrentSearchOptions and LoadLanguageOptions fill the form from the common config and from one
 * language's config, and RevertSearchOptions writes defaults into the boxes. ApplySearchOptions
 * first checks the equal characters, then asks before changed delimiters invalidate the language's
 * indexes, and only then stores the common settings followed by the language settings. Storing
 * brings every number into its dialog range and reduces each character box to one byte.
 */
#include "search/search_options.h"

#include "base/text_utils.h"
#include "platform/ui.h"
#include "search/query_defaults.h"
#include "session/session.h"
#include "text/equal_chars.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tavrinel {
namespace {

// A NUL character shows as an empty box, so a switched-off wildcard reads as empty rather than as
// a control character.
std::string CharText(char c) {
    return c ? std::string(1, c) : std::string();
}

/// The first byte of a one-character box, NUL when it is empty.
char FirstChar(const std::string& box) {
    // Only the first byte is kept: a box holding "ab" stores 'a', and an empty box stores NUL,
    // which switches that wildcard off.
    return box.empty() ? '\0' : box.front();
}

/// The first byte of a box that must never be empty: an empty box keeps `previous`.
char FirstCharOr(const std::string& box, char previous) {
    // The match-words wildcard and the tag separator use this, because the patterns cannot do
    // without them; clearing their box keeps the stored character.
    return box.empty() ? previous : box.front();
}

// Text in the hit box that is not a number keeps the stored limit; a frequency of 0 becomes 1 and
// 20000 becomes kFrequencyOfHitsMax.
void StoreCommon(CommonConcordConfig& common, const SearchOptionsForm& form) {
    common.MaximumHits = NormaliseMaximumHits(form.MaximumHits, common.MaximumHits);
    common.FrequencyOfHits = std::clamp(form.FrequencyOfHits, 1, kFrequencyOfHitsMax);
    // Only the size of the chosen context type is clamped to its limits and stored; the other
    // entries of common.ContextSizes keep their values.
    common.ContextType = std::min(form.ContextType, ContextKind::Segments);
    const std::size_t type = Index(common.ContextType);
    const ContextSizeLimit& limit = kContextSizeLimits[type];
    common.ContextSizes[type] = std::clamp(form.ContextSizes[type], limit.Minimum, limit.Maximum);
    common.WildCard0orMore = FirstChar(form.WildCard0orMore);
    common.WildCard0or1 = FirstChar(form.WildCard0or1);
    common.WildCardExactly1 = FirstChar(form.WildCardExactly1);
    common.WildCardMatchWords = FirstCharOr(form.WildCardMatchWords, common.WildCardMatchWords);
    // Lo is clamped to 0..9 and Hi to 1..9 separately, so both fit the uint8_t they are stored in.
    common.MatchWordsLo =
        static_cast<std::uint8_t>(std::clamp(form.MatchWordsLo, 0, kMatchWordsLoMax));
    common.MatchWordsHi =
        static_cast<std::uint8_t>(std::clamp(form.MatchWordsHi, 1, kMatchWordsHiMax));
    common.TagSearchSeparator = FirstCharOr(form.TagSearchSeparator, common.TagSearchSeparator);
}

// The tag delimiter is dropped before the delimiters are stored, and the user is told as
// information rather than as an error.
void StoreLanguage(Session& session, int language, const SearchOptionsForm& form,
                   EqualCharClassList classes, Ui& ui) {
    ConcordConfig& config = session.Language(language);
    std::string delimiters = TrimSpaces(form.Delimiters);
    if (auto notice = DropTagDelimiter(session.CommonConfig, delimiters))
        ui.ShowMessage(MessageKind::Information, *notice);
    config.NonWordChars = delimiters;
    config.SkippingChars = TrimSpaces(form.Skipping);
    config.EqualChars = TrimSpaces(form.Equal);
    config.EqualCharClasses = std::move(classes);
    config.DelimiterHistory = form.DelimiterHistory;
    config.SkippingHistory = form.SkippingHistory;
    config.EqualHistory = form.EqualHistory;
    // The histories get the raw box texts, not the trimmed values stored above.
    RememberInHistory(config.DelimiterHistory, form.Delimiters);
    RememberInHistory(config.SkippingHistory, form.Skipping);
    RememberInHistory(config.EqualHistory, form.Equal);
}

/// The hit limit, the wildcards, the word span and the tag separator of `common` in the boxes.
void ShowLimitsAndCharacters(const CommonConcordConfig& common, SearchOptionsForm& form) {
    form.MaximumHits = std::to_string(common.MaximumHits);
    form.WildCard0orMore = CharText(common.WildCard0orMore);
    form.WildCard0or1 = CharText(common.WildCard0or1);
    form.WildCardExactly1 = CharText(common.WildCardExactly1);
    form.WildCardMatchWords = CharText(common.WildCardMatchWords);
    form.MatchWordsLo = common.MatchWordsLo;
    form.MatchWordsHi = common.MatchWordsHi;
    form.TagSearchSeparator = CharText(common.TagSearchSeparator);
}

} // namespace

// Only the language boxes change; the common boxes of the form keep whatever they hold.
void LoadLanguageOptions(const Session& session, int language, SearchOptionsForm& form) {
    const ConcordConfig& config = session.Language(language);
    form.Delimiters = config.NonWordChars;
    form.Skipping = config.SkippingChars;
    form.Equal = config.EqualChars;
    form.DelimiterHistory = config.DelimiterHistory;
    form.SkippingHistory = config.SkippingHistory;
    form.EqualHistory = config.EqualHistory;
}

SearchOptionsForm CurrentSearchOptions(const Session& session, int language) {
    const CommonConcordConfig& common = session.CommonConfig;
    SearchOptionsForm form;
    ShowLimitsAndCharacters(common, form);
    form.FrequencyOfHits = common.FrequencyOfHits;
    form.ContextType = common.ContextType;
    form.ContextSizes = common.ContextSizes;
    LoadLanguageOptions(session, language, form);
    return form;
}

// A default-constructed CommonConcordConfig supplies the default limits and characters, and
// language 0's config supplies the default delimiters; FrequencyOfHits and ContextSizes are left
// untouched.
void RevertSearchOptions(SearchOptionsForm& form) {
    ShowLimitsAndCharacters(CommonConcordConfig{}, form);
    form.ContextType = ContextKind::Characters;
    form.Delimiters = ConcordConfig(0).NonWordChars;
    form.Skipping.clear();
    form.Equal.clear();
}

// Traces: "0" parses to 0 and is clamped to 1; "99999999999" fits uint64 and is clamped to the
// int32 maximum; a number too large for uint64 also gives the maximum; "12a" stops before its end
// and keeps `current`, as do "", "-5" and " 5", which from_chars rejects.
std::int32_t NormaliseMaximumHits(std::string_view text, std::int32_t current) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<std::int32_t>::max();
    if (error != std::errc() || end != text.data() + text.size())
        return current;
    return static_cast<std::int32_t>(
        std::clamp<std::uint64_t>(value, 1, std::numeric_limits<std::int32_t>::max()));
}

// Only the first occurrence is erased; the message uses '\r' as its line break. Nothing is removed
// when word tags are not delimited or the delimiter is absent.
std::optional<std::string> DropTagDelimiter(const CommonConcordConfig& common,
                                            std::string& delimiters) {
    if (common.WordTag != WordTagMode::Delimited)
        return std::nullopt;
    std::size_t at = delimiters.find(common.WordTagDelimiter);
    if (at == std::string::npos)
        return std::nullopt;
    delimiters.erase(at, 1);
    return "\"" + std::string(1, common.WordTagDelimiter) +
           "\" is tag delimiter and can't be a word delimiter.\rSymbol will be deleted from word "
           "delimiters.";
}

OptionsOutcome ApplySearchOptions(Session& session, int language, const SearchOptionsForm& form,
                                  Ui& ui) {
    // The equal characters are parsed before anything else, so a syntax error leaves every setting
    // unchanged.
    std::optional<EqualCharClassList> classes = ParseEqualCharClasses(form.Equal);
    if (!classes) {
        ui.ShowMessage(MessageKind::Error, "Wrong \"equal characters\" syntax.");
        return OptionsOutcome::EqualCharsWrong;
    }
    // The trimmed box is compared with the stored value, so a change in surrounding spaces alone
    // raises no question.
    if (TrimSpaces(form.Delimiters) != session.Language(language).NonWordChars) {
        if (!ui.AskYesNo(MessageKind::Warning,
                         "Word delimiters are changed. This will clear all scanned information. "
                         "Continue?",
                         true))
            return OptionsOutcome::Declined;
        // The frequency and sentence-rule data of this language are marked invalid before the new
        // delimiters are stored.
        IndexChanges changes;
        changes.Frequency = true;
        changes.SentenceRules = true;
        session.InvalidateIndexes(language, changes);
    }
    StoreCommon(session.CommonConfig, form);
    StoreLanguage(session, language, form, std::move(*classes), ui);
    return OptionsOutcome::Stored;
}

} // namespace tavrinel
