#pragma once
/// \file
/// The commands of tavrinel-cli in one table, and the run of a whole command line over it.

#include "workspace/workspace_file.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {
class Session;
class Ui;
} // namespace tavrinel

namespace tavrinel::cli {

/// What a command runs on: the loaded corpus, the user-interface services and where it prints.
struct CommandContext {
    tavrinel::Session& Session;
    tavrinel::Ui& Ui;
    bool Raw; ///< --raw: corpus bytes unconverted
    std::ostream& Out;
    std::ostream& Err;
};

/// A command's run with its parsed arguments bound to it.
using CommandRun = std::function<void(const CommandContext&)>;

/// One command of tavrinel-cli.
struct Command {
    std::string_view Name;
    /// Checks the arguments after the command's name (before the corpus is loaded, so wrong
    /// usage costs no scan) and returns the run they ask for. `languagesCount` is the number
    /// of languages the source gives (the most a workspace can hold for `--workspace`).
    std::function<CommandRun(const std::vector<std::string>& args, int languagesCount)> Parse;
    /// The text of `COMMAND --help`.
    std::string (*Usage)();
    /// The command needs the corpus scanned and aligned; without, the files are only opened.
    bool ScansCorpus = true;
    /// When a workspace's indexes are read: a search reads only those of the files it reads.
    IndexReading Indexes = IndexReading::AtOpen;
};

/// The command named `name`, or null.
const Command* FindCommand(std::string_view name);

/// Runs tavrinel-cli with `args` (without the program name): the command's output goes to
/// `out`, usage texts and errors to `err`. Returns the exit status: 0 done, 1 wrong usage,
/// 2 the input could not be processed.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
