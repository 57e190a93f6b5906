// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_align.h"
#include "cli/cli_export.h"
#include "cli/cli_options.h"
#include "cli/cli_search.h"
#include "cli/cli_session.h"
#include "cli/cli_stats.h"
#include "cli/cli_workspace.h"
#include "cli/console_ui.h"
#include "platform/error.h"
#include "session/session.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv) {
    using namespace tavrinel;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        cli::Options options = cli::ParseOptions(args);
        bool commandHelp = options.commandArgs == std::vector<std::string>{"--help"};
        if (options.help || (commandHelp && options.command != "search")) {
            std::cout << cli::UsageText();
            return 0;
        }
        if (commandHelp) {
            std::cout << cli::SearchUsageText();
            return 0;
        }
        const std::string& command = options.command;
        if (command != "stats" && command != "align" && command != "search" &&
            command != "export" && command != "save-workspace")
            throw cli::UsageError("unknown command " + command);
        if (command == "stats" && !options.commandArgs.empty())
            throw cli::UsageError("stats takes no arguments");
        cli::AlignOptions alignOptions;
        int languages =
            options.workspace.empty() ? static_cast<int>(options.languages.size()) : kMaxLanguages;
        if (command == "align")
            alignOptions = cli::ParseAlignOptions(options.commandArgs, languages);
        cli::SearchCommand search;
        if (command == "search")
            search = cli::ParseSearchCommand(options.commandArgs, languages);
        cli::ExportArgs exportArgs;
        if (command == "export")
            exportArgs = cli::ParseExportArgs(options.commandArgs);
        cli::SaveWorkspaceOptions saveOptions;
        if (command == "save-workspace")
            saveOptions = cli::ParseSaveWorkspaceOptions(options.commandArgs);
        cli::ConsoleUi ui(isatty(STDERR_FILENO) && !options.quiet);
        auto session = cli::LoadCorpus(options, ui, Folders::FromEnvironment());
        if (command == "align")
            cli::PrintAlignment(*session, alignOptions, options.raw, std::cout);
        else if (command == "search")
            cli::RunSearchCommand(*session, search, ui, options.raw, std::cout, std::cerr);
        else if (command == "export")
            cli::ExportCommand(*session, exportArgs);
        else if (command == "save-workspace")
            cli::SaveWorkspaceCommand(*session, saveOptions);
        else
            cli::PrintStats(*session, std::cout);
        return 0;
    } catch (const cli::UsageError& e) {
        std::cerr << "tavrinel-cli: " << e.what() << "\n\n" << cli::UsageText();
        return 1;
    } catch (const Error& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const SilentAbort&) {
        return 2;
    }
}
