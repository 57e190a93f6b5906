/*
 * Dispatches tavrinel-cli. RunCommandLine parses the options and prints help when asked; otherwise
 * Run finds the command in kCommands, parses its arguments, sets up the console UI and temporary
 * folders, loads or only opens the corpus, and runs the command on it. Each table entry, built by
 * Entry, pairs a name with a parse that returns the command's run already bound to its parsed
 * arguments, so argument errors come up before the corpus is read. Usage errors exit with 1; other
 * errors and stops (Ctrl+C or the time limit) exit with 2.
 */
#include "cli/cli_commands.h"

#include "cli/cli_align.h"
#include "cli/cli_align_edit.h"
#include "cli/cli_context.h"
#include "cli/cli_distribution.h"
#include "cli/cli_export.h"
#include "cli/cli_freq.h"
#include "cli/cli_hotwords.h"
#include "cli/cli_lines.h"
#include "cli/cli_options.h"
#include "cli/cli_parallel.h"
#include "cli/cli_search.h"
#include "cli/cli_session.h"
#include "cli/cli_stats.h"
#include "cli/cli_workspace.h"
#include "cli/console_ui.h"
#include "platform/error.h"
#include "platform/run_temp_folder.h"
#include "platform/stop_request.h"
#include "session/session.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <ostream>

#include <unistd.h>

namespace tavrinel::cli {
namespace {

/// A table entry from a command's parse, which gives its arguments as `Args`, and its run over
/// them.
template <class Args>
Command Entry(std::string_view name,
              std::function<Args(const std::vector<std::string>&, int languagesCount)> parse,
              std::function<void(const CommandContext&, const Args&)> run, std::string (*usage)(),
              bool scansCorpus = true, IndexReading indexes = IndexReading::AtOpen) {
    // The outer lambda parses at once and captures the parsed arguments by value in the run it
    // returns, so the run later needs only the context.
    return {name,
            [parse, run](const std::vector<std::string>& args, int languagesCount) -> CommandRun {
                return [run, parsed = parse(args, languagesCount)](const CommandContext& context) {
                    run(context, parsed);
                };
            },
            usage, scansCorpus, indexes};
}

/// `stats` has no arguments to parse.
struct NoArguments {};

// The unnamed second parameter lets this parse share the signature that Entry expects.
NoArguments ParseNoArguments(const std::vector<std::string>& args, int) {
    if (!args.empty())
        throw UsageError("stats takes no arguments");
    return {};
}

std::string StatsUsageText() {
    return R"(usage: tavrinel-cli SOURCE... stats

Scans the corpus and prints one tab-separated line per file: language, file, bytes, words,
lines, pages, tags, sections, paragraphs, sentences ("-" for an index not built); then one
line per aligned file pair: pair, 1-L, file, segments ("-" when not aligned).
SOURCE: see tavrinel-cli --help.
)";
}

std::string AlignUsageText() {
    return R"(usage: tavrinel-cli SOURCE... align [--pair L] [--text]

Prints one tab-separated line per aligned segment: pair, file, segment number, pivot start
and end, other start and end.
  --pair L   only the pair of language 1 with language L (2 to 4)
  --text     two more columns: the two segments' text, whitespace runs as one space
SOURCE: see tavrinel-cli --help.
)";
}

std::string ExportUsageText() {
    return R"(usage: tavrinel-cli SOURCE... export --dir D [--prefix P] [--format lines|tags] [--tag T]
                                    [--attribute A] [--utf8] [--overwrite]

       tavrinel-cli SOURCE... export --format tmx|tsv --output F [--keep-empty] [--header]
                                    [--keep-line-breaks] [--keep-tags] [--overwrite]

Writes every corpus file into the folder D (made when missing) as P + its name, each aligned
segment on one line (lines) or wrapped in <T A="n">...</T> (tags). Options not given take
the settings' values. An existing file stops the export unless --overwrite is given.
--utf8 writes the files in UTF-8: a file loaded as UTF-8 gives back its own characters, also
those its language's code page lacks; other files are converted from their code page.
With --format tmx or tsv, writes one file F of aligned rows, every language side by side,
in UTF-8: TMX 1.4b or tab-separated lines (--header: a first line of language tags). Rows
with an empty side are left out unless --keep-empty; tags are left out unless --keep-tags;
line breaks become spaces unless --keep-line-breaks (TMX only); stderr reports the rows
written and left out.
SOURCE: see tavrinel-cli --help.
)";
}

std::string SaveWorkspaceUsageText() {
    return R"(usage: tavrinel-cli SOURCE... save-workspace FILE [--keep lines,tags,freq,segments,index|none]

Writes the corpus as a workspace: FILE and its .BIN companion, keeping the indexes named
(default: the settings' choice). "index" keeps the positions of every word (about a third of
the text's size): searches of plain words, and of words ending in "*", then read only the
places where their first word stands.
SOURCE: see tavrinel-cli --help.
)";
}

