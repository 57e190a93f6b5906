/*
 * Turns per-language word tables into output rows and saves or prints them. WordListRows lays out
 * each row's cells for the languages written, separated by tabs, and ends each language's part
 * with a byte from 1 to 4. Parts later splits printed rows at those bytes into one column per
 * language, while WordListLines strips them for saving. The file writer adds an optional title
 * line and commits; the printer writer runs one progress step per row.
 */
#include "freq/word_list_output.h"

#include "platform/page_printer.h"
#include "platform/replacing_file.h"
#include "platform/ui.h"

#include <algorithm>

namespace tavrinel {
namespace {

/// The indexes of the tables written.
std::vector<std::size_t> Written(const std::vector<WordListTable>& tables,
                                 const WordListOutput& options) {
    std::vector<std::size_t> written;
    for (std::size_t t = 0; t < tables.size(); ++t)
        if (options.Language < 0 || t == static_cast<std::size_t>(options.Language))
            written.push_back(t);
    return written;
}

/// The row split at its separator characters: one part per language written.
std::vector<std::string> Parts(const std::string& row) {
    // Starts with one empty part; each separator opens a new one, and the empty part after the
    // last separator is dropped. For example, "a\tb\x01c\x02" gives {"a\tb", "c"}.
    std::vector<std::string> parts(1);
    for (char c : row) {
        if (c >= 1 && c <= 4)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    parts.pop_back();
    return parts;
}

} // namespace

std::vector<std::string> WordListRows(const std::vector<WordListTable>& tables,
                                      const WordListOutput& options) {
    const std::vector<std::size_t> written = Written(tables, options);
    std::size_t count = 0;
    for (std::size_t t : written)
        count = std::max(count, tables[t].Rows.size());
    if (options.LineLimit > 0)
        count = std::min(count, static_cast<std::size_t>(options.LineLimit) + 1);
    std::vector<std::string> rows;
    for (std::size_t r = 1; r < count; ++r) {
        std::string row;
        bool first = true;
        for (std::size_t t : written) {
            const auto& cells = tables[t].Rows;
            const bool has = r < cells.size();
            // A language that lacks row r still emits empty cells so later languages stay in their
            // columns. Only the last language written is left out, which avoids trailing tabs.
            if (has || t != written.back()) {
                // The width comes from the heading row.
                const std::size_t width = cells.empty() ? 0 : cells.front().size();
                for (std::size_t c = 0; c < width; ++c) {
                    // The tab goes before every cell except the row's first, so a later language's
                    // first cell also follows a tab.
                    row += first ? "" : "\t";
                    first = false;
                    if (has && c < cells[r].size())
                        row += cells[r][c];
                }
            }
            // The separator is written even when cells were skipped, so Parts always yields one
            // part per language written.
            row += static_cast<char>(t + 1);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> WordListLines(const std::vector<WordListTable>& tables,
                                       const WordListOutput& options) {
    std::vector<std::string> lines = WordListRows(tables, options);
    for (std::string& line : lines)
        std::erase_if(line, [](char c) { return c >= 1 && c <= 4; });
    return lines;
}

void WriteWordLists(ReplacingFile& file, const std::vector<WordListTable>& tables,
                    const WordListOutput& options, const std::string& title) {
    // The title line appears only for a one-language save with an index inside the tables.
    if (options.Language >= 0 && static_cast<std::size_t>(options.Language) < tables.size())
        file.Write(title + " (" +
                   std::to_string(tables[static_cast<std::size_t>(options.Language)].TotalWords) +
                   " words)\r\n\r\n");
    for (const std::string& line : WordListLines(tables, options))
        file.Write(line + "\r\n");
    file.Commit();
}

void WriteWordLists(PagePrinter& printer, const std::vector<WordListTable>& tables,
                    const WordListOutput& options, const std::string& title, Ui& ui) {
    const std::vector<std::string> rows = WordListRows(tables, options);
    printer.BeginPrint(PageOrientation::Current, options.Language, title);
    RunSteps(ui, "Printing...", title, static_cast<int>(rows.size()),
             [&](int r) { printer.PrintColumns(Parts(rows[static_cast<std::size_t>(r)])); });
    printer.EndPrint();
}

} // namespace tavrinel
