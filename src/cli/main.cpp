// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_commands.h"
#include "platform/stop_request.h"

#include <csignal>
#include <iostream>

namespace {

/// The first Ctrl+C asks the run to stop, so that it removes what it started; a second one
/// ends the program at once.
void RequestInterruptStop(int) {
    tavrinel::RequestStop(tavrinel::StopReason::Interrupt);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail with a message instead of ending the program, so
    // that the old file is kept and the exit status tells.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGINT, RequestInterruptStop);
    const int status = tavrinel::cli::RunCommandLine(
        std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (tavrinel::RequestedStop() == tavrinel::StopReason::Interrupt) {
        // Ended by Ctrl+C as far as the calling shell can tell, so a script's loop stops too.
        std::cout.flush();
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
    }
    return status;
}
