// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_align.h"
#include "cli/cli_export.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "cli/cli_stats.h"
#include "cli/cli_workspace.h"
#include "cli/console_ui.h"
#include "config/session.h"
#include "platform/error.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv) {
    using namespace tavrinel;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        cli::Options options = cli::ParseOptions(args);
        if (options.help || options.commandArgs == std::vector<std::string>{"--help"}) {
            std::cout << cli::UsageText();
            return 0;
        }
        const std::string& command = options.command;
        bool align = command == "align";
        if (command != "stats" && !align && command != "export" && command != "save-workspace")
            throw cli::UsageError("unknown command " + command);
        if (command == "stats" && !options.commandArgs.empty())
            throw cli::UsageError("stats takes no arguments");
        cli::AlignOptions alignOptions;
        if (align)
            alignOptions = cli::ParseAlignOptions(options.commandArgs,
                                                  options.workspace.empty()
                                                      ? static_cast<int>(options.languages.size())
                                                      : kMaxLanguages);
        cli::ExportArgs exportArgs;
        if (command == "export")
            exportArgs = cli::ParseExportArgs(options.commandArgs);
        cli::SaveWorkspaceOptions saveOptions;
        if (command == "save-workspace")
            saveOptions = cli::ParseSaveWorkspaceOptions(options.commandArgs);
        cli::ConsoleUi ui(isatty(STDERR_FILENO) && !options.quiet);
        auto session = cli::LoadCorpus(options, ui, Folders::FromEnvironment());
        if (align)
            cli::PrintAlignment(*session, alignOptions, options.raw, std::cout);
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
