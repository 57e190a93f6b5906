#pragma once
/// \file
/// The `search` command of tavrinel-cli: the desktop "Search" command without a window, its
/// hits printed as tab-separated lines, readable columns or JSON.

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

enum class HitFormat { Tsv, Kwic, Json };

struct SearchCommand {
    int language = 0; ///< 0-based
    std::uint8_t syntax = synText;
    bool caseSensitive = false;
    bool sentenceMode = false;
    bool skipEqual = false;
    std::optional<std::int32_t> maxHits; ///< 0 = no limit; the settings' value when absent
    std::optional<std::int32_t> every;   ///< FrequencyOfHits; the settings' value when absent
    std::optional<std::uint8_t> contextType;
    std::optional<std::int32_t> contextSize;
    std::optional<std::pair<std::string, std::string>> heading; ///< definition name, pattern
    std::optional<std::string> left, right;
    HitFormat format = HitFormat::Tsv;
    std::string pattern;
};

/// Parses the arguments after `search`; throws `UsageError` for anything malformed.
SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount);

/// The text of `search --help`.
std::string SearchUsageText();

/// Runs the search on the loaded corpus and prints one record per hit to `out` and
/// "N matches" to `err`. A refused pattern, an unknown heading definition or a failed run
/// raises `Error` with the program's message. `raw` keeps the corpus bytes.
void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
