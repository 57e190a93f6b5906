#pragma once
/// \file
/// What the query dialog knows without a window: its caption, the example line of each syntax,
/// the starting choices, the history its pattern box shows, how the choices become a request,
/// and what OK does once every check has passed (the request's choices become the defaults).

#include "search/request_check.h"
#include "settings/common_config.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class ConcordConfig;
class Session;
class Ui;

/// Who opened the query dialog: the main window (language chosen in the dialog), a
/// concordance window searching inside its result, or the parallel search dialog.
enum class QueryMode : std::uint8_t { Ordinary, SearchQuery, Parallel };

/// "Advanced " or "Text " followed by "Search", "Search Query" or "Parallel Search".
std::string QueryCaption(bool advanced, QueryMode mode);

/// The example line under the pattern box, built from the current special characters.
std::string PatternExample(const CommonConcordConfig& common, SearchSyntax syntax);

/// The syntax a new query starts with: text in the simple layout; in the advanced one the
/// syntax of the last search.
SearchSyntax StartSyntax(const CommonConcordConfig& common, bool advanced);

/// The language a new ordinary query starts with: the last one searched, 0 when that index is
/// no longer in use.
int StartLanguage(const Session& session);

/// The list of earlier search terms of a syntax.
std::vector<std::string>& SearchHistory(ConcordConfig& config, SearchSyntax syntax);

/// Moves `text`, without its leading and trailing spaces, to the top of `history` (inserting
/// it when absent, compared exactly); an empty text leaves the list alone. Returns the trimmed
/// text.
std::string RememberInHistory(std::vector<std::string>& history, std::string_view text);

/// What the query dialog's controls hold when OK is pressed.
struct QueryChoices {
    int Language = 0;
    SearchSyntax Syntax = SearchSyntax::Text;
    bool IgnoreCase = true;
    bool SkipEqual = false;
    bool SentenceMode = false;
    bool Append = false;
    /// "Headings/Contexts" is checked: the request keeps its heading and context restriction.
    bool Restrictions = false;
    std::string Pattern;
};

/// `base` with the language, syntax and option bits of the choices and the trimmed pattern as
/// its one term; without `restrictions` the heading and context restriction is removed.
SearchRec ComposeRequest(SearchRec base, const QueryChoices& choices);

/// The query dialog's OK after the request is composed: checks it (`CheckRequest`) and, when it
/// passes, copies the skipping characters and the hit frequency into it, makes its choices the
/// new defaults of the common settings (the language too in `QueryMode::Ordinary`) and rebuilds
/// the language's regular-expression tables. On a refusal nothing is changed.
std::optional<RequestFault> AcceptRequest(Session& session, SearchRec& request, QueryMode mode,
                                          Ui& ui);

} // namespace tavrinel
