#pragma once
/// \file
/// `freq` and `collocates` of tavrinel-cli: the corpus word list and the collocation table of a
/// search, as the word list and "Frequency Statistics" windows show them.

#include "cli/cli_search.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {
class Session;
class Ui;
} // namespace tavrinel

namespace tavrinel::cli {

/// What `freq` and `collocates` change in the language's frequency settings for their run.
struct FreqOverrides {
    std::optional<std::int32_t> MaximumLines;
    std::optional<std::int32_t> MinimumFrequency;
    std::optional<std::int32_t> CollocateSpan;
    /// A UTF-8 file of stop words, one a line, applied for the run.
    std::string StopListFile;
};

struct FreqCommand {
    int Language = 0; ///< 0-based
    bool Alphabetical = false;
    FreqOverrides Overrides;
};

struct CollocatesCommand {
    SearchCommand Search;
    FreqOverrides Overrides;
};

FreqCommand ParseFreqCommand(const std::vector<std::string>& args, int languagesCount);
CollocatesCommand ParseCollocatesCommand(const std::vector<std::string>& args, int languagesCount);

/// Prints the language's corpus word list: one `count  pct  word` line per row.
void RunFreqCommand(Session& session, const FreqCommand& command, Ui& ui, bool raw,
                    std::ostream& out);
/// Searches and prints the collocation table of the hits: one line per row, a `count  word`
/// pair per position, empty cells where a position has run out.
void RunCollocatesCommand(Session& session, const CollocatesCommand& command, Ui& ui, bool raw,
                          std::ostream& out);

std::string FreqUsageText();
std::string CollocatesUsageText();

} // namespace tavrinel::cli
