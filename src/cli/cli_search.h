#pragma once
/// \file
/// The `search` command of tavrinel-cli: the desktop "Search" command without a window, its
/// hits printed as tab-separated lines, readable columns or JSON.

#include "cli/cli_options.h"
#include "results/result_output.h"
#include "settings/common_config.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {
class Concordance;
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
    ResultFileArgs Output;
    std::string Pattern;
};

/// A whole decimal number from `minimum` to `maximum`, or the usage error naming `option`.
std::int32_t ParseNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum,
                         const std::string& option);

/// Parses the arguments after `search`, with the options of `extra` besides the search's own;
/// throws `UsageError` for anything malformed.
SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount,
                                 std::span<const OptionSpec> extra = {});

/// Runs the command's search until hit `hit` (1-based) and returns the result; raises "There
/// is no hit N." when fewer came.
std::unique_ptr<Concordance> SearchToHit(Session& session, const SearchCommand& command, Ui& ui,
                                         bool raw, std::int32_t hit);

/// The text of `search --help`.
std::string SearchUsageText();

/// Runs the search on the loaded corpus and prints one record per hit to `out` (or writes the
/// results as "Save as File" writes them) and "N matches" to `err`. A refused pattern, an unknown
/// heading definition or a failed run raises `Error` with the program's message. `raw` keeps the
/// corpus bytes.
void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
