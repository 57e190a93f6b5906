#pragma once
/// \file
/// The `lines` command of tavrinel-cli: a corpus file read through the file-backed line list of
/// the corpus text window, without scanning: some of its lines, or their number.

#include "corpus/text_extraction.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {
class Session;
}

namespace tavrinel::cli {

struct LinesOptions {
    int Language = 0; ///< 0-based
    int File = 0;     ///< 0-based
    bool Count = false;
    int From = 1;               ///< 1-based, inclusive
    std::optional<int> To;      ///< 1-based, inclusive; the last line when absent
    ExtractOptions Suppression; ///< --suppress tags,wordtags,words (at most two)
};

/// Parses the arguments after `lines`; throws `UsageError` for anything malformed.
LinesOptions ParseLinesOptions(const std::vector<std::string>& args, int languagesCount);

/// The text of `lines --help`.
std::string LinesUsageText();

/// Prints the line count, or lines From..To each followed by a line feed (the last line of the
/// file without one, so that the output is the file's bytes for a file without CR), in UTF-8
/// unless `raw`. Raises the message of a file that cannot be read.
void PrintLines(const Session& session, const LinesOptions& options, bool raw, std::ostream& out);

} // namespace tavrinel::cli
