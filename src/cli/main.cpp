// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_commands.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // A file size limit makes a write fail with a message instead of ending the program, so
    // that the old file is kept and the exit status tells.
    std::signal(SIGXFSZ, SIG_IGN);
    return tavrinel::cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                         std::cerr);
}
