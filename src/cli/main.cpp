// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_commands.h"
#include "platform/stop_request.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include <unistd.h>

namespace {

/// Bytes of standard output gathered before they are written, when it is not a terminal.
constexpr std::size_t kOutputBuffer = std::size_t{1} << 16;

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
    // Into a file or a pipe the hits go in large writes: with the standard buffer a search
    // of tens of thousands of hits makes thousands of system calls. A terminal keeps its
    // line buffering. The buffer is given, since without one the library chooses the size.
    static char outputBuffer[kOutputBuffer];
    if (!::isatty(STDOUT_FILENO))
        std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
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
