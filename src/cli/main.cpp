// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_align.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "cli/cli_stats.h"
#include "cli/console_ui.h"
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
        bool align = options.command == "align";
        if (options.command != "stats" && !align)
            throw cli::UsageError("unknown command " + options.command);
        if (!align && !options.commandArgs.empty())
            throw cli::UsageError("stats takes no arguments");
        cli::AlignOptions alignOptions;
        if (align)
            alignOptions = cli::ParseAlignOptions(options.commandArgs,
                                                  static_cast<int>(options.languages.size()));
        cli::ConsoleUi ui(isatty(STDERR_FILENO) && !options.quiet);
        auto session = cli::LoadCorpus(options, ui, Folders::FromEnvironment());
        if (align)
            cli::PrintAlignment(*session, alignOptions, options.raw, std::cout);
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
