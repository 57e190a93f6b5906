#pragma once
/// \file
/// The `hotwords` command of tavrinel-cli: the likely translations of a search word in another
/// language, as the result window's "&Hot Words..." and "Translations" choosers list them, and
/// with --choose the lines printed as `search` prints them, the chosen words highlighted.

#include "cli/cli_search.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tavrinel::cli {

struct HotWordsCommand {
    SearchCommand Search;
    /// The language whose aligned text is looked at (0-based).
    int In = -1;
    /// The best word of each translation pass instead of the candidates.
    bool Translations = false;
    /// The words to apply, as typed.
    std::vector<std::string> Choose;
};

/// Parses the arguments after `hotwords`: the search options and PATTERN with `--in N`,
/// `--translations` and `--choose W,...`. `--in` missing or equal to the searched language is
/// wrong usage.
HotWordsCommand ParseHotWordsCommand(const std::vector<std::string>& args, int languagesCount);

/// The text of `hotwords --help`.
std::string HotWordsUsageText();

/// Runs the search, then lists the candidates (or translations) as `score word a c flagged`
/// lines, or applies the chosen words and prints every line as `search` does. The chooser's
/// messages go to `err`; a chosen word that is not listed is wrong usage.
void RunHotWordsCommand(Session& session, const HotWordsCommand& command, Ui& ui, bool raw,
                        std::ostream& out, std::ostream& err);

} // namespace tavrinel::cli
