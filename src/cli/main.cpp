// tavrinel-cli: the headless front end over the core library.

#include "cli/cli_commands.h"

#include <iostream>

int main(int argc, char** argv) {
    return tavrinel::cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                         std::cerr);
}
