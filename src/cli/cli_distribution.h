#pragma once
/// \file
/// The `distribution` command of tavrinel-cli: the hits distribution window without a window,
/// counted while the search runs, printed as a table or as the window's text report.

#include "cli/cli_search.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel::cli {

enum class DistribFormat : std::uint8_t { Tsv, Report };

struct DistributionCommand {
    SearchCommand Search;
    /// `kEntireCorpus`, `kFilesDistribution` or a file of language 1 (0-based); the window's
    /// first scope when absent.
    std::optional<int> Scope;
    int StepIndex = 1;
    DistribFormat Format = DistribFormat::Tsv;
    ResultFileArgs Output;
};

/// Parses the arguments after `distribution`: the search options and PATTERN with `--scope`,
/// `--step`, `--format`, `--output` and `--overwrite`; throws `UsageError`.
DistributionCommand ParseDistributionCommand(const std::vector<std::string>& args,
                                             int languagesCount);

/// The text of `distribution --help`.
std::string DistributionUsageText();

/// Runs the search, counting every hit as it comes, and prints the distribution to `out` (or
/// to the file of `--output`) and "N matches" to `err`.
void RunDistributionCommand(Session& session, const DistributionCommand& command, Ui& ui, bool raw,
                            std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
