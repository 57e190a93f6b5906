#pragma once
/// \file
/// The loaded files side by side, one column per language and one row per parallel text, as
/// the "Select Files to View" dialog lists them.

#include <string>
#include <vector>

namespace tavrinel {

class Session;

/// Text of the cells where a language has no file in that row.
inline constexpr const char* kNoFileText = "N/A";

/// Per language the display names of its files (file names, or full paths), every column
/// padded with "N/A" to the length of the longest.
std::vector<std::vector<std::string>> ParallelFileColumns(const Session& session, bool fullPaths);

/// Every language has a file in the row, so the row's parallel view can open.
bool IsCompleteRow(const Session& session, int row);

/// The row is complete and, for some language paired with the pivot, both files have their
/// section, paragraph and sentence indexes, so the alignment editor can open.
bool IsAlignableRow(const Session& session, int row);

} // namespace tavrinel
