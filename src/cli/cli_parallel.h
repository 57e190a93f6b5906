#pragma once
/// \file
/// The `parallel` command of tavrinel-cli: the desktop "Parallel Search" without a window. Hits
/// of the first pattern are kept when the aligned text of each further language does (or with
/// --not does not) hold that language's pattern; printed as `search` prints, with the matches
/// found beside each hit.

#include "cli/cli_hit_output.h"
#include "cli/cli_search.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tavrinel::cli {

/// A further request: a pattern of another language inside the aligned text of each hit.
struct FurtherRequest {
    /// Its language (0-based), syntax, options and pattern.
    SearchCommand Request;
    bool Negated = false;
};

struct ParallelCommand {
    SearchCommand First;
    std::vector<FurtherRequest> With;
};

/// Parses the arguments after `parallel`: the search options and PATTERN1, then one or more
/// `--with N [--not] [--syntax S] [--case] [--sentence] [--skip-equal] PATTERN`. Throws
/// `UsageError` for anything malformed.
ParallelCommand ParseParallelCommand(const std::vector<std::string>& args, int languagesCount);

/// The hits attached to every aligned item of line `i` of `lines` (query and hot-word hits), in
/// the order of `record`'s aligned texts, each line with its hits in [[ ]].
std::vector<AttachedHits> AttachedToLine(const Session& session, Concordance& lines, int i,
                                         const HitRecord& record, bool raw);

/// The text of `parallel --help`.
std::string ParallelUsageText();

/// Runs the parallel search and prints one record per kept hit to `out` and "N matches" to
/// `err`. A language twice, a refused pattern or a failed run raise `Error` with the program's
/// message.
void RunParallelCommand(Session& session, const ParallelCommand& command, Ui& ui, bool raw,
                        std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
