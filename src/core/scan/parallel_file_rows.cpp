/*
 * Lays out a session's files as a grid of display names, one column per language, and checks row
 * indexes against it. A row is complete when every language has a file at that index. A row is
 * alignable when it is complete, the file of language 0 has segment spans, and at least one other
 * language's file in that row has them too.
 */
#include "scan/parallel_file_rows.h"

#include "scan/load_plan.h"
#include "session/session.h"

#include <algorithm>

namespace tavrinel {
namespace {

// `file` indexes the language's Files directly, so callers must first make sure the row exists, as
// IsAlignableRow does through IsCompleteRow.
bool HasSegmentIndexes(const ConcordConfig& config, int file) {
    return config.Files[file].Indexes.HasSpans();
}

} // namespace

std::vector<std::vector<std::string>> ParallelFileColumns(const Session& session, bool fullPaths) {
    std::size_t rows = 0;
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        rows = std::max(rows, session.Language(lang).Files.size());
    std::vector<std::vector<std::string>> columns(session.LanguagesCount);
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        for (const CorpusFile& file : session.Language(lang).Files)
            columns[lang].push_back(FileDisplayName(file.Entry.Name, fullPaths));
        // Short columns are padded with kNoFileText, so every column has the same length; for
        // example, languages with 3 and 5 files give the first column two trailing "N/A" cells.
        columns[lang].resize(rows, kNoFileText);
    }
    return columns;
}

bool IsCompleteRow(const Session& session, int row) {
    if (row < 0 || session.LanguagesCount == 0)
        return false;
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        if (row >= session.Language(lang).FileCount())
            return false;
    return true;
}

bool IsAlignableRow(const Session& session, int row) {
    if (!IsCompleteRow(session, row) || !HasSegmentIndexes(session.Language(0), row))
        return false;
    for (int lang = 1; lang < session.LanguagesCount; ++lang)
        if (HasSegmentIndexes(session.Language(lang), row))
            return true;
    return false;
}

} // namespace tavrinel
