#pragma once
/// \file
/// The `align` command of tavrinel-cli: the aligned segments of every file pair, one line each.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {
class Session;
}

namespace tavrinel::cli {

struct AlignOptions {
    std::optional<int> Language; ///< --pair L: only the pair of the pivot with language L (2..4)
    bool Text = false;           ///< --text: the two segments' text as two more columns
};

/// Parses the arguments after `align`; throws `UsageError` for anything else.
AlignOptions ParseAlignOptions(const std::vector<std::string>& args, int languagesCount);

/// One line per aligned segment: "1-L  file  k  pivot_start  pivot_end  other_start  other_end"
/// (tab-separated, positions as stored; "-" for a side that has no item k), and with `text`
/// the two segments' text with whitespace runs as one space, in UTF-8 unless `raw`.
void PrintAlignment(const Session& session, const AlignOptions& options, bool raw,
                    std::ostream& out);

} // namespace tavrinel::cli
