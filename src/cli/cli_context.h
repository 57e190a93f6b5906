#pragma once
/// \file
/// The `larger-context` and `match-info` commands of tavrinel-cli: the larger-context window
/// and the "Info" dialog of one hit of a search, without a window.

#include "cli/cli_search.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavrinel::cli {

struct OneHitCommand {
    SearchCommand Search;
    std::int32_t Hit = 0; ///< 1-based
    /// Half-width of the larger context: 10, 20 or 30; the settings' value when absent.
    std::optional<std::int32_t> Size;
};

/// Parses `larger-context` (with `--size`) or `match-info` arguments; throws `UsageError`.
OneHitCommand ParseLargerContext(const std::vector<std::string>& args, int languagesCount);
OneHitCommand ParseMatchInfo(const std::vector<std::string>& args, int languagesCount);

std::string LargerContextUsageText();
std::string MatchInfoUsageText();

/// Prints the larger context of the hit, the hit in [[ ]].
void PrintLargerContext(Session& session, const OneHitCommand& command, Ui& ui, bool raw,
                        std::ostream& out);
/// Prints the match information of the hit as `name<TAB>value` lines.
void PrintMatchInfo(Session& session, const OneHitCommand& command, Ui& ui, bool raw,
                    std::ostream& out);

} // namespace tavrinel::cli
