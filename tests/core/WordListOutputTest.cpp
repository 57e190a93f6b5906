/*
 * Tests how word-list tables, one per language, are written out: as rows laid side by side, as a
 * saved file headed by a title, and as columns sent to a PagePrinter. In each row from
 * WordListRows, a language's cells are joined by tabs, each language after the first starts with a
 * tab, \x01 follows every language but the last and \x02 ends the row. Language -1 takes every
 * language and LineLimit caps the rows.
 */
#include "freq/word_list_output.h"

#include "platform/page_printer.h"
#include "platform/replacing_file.h"
#include "platform/scripted_ui.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavrinel {
namespace {

/// English with three rows, French with one, each after its headings.
std::vector<WordListTable> Tables() {
    // Each table is a heading row then its word rows, followed by a number: 12 for English and 5
    // for French. The heading rows never appear in the output, and 12 shows in the saved title as
    // "(12 words)".
    return {{{{"Word", "Freq"}, {"the", "9"}, {"cat", "2"}, {"sat", "1"}}, 12},
            {{{"Mot", "Fr"}, {"le", "5"}}, 5}};
}

TEST(WordListOutput, RowsOfEveryLanguageSideBySide) {
    EXPECT_EQ(
        WordListRows(Tables(), {}),
        (std::vector<std::string>{"the\t9\x01\tle\t5\x02", "cat\t2\x01\x02", "sat\t1\x01\x02"}));
    // A language that ran out gives empty cells unless it is the last.
    std::vector<WordListTable> reversed = {Tables()[1], Tables()[0]};
    // With French first, its missing row gives a single tab for its two empty cells, and English,
    // last, keeps its own leading tab.
    EXPECT_EQ(WordListRows(reversed, {})[1], "\t\x01\tcat\t2\x02");
    EXPECT_EQ(WordListRows(Tables(), {.Language = -1, .LineLimit = 2}).size(), 2u);
    EXPECT_EQ(WordListRows(Tables(), {.Language = 1, .LineLimit = 0}),
              std::vector<std::string>{"le\t5\x02"});
}

TEST(WordListOutput, SavingOneLanguageStartsWithItsTitle) {
    TempFolder folder;
    const std::string path = folder.Path() + "words.txt";
    {
        ReplacingFile file(path);
        // Saving one language writes the title with its table's number, a blank line, then that
        // language's rows. Each line ends in CR LF, and no \x01 or \x02 marks reach the file.
        WriteWordLists(file, Tables(), {.Language = 0, .LineLimit = 0}, "Corpus Frequency List");
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(),
              "Corpus Frequency List (12 words)\r\n\r\nthe\t9\r\ncat\t2\r\nsat\t1\r\n");
}

// ColumnsPrinter records only the orientation passed to BeginPrint and each row passed to
// PrintColumns; every other call is ignored.
struct ColumnsPrinter : PagePrinter {
    std::vector<std::vector<std::string>> Rows;
    PageOrientation Orientation = PageOrientation::Portrait;
    void BeginPrint(PageOrientation orientation, int, const std::string&) override {
        Orientation = orientation;
    }
    void PrintBlock(const std::vector<std::string>&, int, bool) override {}
    void PrintColumns(const std::vector<std::string>& parts) override { Rows.push_back(parts); }
    void NewPage() override {}
    void EndPrint() override {}
};

TEST(WordListOutput, PrintingPutsEachLanguageInItsColumnAndStopsWhenCancelled) {
    ScriptedUi ui;
    ColumnsPrinter printer;
    WriteWordLists(printer, Tables(), {}, "Alphabetical Word List", ui);
    EXPECT_EQ(printer.Orientation, PageOrientation::Current);
    ASSERT_EQ(printer.Rows.size(), 3u);
    // Each printed row is split at the language marks. The second language keeps its leading tab,
    // and a language that ran out as the last gives an empty string.
    EXPECT_EQ(printer.Rows[0], (std::vector<std::string>{"the\t9", "\tle\t5"}));
    EXPECT_EQ(printer.Rows[2], (std::vector<std::string>{"sat\t1", ""}));

    ScriptedUi cancelling;
    // Even when cancelled after zero steps, one row is printed before printing stops.
    cancelling.CancelAfterSteps = 0;
    ColumnsPrinter stopped;
    WriteWordLists(stopped, Tables(), {}, "Alphabetical Word List", cancelling);
    EXPECT_EQ(stopped.Rows.size(), 1u);
}

} // namespace
} // namespace tavrinel
