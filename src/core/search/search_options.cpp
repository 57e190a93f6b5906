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

std::string CharText(char c) {
    return c ? std::string(1, c) : std::string();
}

/// The first byte of a one-character box, NUL when it is empty.
char FirstChar(const std::string& box) {
    return box.empty() ? '\0' : box.front();
}

/// The first byte of a box that must never be empty: an empty box keeps `previous`.
char FirstCharOr(const std::string& box, char previous) {
    return box.empty() ? previous : box.front();
}

void StoreCommon(CommonConcordConfig& common, const SearchOptionsForm& form) {
    common.MaximumHits = NormaliseMaximumHits(form.maximumHits, common.MaximumHits);
    common.FrequencyOfHits = std::clamp(form.frequencyOfHits, 1, kFrequencyOfHitsMax);
    common.ContextType = std::min<std::uint8_t>(form.contextType, ctxSegments);
    const ContextSizeLimit& limit = kContextSizeLimits[common.ContextType];
    common.ContextSizes[common.ContextType] =
        std::clamp(form.contextSizes[common.ContextType], limit.Minimum, limit.Maximum);
    common.WildCard0orMore = FirstChar(form.wildCard0orMore);
    common.WildCard0or1 = FirstChar(form.wildCard0or1);
    common.WildCardExactly1 = FirstChar(form.wildCardExactly1);
    common.WildCardMatchWords = FirstCharOr(form.wildCardMatchWords, common.WildCardMatchWords);
    common.MatchWordsLo =
        static_cast<std::uint8_t>(std::clamp(form.matchWordsLo, 0, kMatchWordsLoMax));
    common.MatchWordsHi =
        static_cast<std::uint8_t>(std::clamp(form.matchWordsHi, 1, kMatchWordsHiMax));
    common.TagSearchSeparator = FirstCharOr(form.tagSearchSeparator, common.TagSearchSeparator);
}

void StoreLanguage(Session& session, int language, const SearchOptionsForm& form,
                   EqualCharClassList classes, Ui& ui) {
    ConcordConfig& config = session.Language(language);
    std::string delimiters = TrimSpaces(form.delimiters);
    if (auto notice = DropTagDelimiter(session.CommonConfig, delimiters))
        ui.ShowMessage(MessageKind::Information, *notice);
    config.NonWordChars = delimiters;
    config.SkippingChars = TrimSpaces(form.skipping);
    config.EqualChars = TrimSpaces(form.equal);
    config.EqualCharClasses = std::move(classes);
    config.DelimiterHistory = form.delimiterHistory;
    config.SkippingHistory = form.skippingHistory;
    config.EqualHistory = form.equalHistory;
    RememberInHistory(config.DelimiterHistory, form.delimiters);
    RememberInHistory(config.SkippingHistory, form.skipping);
    RememberInHistory(config.EqualHistory, form.equal);
}

/// The hit limit, the wildcards, the word span and the tag separator of `common` in the boxes.
void ShowLimitsAndCharacters(const CommonConcordConfig& common, SearchOptionsForm& form) {
    form.maximumHits = std::to_string(common.MaximumHits);
    form.wildCard0orMore = CharText(common.WildCard0orMore);
    form.wildCard0or1 = CharText(common.WildCard0or1);
    form.wildCardExactly1 = CharText(common.WildCardExactly1);
    form.wildCardMatchWords = CharText(common.WildCardMatchWords);
    form.matchWordsLo = common.MatchWordsLo;
    form.matchWordsHi = common.MatchWordsHi;
    form.tagSearchSeparator = CharText(common.TagSearchSeparator);
}

} // namespace

void LoadLanguageOptions(const Session& session, int language, SearchOptionsForm& form) {
    const ConcordConfig& config = session.Language(language);
    form.delimiters = config.NonWordChars;
    form.skipping = config.SkippingChars;
    form.equal = config.EqualChars;
    form.delimiterHistory = config.DelimiterHistory;
    form.skippingHistory = config.SkippingHistory;
    form.equalHistory = config.EqualHistory;
}

SearchOptionsForm CurrentSearchOptions(const Session& session, int language) {
    const CommonConcordConfig& common = session.CommonConfig;
    SearchOptionsForm form;
    ShowLimitsAndCharacters(common, form);
    form.frequencyOfHits = common.FrequencyOfHits;
    form.contextType = common.ContextType;
    form.contextSizes = common.ContextSizes;
    LoadLanguageOptions(session, language, form);
    return form;
}

void RevertSearchOptions(SearchOptionsForm& form) {
    ShowLimitsAndCharacters(CommonConcordConfig{}, form);
    form.contextType = ctxCharacters;
    form.delimiters = ConcordConfig(0).NonWordChars;
    form.skipping.clear();
    form.equal.clear();
}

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

std::optional<std::string> DropTagDelimiter(const CommonConcordConfig& common,
                                            std::string& delimiters) {
    if (common.WordTag != wtDelimited)
        return std::nullopt;
    std::size_t at = delimiters.find(common.wTagDelimiter);
    if (at == std::string::npos)
        return std::nullopt;
    delimiters.erase(at, 1);
    return "\"" + std::string(1, common.wTagDelimiter) +
           "\" is tag delimiter and can't be a word delimiter.\rSymbol will be deleted from word "
           "delimiters.";
}

OptionsOutcome ApplySearchOptions(Session& session, int language, const SearchOptionsForm& form,
                                  Ui& ui) {
    std::optional<EqualCharClassList> classes = ParseEqualCharClasses(form.equal);
    if (!classes) {
        ui.ShowMessage(MessageKind::Error, "Wrong \"equal characters\" syntax.");
        return OptionsOutcome::EqualCharsWrong;
    }
    if (TrimSpaces(form.delimiters) != session.Language(language).NonWordChars) {
        if (!ui.AskYesNo(MessageKind::Warning,
                         "Word delimiters are changed. This will clear all scanned information. "
                         "Continue?",
                         true))
            return OptionsOutcome::Declined;
        IndexChanges changes;
        changes.frequency = true;
        changes.sentenceRules = true;
        session.InvalidateIndexes(language, changes);
    }
    StoreCommon(session.CommonConfig, form);
    StoreLanguage(session, language, form, std::move(*classes), ui);
    return OptionsOutcome::Stored;
}

} // namespace tavrinel
