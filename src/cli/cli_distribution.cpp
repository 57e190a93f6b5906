/*
 * Parses and runs the distribution command. Parsing adds --scope, --step, --format, --output and
 * --overwrite to the search options and refuses --sort and --tracked. The run prepares the search
 * and hands each hit to a DistributionSink as the search produces it. It then renders the sink's
 * result as a table or as the window's report and writes it through ResultBytes, which commits it
 * once at the end. The hit count goes to err last.
 */
#include "cli/cli_distribution.h"

#include "cli/cli_options.h"
#include "results/distribution.h"
#include "search/handed_off_sink.h"
#include "search/search_engine.h"
#include "session/session.h"

#include <algorithm>
#include <ostream>

namespace tavrinel::cli {
namespace {

/// "all", "files" or a file number of language 1 (1-based).
int ParseScope(const std::string& value) {
    // Scope N is 1-based on the command line and stored 0-based, so --scope 3 becomes 2. It is
    // checked against the file count only later, in ScopeFor, because the corpus is not loaded
    // while arguments are parsed.
    if (value == "all")
        return kEntireCorpus;
    if (value == "files")
        return kFilesDistribution;
    return ParseNumber(value, 1, 2147483647, "--scope") - 1;
}

int ParseStep(const std::string& value) {
    // The value must first lie in 1..100 and then be one of kDistribSteps. For example, 7 passes
    // the range but is not found. The command stores the position in kDistribSteps, not the
    // percentage.
    const auto step = std::ranges::find(kDistribSteps, ParseNumber(value, 1, 100, "--step"));
    if (step == kDistribSteps.end())
        throw UsageError("--step must be 2, 5, 10, 20, 25, 33 or 50");
    return static_cast<int>(step - kDistribSteps.begin());
}

DistribFormat ParseDistribFormat(const std::string& value) {
    if (value == "tsv")
        return DistribFormat::Tsv;
    if (value == "report")
        return DistribFormat::Report;
    throw UsageError("--format must be tsv or report");
}

/// The scope asked for, checked against language 1's files, or the window's first one.
int ScopeFor(const Session& session, const DistributionCommand& command) {
    // Without --scope, the choice goes to DefaultDistribScope.
    if (!command.Scope)
        return DefaultDistribScope(session);
    const int files = session.Language(0).FileCount();
    // With 4 files in language 1, --scope 5 is stored as 4. Since 4 >= 4, it is refused here with
    // the valid range in the message.
    if (*command.Scope >= files)
        throw UsageError("--scope takes all, files or a file from 1 to " + std::to_string(files));
    return *command.Scope;
}

} // namespace

DistributionCommand ParseDistributionCommand(const std::vector<std::string>& args,
                                             int languagesCount) {
    DistributionCommand command;
    const OptionSpec extra[] = {
        {"--scope", true, [&](const std::string& v) { command.Scope = ParseScope(v); }},
        {"--step", true, [&](const std::string& v) { command.StepIndex = ParseStep(v); }},
        {"--format", true, [&](const std::string& v) { command.Format = ParseDistribFormat(v); }},
        Text("--output", command.Output.Path),
        Flag("--overwrite", command.Output.Overwrite),
    };
    command.Search = ParseSearchCommand(args, languagesCount, extra);
    // ParseSearchCommand accepts --sort and --tracked. They are refused here after parsing.
    if (command.Search.Sort || command.Search.Tracked)
        throw UsageError("distribution takes no --sort or --tracked");
    return command;
}

std::string DistributionUsageText() {
    return R"(usage: tavrinel-cli SOURCE... distribution [search options] [--scope all|files|N]
                      [--step 2|5|10|20|25|33|50] [--format tsv|report] [--output F [--overwrite]] PATTERN

Runs the search as `search` does and prints how its hits are spread, as the result window's
"Distribution..." shows it, for every language (a language other than the searched one counts
only lines with hits of their own, so its bars stay empty here).
  --scope all|files|N  the slices of every file's lines (all), one bar per file (files), or
                       the slices of file N of language 1 only (default: files when language 1
                       has two files or more, else all)
  --step P             the slice size in percent (default 5); corpora of 2 to 5 lines use
                       larger slices
  --format tsv|report  tsv (default): for files one line per file: n, file, then per language
                       hits and pct; for slices one line per slice: from_pct, to_pct, then per
                       language first_line, last_line, hits and pct (pct "%.2f" of the
                       language's hits; empty cells for a language without that file or slice).
                       report: the text the window's "Save" writes
  --output F [--overwrite]
                       into file F (default: standard output); an existing F is replaced only
                       with --overwrite, and only when written whole
The search options are those of `search --help`. The last line on stderr reads "N matches".
)";
}

void RunDistributionCommand(Session& session, const DistributionCommand& command, Ui& ui, bool raw,
                            std::ostream& out, std::ostream& err) {
    Search search(session);
    PreparedRequest(session, command.Search, ui, raw, search);
    // ScopeFor runs after PreparedRequest, so a scope that is out of range throws a UsageError
    // before any hit is counted.
    DistributionSink sink(session, command.Search.Language, ScopeFor(session, command),
                          command.StepIndex);
    // Bytes go to the --output file when one was given, otherwise to out. A file is replaced only
    // through the Commit below.
    ResultBytes bytes(command.Output, out);
    // A limit of 0 or less, whether from --max-hits or from the settings, becomes kNoHitLimit.
    const std::int32_t maxHits = command.Search.MaxHits.value_or(session.CommonConfig.MaximumHits);
    // The bars count where hits lie, not the words around them.
    RunHandedOff(search, {.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit, .ContextWords = false},
                 sink);
    const Distribution d = sink.Result();
    bytes.Write(command.Format == DistribFormat::Tsv ? DistributionTable(d)
                                                     : DistributionReport(d));
    bytes.Commit();
    // Flushing out before the count is written keeps the distribution ahead of the "N matches"
    // line when both streams share one terminal.
    out.flush();
    err << sink.Hits() << " matches\n";
}

} // namespace tavrinel::cli
