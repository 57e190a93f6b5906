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
    return caption;
}

std::string PatternExample(const CommonConcordConfig& common, std::uint8_t syntax) {
    if (syntax == synRegex)
        return R"(e.g. "colou?r", "\ba\W\w+\Wof\b", "(\b[A-Z]\w*\W){2}")";
    if (syntax == synTag) {
        const std::string sep(1, common.TagSearchSeparator);
        return "e.g. \"computer" + sep + " " + sep + "NNS\", \"run" + sep + "VBN " + sep + "N\"";
    }
    auto ch = [](char c) { return c ? std::string(1, c) : std::string(); };
    return "e.g. \"colo" + ch(common.WildCard0or1) + "r\", \"a " + ch(common.WildCard0orMore) +
           " of\", \"thr" + ch(common.WildCardExactly1) + "w\", or \"made " +
           ch(common.WildCardMatchWords) + " mind\"";
}

std::uint8_t StartSyntax(const CommonConcordConfig& common, bool advanced) {
    if (!advanced)
        return synText;
    if (common.RegularExpressions)
        return synRegex;
    return common.TagSearch ? synTag : synText;
}

int StartLanguage(const Session& session) {
    int last = session.CommonConfig.LastUsedLanguage;
    return last >= 0 && last < session.LanguagesCount ? last : 0;
}

std::vector<std::string>& SearchHistory(ConcordConfig& config, std::uint8_t syntax) {
    if (syntax == synRegex)
        return config.SearchGrepHistory;
    return syntax == synTag ? config.SearchTagHistory : config.SearchTextHistory;
}

std::string RememberInHistory(std::vector<std::string>& history, std::string_view text) {
    std::string trimmed = TrimSpaces(text);
    if (trimmed.empty())
        return trimmed;
    auto found = std::find(history.begin(), history.end(), trimmed);
    if (found != history.end())
        history.erase(found);
    history.insert(history.begin(), trimmed);
    return trimmed;
}

SearchRec ComposeRequest(SearchRec base, const QueryChoices& choices) {
    base.LanguageIndex = choices.language;
    base.Syntax = choices.syntax;
    if (!choices.restrictions)
        ClearRestrictions(base);
    std::uint8_t options = base.SearchOptions & (soContext | soHeading);
    auto set = [&options](bool on, SearchOption bit) {
        if (on)
            options |= bit;
    };
    set(choices.skipEqual, soSkipEqual);
    set(choices.append, soAppend);
    set(!choices.ignoreCase, soCaseSensitive);
    set(choices.sentenceMode, soSentenceMode);
    base.SearchOptions = options;
    std::string term = TrimSpaces(choices.pattern);
    base.Terms = {term};
    base.Patterns = {term};
    return base;
}

std::optional<RequestFault> AcceptRequest(Session& session, SearchRec& request, QueryMode mode,
                                          Ui& ui) {
    if (auto fault = CheckRequest(session, request, ui))
        return fault;
    CommonConcordConfig& common = session.CommonConfig;
    if (request.Has(soSkipEqual))
        request.SkipChars = session.Language(request.LanguageIndex).SkippingChars;
    request.FrequencyOfHits = static_cast<std::uint32_t>(std::max(1, common.FrequencyOfHits));
    if (mode == QueryMode::Ordinary)
        common.LastUsedLanguage = request.LanguageIndex;
    common.IgnoreCase = !request.Has(soCaseSensitive);
    common.UseSkipEqualChars = request.Has(soSkipEqual);
    common.RegularExpressions = request.Syntax == synRegex;
    common.TagSearch = request.Syntax == synTag;
    common.SentenceMode = request.Has(soSentenceMode);
    PrepareEquivalence(session, request.LanguageIndex);
    return std::nullopt;
}

} // namespace tavrinel