/// One line naming the problem and where to read more.
std::string UsageErrorLine(const std::string& problem, const std::vector<std::string>& args) {
    // Points to the help of the first argument that names a command, e.g. "... search x" gives
    // "try tavrinel-cli search --help"; when no argument names a command, it points to the general
    // help.
    std::string help = "tavrinel-cli --help";
    for (const std::string& arg : args)
        if (FindCommand(arg)) {
            help = "tavrinel-cli " + arg + " --help";
            break;
        }
    return ErrorLine(problem + "; try " + help) + "\n";
}

// Entries that do not give the last two arguments scan the corpus and read indexes at open.
// search, parallel and hotwords read indexes when searched, and lines only opens the corpus
// without scanning.
const Command kCommands[] = {
    Entry<NoArguments>(
        "stats", ParseNoArguments,
        [](const CommandContext& c, const NoArguments&) { PrintStats(c.Session, c.Out); },
        StatsUsageText),
    Entry<AlignOptions>(
        "align", ParseAlignOptions,
        [](const CommandContext& c, const AlignOptions& options) {
            PrintAlignment(c.Session, options, c.Raw, c.Out);
        },
        AlignUsageText),
    Entry<AlignEditOptions>(
        "align-edit", ParseAlignEditOptions,
        [](const CommandContext& c, const AlignEditOptions& options) {
            RunAlignEdit(c.Session, options, c.Raw, c.Out);
        },
        AlignEditUsageText),
    Entry<SearchCommand>(
        "search",
        [](const std::vector<std::string>& args, int languagesCount) {
            return ParseSearchCommand(args, languagesCount);
        },
        [](const CommandContext& c, const SearchCommand& command) {
            RunSearchCommand(c.Session, command, c.Ui, c.Raw, c.Out, c.Err);
        },
        SearchUsageText, true, IndexReading::WhenSearched),
    Entry<ParallelCommand>(
        "parallel", ParseParallelCommand,
        [](const CommandContext& c, const ParallelCommand& command) {
            RunParallelCommand(c.Session, command, c.Ui, c.Raw, c.Out, c.Err);
        },
        ParallelUsageText, true, IndexReading::WhenSearched),
    Entry<FreqCommand>(
        "freq", ParseFreqCommand,
        [](const CommandContext& c, const FreqCommand& command) {
            RunFreqCommand(c.Session, command, c.Ui, c.Raw, c.Out);
        },
        FreqUsageText),
    Entry<CollocatesCommand>(
        "collocates", ParseCollocatesCommand,
        [](const CommandContext& c, const CollocatesCommand& command) {
            RunCollocatesCommand(c.Session, command, c.Ui, c.Raw, c.Out);
        },
        CollocatesUsageText),
    Entry<HotWordsCommand>(
        "hotwords", ParseHotWordsCommand,
        [](const CommandContext& c, const HotWordsCommand& command) {
            RunHotWordsCommand(c.Session, command, c.Ui, c.Raw, c.Out, c.Err);
        },
        HotWordsUsageText, true, IndexReading::WhenSearched),
    Entry<OneHitCommand>(
        "larger-context", ParseLargerContext,
        [](const CommandContext& c, const OneHitCommand& command) {
            PrintLargerContext(c.Session, command, c.Ui, c.Raw, c.Out);
        },
        LargerContextUsageText),
    Entry<OneHitCommand>(
        "match-info", ParseMatchInfo,
        [](const CommandContext& c, const OneHitCommand& command) {
            PrintMatchInfo(c.Session, command, c.Ui, c.Raw, c.Out);
        },
        MatchInfoUsageText),
    Entry<ExportArgs>(
        "export", [](const std::vector<std::string>& args, int) { return ParseExportArgs(args); },
        [](const CommandContext& c, const ExportArgs& args) { ExportCommand(c.Session, args); },
        ExportUsageText),
    Entry<SaveWorkspaceOptions>(
        "save-workspace",
        [](const std::vector<std::string>& args, int) { return ParseSaveWorkspaceOptions(args); },
        [](const CommandContext& c, const SaveWorkspaceOptions& options) {
            SaveWorkspaceCommand(c.Session, options);
        },
        SaveWorkspaceUsageText),
    Entry<LinesOptions>(
        "lines", ParseLinesOptions,
        [](const CommandContext& c, const LinesOptions& options) {
            PrintLines(c.Session, options, c.Raw, c.Out);
        },
        LinesUsageText, false),
    Entry<DistributionCommand>(
        "distribution", ParseDistributionCommand,
        [](const CommandContext& c, const DistributionCommand& command) {
            RunDistributionCommand(c.Session, command, c.Ui, c.Raw, c.Out, c.Err);
        },
        DistributionUsageText),
};

