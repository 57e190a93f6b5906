#pragma once
/// \file
/// The `search` command of tavrinel-cli: the desktop "Search" command without a window, its
/// hits printed as tab-separated lines, readable columns or JSON.

#include "settings/advanced_sort_options.h"
#include "settings/common_config.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {
class Session;
class Ui;
} // namespace tavrinel

namespace tavrinel::cli {

enum class HitFormat : std::uint8_t { Tsv, Kwic, Json };

struct SearchCommand {
    int Language = 0; ///< 0-based
    SearchSyntax Syntax = SearchSyntax::Text;
    bool CaseSensitive = false;
    bool SentenceMode = false;
    bool SkipEqual = false;
    std::optional<std::int32_t> MaxHits; ///< 0 = no limit; the settings' value when absent
    std::optional<std::int32_t> Every;   ///< FrequencyOfHits; the settings' value when absent
    std::optional<ContextKind> ContextType;
    std::optional<std::int32_t> ContextSize;
    std::optional<std::pair<std::string, std::string>> Heading; ///< definition name, pattern
    std::optional<std::string> Left, Right;
    HitFormat Format = HitFormat::Tsv;
    /// --sort: the customised order the hits are sorted by before printing.
    std::optional<SortColumnList> Sort;
    std::string Pattern;
};

/// Parses the arguments after `search`; throws `UsageError` for anything malformed (a bad
/// --sort text with the parser's message and a caret under the faulty item).
SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount);

/// The text of `search --help`.
std::string SearchUsageText();

/// Runs the search on the loaded corpus and prints one record per hit to `out` and
/// "N matches" to `err`; with --sort every hit is held and sorted first, and keeps its number
/// in text order. A refused pattern, an unknown heading definition or a failed run
/// raises `Error` with the program's message. `raw` keeps the corpus bytes.
void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
