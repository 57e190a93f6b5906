#include "cli/cli_commands.h"

#include "cli/cli_align.h"
#include "cli/cli_export.h"
#include "cli/cli_freq.h"
#include "cli/cli_options.h"
#include "cli/cli_parallel.h"
#include "cli/cli_search.h"
#include "cli/cli_session.h"
#include "cli/cli_stats.h"
#include "cli/cli_workspace.h"
#include "cli/console_ui.h"
#include "platform/error.h"
#include "session/session.h"

#include <algorithm>
#include <ostream>

#include <unistd.h>

namespace tavrinel::cli {
namespace {

/// A table entry from a command's parse, which gives its arguments as `Args`, and its run over
/// them.
template <class Args>
Command Entry(std::string_view name,
              std::function<Args(const std::vector<std::string>&, int languagesCount)> parse,
              std::function<void(const CommandContext&, const Args&)> run, std::string (*usage)()) {
    return {name,
            [parse, run](const std::vector<std::string>& args, int languagesCount) -> CommandRun {
                return [run, parsed = parse(args, languagesCount)](const CommandContext& context) {
                    run(context, parsed);
                };
            },
            usage};
}

/// `stats` has no arguments to parse.
struct NoArguments {};

NoArguments ParseNoArguments(const std::vector<std::string>& args, int) {
    if (!args.empty())
        throw UsageError("stats takes no arguments");
    return {};
}

const Command kCommands[] = {
    Entry<NoArguments>(
        "stats", ParseNoArguments,
        [](const CommandContext& c, const NoArguments&) { PrintStats(c.Session, c.Out); },
        UsageText),
    Entry<AlignOptions>(
        "align", ParseAlignOptions,
        [](const CommandContext& c, const AlignOptions& options) {
            PrintAlignment(c.Session, options, c.Raw, c.Out);
        },
        UsageText),
    Entry<SearchCommand>(
        "search", ParseSearchCommand,
        [](const CommandContext& c, const SearchCommand& command) {
            RunSearchCommand(c.Session, command, c.Ui, c.Raw, c.Out, c.Err);
        },
        SearchUsageText),
    Entry<ParallelCommand>(
        "parallel", ParseParallelCommand,
        [](const CommandContext& c, const ParallelCommand& command) {
            RunParallelCommand(c.Session, command, c.Ui, c.Raw, c.Out, c.Err);
        },
        ParallelUsageText),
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
    Entry<ExportArgs>(
        "export", [](const std::vector<std::string>& args, int) { return ParseExportArgs(args); },
        [](const CommandContext& c, const ExportArgs& args) { ExportCommand(c.Session, args); },
        UsageText),
    Entry<SaveWorkspaceOptions>(
        "save-workspace",
        [](const std::vector<std::string>& args, int) { return ParseSaveWorkspaceOptions(args); },
        [](const CommandContext& c, const SaveWorkspaceOptions& options) {
            SaveWorkspaceCommand(c.Session, options);
        },
        UsageText),
};

/// `COMMAND --help` alone after the source; an unknown command's help is the general usage.
bool AsksForHelp(const Options& options) {
    return options.Help || options.CommandArgs == std::vector<std::string>{"--help"};
}

std::string HelpText(const Options& options) {
    const Command* command = options.Help ? nullptr : FindCommand(options.Command);
    return command ? command->Usage() : UsageText();
}

/// Parses the command's arguments, loads the corpus and runs the command.
void Run(const Options& options, std::ostream& out, std::ostream& err) {
    const Command* command = FindCommand(options.Command);
    if (!command)
        throw UsageError("unknown command " + options.Command);
    int languagesCount =
        options.Workspace.empty() ? static_cast<int>(options.Languages.size()) : kMaxLanguages;
    CommandRun run = command->Parse(options.CommandArgs, languagesCount);
    ConsoleUi ui(isatty(STDERR_FILENO) && !options.Quiet);
    auto session = LoadCorpus(options, ui, Folders::FromEnvironment());
    run({*session, ui, options.Raw, out, err});
}

} // namespace

const Command* FindCommand(std::string_view name) {
    auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                              [&](const Command& command) { return command.Name == name; });
    return found == std::end(kCommands) ? nullptr : found;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        Options options = ParseOptions(args);
        if (AsksForHelp(options))
            out << HelpText(options);
        else
            Run(options, out, err);
        return 0;
    } catch (const UsageError& e) {
        err << "tavrinel-cli: " << e.what() << "\n\n" << UsageText();
        return 1;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 2;
    } catch (const SilentAbort&) {
        return 2;
    }
}

} // namespace tavrinel::cli
