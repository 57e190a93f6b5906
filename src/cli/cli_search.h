#pragma once
/// \file
/// The `search` command of tavrinel-cli: the desktop "Search" command without a window, its
/// hits printed as tab-separated lines, readable columns or JSON.

#include "settings/advanced_sort_options.h"
#include "settings/common_config.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {
class Concordance;
class Search;
struct RunOptions;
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

struct HitRecord;

/// A whole decimal number from `minimum` to `maximum`, or the usage error naming `option`.
std::int32_t ParseNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum,
                         const std::string& option);
/// "text", "regex" or "tag"; a usage error otherwise.
SearchSyntax ParseSyntax(const std::string& value);

struct ArgumentRules;

/// The rules of a command line whose one positional argument is the pattern: a second one and
/// an unknown option are unexpected, in a message naming `command`.
ArgumentRules PatternRules(std::string& pattern, const std::string& command);

struct OptionSpec;

/// The options that choose and run a search (language, syntax, case, sentence, skipping, hit
/// limit and sampling, context, heading, left and right context), setting `command`'s fields.
std::vector<OptionSpec> SearchOptionSpecs(SearchCommand& command, int languagesCount);

/// A command named `name` that searches needs a pattern, and --right needs --left.
void CheckSearchCommand(const SearchCommand& command, const std::string& name);

/// Parses the arguments after `search`; throws `UsageError` for anything malformed (a bad
/// --sort text with the parser's message and a caret under the faulty item).
SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount);

/// The text of `search --help`.
std::string SearchUsageText();

/// Text of `language` as printed: converted to UTF-8 unless `raw`.
std::string CorpusText(const Session& session, int language, const std::string& bytes, bool raw);

/// Line `i` of `lines` as printed (its number `N` left 0): the searched language's hit split at
/// its key word and every other language's aligned line.
HitRecord LineRecord(const Session& session, Concordance& lines, int i, bool raw);

/// The run settings of `command` (hit sampling, context) applied to the session, and its
/// request composed in the language's code page and checked as the query dialog checks it. A
/// refusal raises its message; a language out of range is wrong usage.
SearchRec PrepareRequest(Session& session, const SearchCommand& command, Ui& ui, bool raw);

/// A result of `language` that counts no collocates while hits arrive.
std::unique_ptr<Concordance> PlainResult(Session& session, int language);

/// Prepares `search` for `command` (its request checked as `PrepareRequest` does) and returns
/// how it runs: the command's hit limit, or the settings' one. A refused pattern raises its
/// message.
RunOptions PrepareSearch(Search& search, Session& session, const SearchCommand& command, Ui& ui,
                         bool raw);

/// Runs the search on the loaded corpus and prints one record per hit to `out` and
/// "N matches" to `err`; with --sort every hit is held and sorted first, and keeps its number
/// in text order. A refused pattern, an unknown heading definition or a failed run
/// raises `Error` with the program's message. `raw` keeps the corpus bytes.
void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
