#pragma once
/// \file
/// Saving and printing word lists (frequency lists, alphabetical lists, advanced collocation):
/// the rows of every language side by side, saved as text lines or printed in one column per
/// language through the shared page machinery.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

class PagePrinter;
class ReplacingFile;
class Ui;

/// The cells of one language's word list as its window shows them; row 0 holds the column
/// headings, which are not written.
struct WordListTable {
    std::vector<std::vector<std::string>> Rows;
    /// The language's total word count, for the title line of a one-language save.
    std::int32_t TotalWords = 0;
};

/// What a word-list window saves or prints.
struct WordListOutput {
    /// -1 all languages, otherwise the language (an index into the tables).
    std::int32_t Language = -1;
    /// 0 = no limit.
    std::int32_t LineLimit = 0;
};

/// The rows written (without the headings): per language in order its cells, each after a tab
/// unless it begins the row (a language without the row gives empty cells unless it is the
/// last), then the separator character whose code is the language number (1 to 4).
std::vector<std::string> WordListRows(const std::vector<WordListTable>& tables,
                                      const WordListOutput& options);

/// The rows as text lines, the separators removed.
std::vector<std::string> WordListLines(const std::vector<WordListTable>& tables,
                                       const WordListOutput& options);

/// Saves the rows as CR LF lines, the separators removed; one language's save starts with
/// `title` " (%d words)" and an empty line. Commits the file.
void WriteWordLists(ReplacingFile& file, const std::vector<WordListTable>& tables,
                    const WordListOutput& options, const std::string& title);
/// Prints the rows, each language's part in its own column, in the printer's orientation, with
/// the progress window "Printing..." that can stop it after any row.
void WriteWordLists(PagePrinter& printer, const std::vector<WordListTable>& tables,
                    const WordListOutput& options, const std::string& title, Ui& ui);

} // namespace tavrinel
