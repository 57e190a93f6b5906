#pragma once
/// \file
/// The `search` command of tavrinel-cli: the desktop "Search" command without a window, its
/// hits printed as tab-separated lines, readable columns or JSON.

#include "cli/cli_options.h"
#include "results/result_output.h"
#include "search/search_engine.h"
#include "settings/advanced_sort_options.h"
#include "settings/common_config.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinel {
class Concordance;
class ReplacingFile;
class Session;
class Ui;
} // namespace tavrinel

namespace tavrinel::cli {

enum class HitFormat : std::uint8_t { Tsv, Kwic, Json, Text, Html };

/// Where `--format text|html` writes, and what.
struct ResultFileArgs {
    OutputOptions Options;
    /// Standard output when empty.
    std::string Path;
    bool Overwrite = false;

    bool operator==(const ResultFileArgs&) const = default;
};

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
    /// --tracked: each hit with the value of every tracked tag of the settings.
    bool Tracked = false;
    ResultFileArgs Output;
    std::string Pattern;
};

struct HitRecord;

/// Where the bytes of `--format text|html` (or another file format) go: standard output, or a
/// file that replaces its target only when written whole.
class ResultBytes {
public:
    /// Refuses an existing file without `Overwrite`.
    ResultBytes(const ResultFileArgs& args, std::ostream& out);
    ~ResultBytes();
    void Write(std::string_view bytes);
    /// Puts the file in place.
    void Commit();

private:
    std::ostream& out_;
    std::unique_ptr<ReplacingFile> file_;
};

/// "text", "regex" or "tag"; a usage error otherwise.
SearchSyntax ParseSyntax(const std::string& value);

struct ArgumentRules;

/// The rules of a command line whose one positional argument is the pattern: a second one and
/// an unknown option are unexpected, in a message naming `command`.
ArgumentRules PatternRules(std::string& pattern, const std::string& command);

/// Parses the arguments after `search`; throws `UsageError` for anything malformed (a bad
/// --sort text with the parser's message and a caret under the faulty item).
/// The options of `extra` are taken besides the search's own, and before one of the same name.
SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount,
                                 std::span<const OptionSpec> extra = {});

/// Runs the command's search until hit `hit` (1-based) and returns the result; raises "There
/// is no hit N." when fewer came.
std::unique_ptr<Concordance> SearchToHit(Session& session, const SearchCommand& command, Ui& ui,
                                         bool raw, std::int32_t hit);

/// Runs the command's search to its hit limit (the settings' one when it gives none) and returns
/// every hit in a result that counts no collocates while they arrive; a refused pattern raises
/// its message.
std::unique_ptr<Concordance> SearchAllHits(Session& session, const SearchCommand& command, Ui& ui,
                                           bool raw);

/// The text of `search --help`.
std::string SearchUsageText();

/// Text of `language` as printed: converted to UTF-8 unless `raw`.
std::string CorpusText(const Session& session, int language, const std::string& bytes, bool raw);

/// Appends `bytes` of `language` as printed to `text`: converted to UTF-8 unless `raw`.
void AppendCorpusText(const Session& session, int language, std::string_view bytes, bool raw,
                      std::string& text);

/// The run settings of `command` (hit sampling, context) applied to the session, and its
/// request composed in the language's code page and checked as the query dialog checks it. A
/// refusal raises its message; a language out of range is wrong usage.
SearchRec PrepareRequest(Session& session, const SearchCommand& command, Ui& ui, bool raw);
/// The request of `PrepareRequest`, prepared on `search`, with the waiting lists that `lists`
/// names read; a pattern the engine refuses raises its message, naming the pattern.
SearchRec PreparedRequest(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                          Search& search, Search::Lists lists = Search::Lists::Every);

/// Runs the search on the loaded corpus and prints one record per hit to `out` (or writes the
/// results as "Save as File" writes them) and "N matches" to `err`; with --sort every hit is held
/// and sorted first, and keeps its number in text order. A refused pattern, an unknown heading
/// definition or a failed run raises `Error` with the program's message. `raw` keeps the corpus
/// bytes.
void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
