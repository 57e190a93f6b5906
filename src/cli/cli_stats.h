#pragma once
/// \file
/// `tavrinel-cli ... stats`: the size of every index of every corpus file.

#include <ostream>

namespace tavrinel {
class Session;
}

namespace tavrinel::cli {

/// One tab-separated line per file: language number, file, bytes, words, lines, pages, tags,
/// sections, paragraphs, sentences; then one line per pivot file and further language: "pair",
/// "1-L", file, segments. An index that is not built shows as "-".
void PrintStats(const Session& session, std::ostream& out);

} // namespace tavrinel::cli
