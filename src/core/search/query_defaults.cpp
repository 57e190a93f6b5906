/*
 * Turns the query dialog's state into requests and defaults. The starting syntax and language are
 * read from the common settings that the last accepted request wrote. AcceptRequest writes those
 * settings only after its checks pass.
 */
#include "search/query_defaults.h"

#include "base/text_utils.h"
#include "search/heading_definitions.h"
#include "search/prepare_equivalence.h"
#include "session/session.h"
#include "text/equivalence.h"

#include <algorithm>

namespace tavrinel {

std::string QueryCaption(bool advanced, QueryMode mode) {
    std::string caption = advanced ? "Advanced " : "Text ";
    switch (mode) {
    case QueryMode::Ordinary:
        return caption + "Search";
    case QueryMode::SearchQuery:
        return caption + "Search Query";
    case QueryMode::Parallel:
        return caption + "Parallel Search";
    }
    // Reached only for a mode outside the enumeration; the caption then keeps its trailing space.
    return caption;
}

std::string PatternExample(const CommonConcordConfig& common, SearchSyntax syntax) {
    if (syntax == SearchSyntax::Regex)
        return R"(e.g. "colou?r", "\ba\W\w+\Wof\b", "(\b[A-Z]\w*\W){2}")";
    if (syntax == SearchSyntax::Tag) {
        const std::string sep(1, common.TagSearchSeparator);
        return "e.g. \"computer" + sep + " " + sep + "NNS\", \"run" + sep + "VBN " + sep + "N\"";
    }
    // An unset special character (zero) adds no text, so the first example reads "color" with no
    // wildcard.
    auto ch = [](char c) { return c ? std::string(1, c) : std::string(); };
    return "e.g. \"colo" + ch(common.WildCard0or1) + "r\", \"a " + ch(common.WildCard0orMore) +
           " of\", \"thr" + ch(common.WildCardExactly1) + "w\", or \"made " +
           ch(common.WildCardMatchWords) + " mind\"";
}

SearchSyntax StartSyntax(const CommonConcordConfig& common, bool advanced) {
    if (!advanced)
        return SearchSyntax::Text;
    // Regular expressions win when both the regular-expression and tag flags are set.
    if (common.RegularExpressions)
        return SearchSyntax::Regex;
    return common.TagSearch ? SearchSyntax::Tag : SearchSyntax::Text;
}

int StartLanguage(const Session& session) {
    int last = session.CommonConfig.LastUsedLanguage;
    // An index outside 0 to LanguagesCount - 1, such as -1, falls back to 0.
    return last >= 0 && last < session.LanguagesCount ? last : 0;
}

std::vector<std::string>& SearchHistory(ConcordConfig& config, SearchSyntax syntax) {
    if (syntax == SearchSyntax::Regex)
        return config.SearchGrepHistory;
    return syntax == SearchSyntax::Tag ? config.SearchTagHistory : config.SearchTextHistory;
}

std::string RememberInHistory(std::vector<std::string>& history, std::string_view text) {
    std::string trimmed = TrimSpaces(text);
    if (trimmed.empty())
        return trimmed;
    // Removing an existing copy first keeps each term once: remembering "a" in ["b", "a"] gives
    // ["a", "b"].
    auto found = std::find(history.begin(), history.end(), trimmed);
    if (found != history.end())
        history.erase(found);
    history.insert(history.begin(), trimmed);
    return trimmed;
}

SearchRec ComposeRequest(SearchRec base, const QueryChoices& choices) {
    base.LanguageIndex = choices.Language;
    base.Syntax = choices.Syntax;
    if (!choices.Restrictions)
        ClearRestrictions(base);
    // Only the context and heading bits survive from the base; every other bit is set again from
    // the choices, so an unchecked box clears its bit.
    SearchOption::Mask options =
        base.SearchOptions & (SearchOption::Context | SearchOption::Heading);
    auto set = [&options](bool on, SearchOption::Mask bit) {
        if (on)
            options |= bit;
    };
    set(choices.SkipEqual, SearchOption::SkipEqual);
    set(choices.Append, SearchOption::Append);
    set(!choices.IgnoreCase, SearchOption::CaseSensitive);
    set(choices.SentenceMode, SearchOption::SentenceMode);
    base.SearchOptions = options;
    std::string term = TrimSpaces(choices.Pattern);
    // Replaces every earlier term and pattern of the base with the one trimmed text.
    base.Terms = {term};
    base.Patterns = {term};
    return base;
}

std::optional<RequestFault> AcceptRequest(Session& session, SearchRec& request, QueryMode mode,
                                          Ui& ui) {
    // A refusal returns before anything is written, so both the session and the request stay as
    // they were.
    if (auto fault = CheckRequest(session, request, ui))
        return fault;
    CommonConcordConfig& common = session.CommonConfig;
    if (request.Has(SearchOption::SkipEqual))
        request.SkipChars = session.Language(request.LanguageIndex).SkippingChars;
    // A frequency of zero or less becomes 1 before the cast, so the unsigned value cannot wrap.
    request.FrequencyOfHits = static_cast<std::uint32_t>(std::max(1, common.FrequencyOfHits));
    if (mode == QueryMode::Ordinary)
        common.LastUsedLanguage = request.LanguageIndex;
    common.IgnoreCase = !request.Has(SearchOption::CaseSensitive);
    common.UseSkipEqualChars = request.Has(SearchOption::SkipEqual);
    common.RegularExpressions = request.Syntax == SearchSyntax::Regex;
    common.TagSearch = request.Syntax == SearchSyntax::Tag;
    common.SentenceMode = request.Has(SearchOption::SentenceMode);
    // Must come after IgnoreCase and UseSkipEqualChars are written, since the new equivalence is
    // built from them.
    PrepareEquivalence(session, request.LanguageIndex);
    return std::nullopt;
}

} // namespace tavrinel
