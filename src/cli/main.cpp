// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "cli/console_ui.h"
#include "platform/error.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv) {
    using namespace tavrinel;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        cli::Options options = cli::ParseOptions(args);
        if (options.help) {
            std::cout << cli::UsageText();
            return 0;
        }
        cli::ConsoleUi ui(isatty(STDERR_FILENO) && !options.quiet);
        auto session = cli::LoadSession(options, ui, Folders::FromEnvironment());
        std::cerr << "tavrinel-cli: unknown command " << options.command << "\n";
        return 1;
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