std::string HelpText(const Options& options) {
    // The general --help, or an unknown or empty command name, gives the general usage text;
    // otherwise the command's own text is shown.
    const Command* command = options.Help ? nullptr : FindCommand(options.Command);
    return command ? command->Usage() : UsageText();
}

// Runs as the SIGALRM handler, so it does nothing but record the stop request.
void RequestTimeLimitStop(int) {
    RequestStop(StopReason::TimeLimit);
}

/// Asks the run to stop after `seconds` (none for 0) while it lives.
class TimeLimit {
public:
    // Zero or a negative number of seconds arms nothing; otherwise SIGALRM arrives after that many
    // seconds and calls RequestTimeLimitStop.
    explicit TimeLimit(std::int32_t seconds) : armed_(seconds > 0) {
        if (!armed_)
            return;
        std::signal(SIGALRM, RequestTimeLimitStop);
        alarm(static_cast<unsigned>(seconds));
    }
    // alarm(0) cancels a pending alarm, so a run that has already finished is not stopped
    // afterwards.
    ~TimeLimit() {
        if (armed_)
            alarm(0);
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

private:
    bool armed_;
};

/// Exit status 2 with the stop's message when a stop (Ctrl+C, the time limit) ended the run,
/// whatever else happened after it.
std::optional<int> StoppedStatus(std::int32_t timeout, std::ostream& err) {
    // Checked after success and after errors alike, so an error that the stop caused is reported
    // as the stop.
    const StopReason reason = RequestedStop();
    if (reason == StopReason::None)
        return std::nullopt;
    err << ErrorLine(StopMessage(reason, timeout)) << "\n";
    return 2;
}

/// Parses the command's arguments, loads the corpus and runs the command.
void Run(const Options& options, std::ostream& out, std::ostream& err) {
    const Command* command = FindCommand(options.Command);
    if (!command)
        throw UsageError("unknown command " + options.Command);
    // A workspace's language count is known only once it is loaded, so parsing allows up to
    // kMaxLanguages; with sources, the count given on the command line is the limit.
    int languagesCount =
        options.Workspace.empty() ? static_cast<int>(options.Languages.size()) : kMaxLanguages;
    CommandRun run = command->Parse(options.CommandArgs, languagesCount);
    // The console UI's flag is on only when stderr is a terminal and --quiet is not given.
    ConsoleUi ui(isatty(STDERR_FILENO) && !options.Quiet);
    Folders folders = Folders::FromEnvironment();
    // From here on the run uses runTemp's folder as its temporary folder in place of the
    // configured one.
    RunTempFolder runTemp(folders.TempDir);
    folders.TempDir = runTemp.Path();
    // The scratch folder is asked for only when a TMX is given without a TMX folder.
    ScratchFolder scratch(!options.Tmx.empty() && options.TmxDir.empty(), folders.TempDir);
    // Commands that scan load the corpus with their own index reading; the others only open it.
    auto session = command->ScansCorpus
                       ? LoadCorpus(options, ui, folders, scratch.Path(), command->Indexes)
                       : OpenCorpus(options, ui, folders, scratch.Path());
    // The context holds the session, the UI and both streams, all of which stay alive until run
    // returns.
    run({*session, ui, options.Raw, out, err});
}

} // namespace

const Command* FindCommand(std::string_view name) {
    auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                              [&](const Command& command) { return command.Name == name; });
    return found == std::end(kCommands) ? nullptr : found;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A stop request left over from an earlier call would otherwise end this call at once.
    ClearStopRequest();
    std::int32_t timeout = 0;
    try {
        Options options = ParseOptions(args);
        // timeout is kept outside the try, so the catch handlers can name it in the stop message.
        timeout = options.Timeout;
        if (AsksForHelp(options)) {
            out << HelpText(options);
        } else {
            // The limit lives only around Run; its destructor cancels the alarm whether Run
            // returns or throws.
            TimeLimit limit(timeout);
            Run(options, out, err);
        }
        // A stop can end a run without an error, so even a normal return is checked for one.
        return StoppedStatus(timeout, err).value_or(0);
    } catch (const UsageError& e) {
        // Usage errors give status 1, with a hint to the matching help.
        err << UsageErrorLine(e.what(), args);
        return 1;
    } catch (const Error& e) {
        // An Error raised after a stop reports the stop instead of the error.
        if (auto stopped = StoppedStatus(timeout, err))
            return *stopped;
        err << ErrorLine(e.what()) << "\n";
        return 2;
    } catch (const SilentAbort&) {
        // SilentAbort carries no message; the status is 2 unless a stop explains the abort with
        // its own message.
        return StoppedStatus(timeout, err).value_or(2);
    }
}

} // namespace tavrinel::cli
