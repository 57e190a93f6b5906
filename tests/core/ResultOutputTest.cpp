/*
 * Checks how a concordance result is written out. It covers text and HTML lines from ResultWriter
 * under several option sets, HTML charsets and style sheets, the dialog rules, saving through
 * ReplacingFile, printing through a PagePrinter, and page geometry. The fixture pairs an English
 * corpus with a second language in another code page and marks line starts in the English files.
 * It then searches for "cat" and finishes the Concordance, so every test writes the same three
 * items.
 */
#include "results/result_output.h"

#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/replacing_file.h"
#include "results/concordance.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavrinel {
namespace {

// The file is read as raw bytes, so CR LF pairs and code-page bytes compare exactly.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// English with tags and pages aligned with Russian (another code page), one segment per file,
/// and the result of a search.
struct OutputCorpus : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    std::unique_ptr<Concordance> Result;

    OutputCorpus() {
        T.EnglishWith(LanguageId{0x0419});
        S.CommonConfig.ContextType = ContextKind::Segments;
        AddPair("en0.txt", "<p>A cat & a <dog>.</p>\nThe cat sat.", "\xCA\xEE\xF8\xEA\xE0.");
        AddPair("en1.txt", "No cat here < there.", "\xCA\xEE\xF2.");
        for (CorpusFile& file : S.Language(0).Files) {
            file.Indexes.Lines = std::make_unique<IntegerList>();
            file.Indexes.Lines->Add(0);
            file.Indexes.Lines->Add(24);
        }
    }

    void AddPair(const std::string& name, const std::string& english, const std::string& other) {
        test::AddWholeFilePair(T, name, english, "ru-" + name, other);
    }

    Concordance& SearchFor(const std::string& pattern) {
        Result = std::make_unique<Concordance>(S, 0);
        // Collocates are switched off for every position before the search.
        Result->CollocatesWanted.fill(false);
        SearchRec request;
        request.Patterns = request.Terms = {pattern};
        Search search(S);
        // Prepare must report no error place before Run fills the result; Finish then completes it
        // before any writer reads it.
        EXPECT_EQ(search.Prepare(request).Place, ErrorPlace::None);
        search.Run({}, *Result);
        Result->Finish();
        return *Result;
    }

    std::string Bytes(const OutputOptions& options, int line = 0) {
        ResultWriter writer(S, options, 0, Result->LanguageCount(), "cat");
        // The item's index is passed as both the first and the last line, so exactly one item is
        // written.
        return writer.LineBytes(*Result, line, line);
    }
};

TEST_F(OutputCorpus, TextLinesForOptionSets) {
    SearchFor("cat");
    const std::string en0 = S.Language(0).Files[0].Entry.Name;
    const std::string ru0 = S.Language(1).Files[0].Entry.Name;
    const std::string russian = "\xD0\x9A\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0.";
    struct Case {
        OutputOptions Options;
        std::string Expected;
    };
    OutputOptions english, all, numbered, concealed, collocatesOnly, pages;
    all.Language = -1;
    all.FileNames = all.LineNumbers = all.SequenceNumbers = true;
    numbered.SequenceNumbers = numbered.SortLabels = true;
    concealed.ConcealHits = concealed.SuppressNormalTags = true;
    collocatesOnly.ConcealCollocates = true;
    pages.LineNumbers = pages.PageNumbers = pages.RelativeLines = true;
    // The first item's letter is set so that SortLabels has a label to write after the sequence
    // number.
    Result->Items(0).Item(0).Letter = 'b';
    // The hit is written as "[[cat]]", and the line break inside the segment becomes a space.
    // ConcealHits writes "---", and SuppressNormalTags drops the tags. ConcealCollocates changes
    // nothing, as no collocates were gathered. Missing line and page data print N/A. Language -1
    // writes every language, and the second language is converted when written beside the first.
    const std::vector<Case> cases = {
        {english, "<p>A [[cat]] & a <dog>.</p> The cat sat.\r\n\r\n"},
        {all, en0 + ", Line: 1\r\n    1.  <p>A [[cat]] & a <dog>.</p> The cat sat.\r\n" + ru0 +
                  ", Line: N/A\r\n    1.  " + russian + "\r\n\r\n"},
        {numbered, "    1. b  <p>A [[cat]] & a <dog>.</p> The cat sat.\r\n\r\n"},
        {concealed, "A --- & a . The cat sat.\r\n\r\n"},
        {collocatesOnly, "<p>A [[cat]] & a <dog>.</p> The cat sat.\r\n\r\n"},
        {pages, "Line: 1, Page: N/A, Relative: N/A\r\n<p>A [[cat]] & a <dog>.</p> The cat "
                "sat.\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(c.Options), c.Expected);
    // One language of its own code page is written in it, unconverted.
    OutputOptions russianOnly;
    russianOnly.Language = 1;
    EXPECT_EQ(Bytes(russianOnly), "\xCA\xEE\xF8\xEA\xE0.\r\n\r\n");
}

TEST_F(OutputCorpus, HtmlRowsEscapeEveryText) {
    SearchFor("cat");
    OutputOptions html;
    html.Html = true;
    html.Language = -1;
    html.ConcealCollocates = true;
    EXPECT_EQ(Bytes(html, 1),
              "  <tr >\r\n   <td align=\"left\">\r\n   <b class=normal1>  &lt;p&gt;A cat &amp; a "
              "&lt;dog&gt;.&lt;/p&gt; The    <b "
              "class=hilite1>  cat</b> sat.  </b>\r\n   </td>\r\n  <tr >\r\n   <td "
              "align=\"left\">\r\n   <b class=normal2>  \xD0\x9A\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0.  "
              "</b>\r\n   </td>\r\n");
    EXPECT_NE(Bytes(html, 0).find("&lt;p&gt;A    <b class=hilite1>  cat</b> &amp; a "
                                  "&lt;dog&gt;.&lt;/p&gt;"),
              std::string::npos);
    EXPECT_NE(Bytes(html, 2).find("No    <b class=hilite1>  cat</b> here &lt; there."),
              std::string::npos);
    html.ConcealHits = true;
    // ConcealHits replaces the hit inside its highlight tag.
    EXPECT_NE(Bytes(html, 2).find("<b class=hilite1>  ---</b>"), std::string::npos);

    ResultWriter writer(S, html, 0, 2, "c<a&t");
    // Several languages in HTML make the charset utf-8, and the search text in the page title is
    // escaped as well.
    EXPECT_EQ(writer.Encoding().Charset, "utf-8");
    EXPECT_NE(writer.Head().find("Search Result for 'c&lt;a&amp;t'"), std::string::npos);
    EXPECT_EQ(writer.Tail(), "</table>\r\n\r\n</body>\r\n\r\n</html>\r\n");
}

TEST_F(OutputCorpus, HtmlCharsetFollowsTheWrittenLanguage) {
    SearchFor("cat");
    OutputOptions one;
    one.Html = true;
    one.Language = 1;
    one.FileNames = true;
    ResultWriter russian(S, one, 0, 2, "cat");
    // Written alone, the second language gives its own code page as the charset, and only its
    // style class appears in the head.
    EXPECT_EQ(russian.Encoding().Charset, "windows-1251");
    EXPECT_NE(russian.Head().find("charset=windows-1251\""), std::string::npos);
    EXPECT_NE(russian.Head().find(".normal2 {"), std::string::npos);
    EXPECT_EQ(russian.Head().find(".normal1 {"), std::string::npos);
    EXPECT_NE(russian.LineBytes(*Result, 0, 0).find("\xCA\xEE\xF8\xEA\xE0."), std::string::npos);

    EXPECT_EQ(HtmlCharset(1252), "windows-1252");
    EXPECT_EQ(HtmlCharset(949), "ks_c_5601-1987");
    // A code page without a known charset name gives an empty string.
    EXPECT_EQ(HtmlCharset(12345), "");
}

TEST(OutputTexts, FontStyleSheetEntries) {
    FontSpec blue;
    blue.Color = kColorBlue;
    blue.Size = 10;
    // Unset style flags still write normal weight and style, and an unset size gives 8pt, as the
    // second case shows.
    EXPECT_EQ(FontStyleText(blue), "font-weight: normal;\r\nfont-style: normal;\r\nfont-size: "
                                   "10pt;\r\ncolor: #0000FF;\r\n");
    FontSpec marked;
    marked.Style =
        FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut;
    marked.Color = 0x123456;
    // The color 0x123456 is written #563412, its bytes in reverse order. The underline and
    // strike-out flags share one text-decoration line.
    EXPECT_EQ(FontStyleText(marked), "font-weight: bold;\r\nfont-style: italic;\r\nfont-size: "
                                     "8pt;\r\ncolor: #563412;\r\ntext-decoration: underline "
                                     "line-through;");
    EXPECT_EQ(EscapeHtml("a<b>&c"), "a&lt;b&gt;&amp;c");
}

TEST(OutputTexts, DialogRules) {
    OutputOptions options;
    options.PageNumbers = options.RelativeLines = true;
    // Without the second argument, page numbers and relative lines are cleared; with it, the
    // options pass through unchanged.
    EXPECT_FALSE(DialogOptions(options, false).PageNumbers);
    EXPECT_FALSE(DialogOptions(options, false).RelativeLines);
    EXPECT_EQ(DialogOptions(options, true), options);

    OutputOptions suppress;
    // Toggling Words twice turns it off again. Toggling SpecialTags while words are suppressed
    // returns false and leaves it off.
    EXPECT_TRUE(ToggleSuppress(suppress, SuppressKind::NormalTags));
    EXPECT_TRUE(ToggleSuppress(suppress, SuppressKind::Words));
    EXPECT_FALSE(ToggleSuppress(suppress, SuppressKind::SpecialTags));
    EXPECT_FALSE(suppress.SuppressSpecialTags);
    EXPECT_TRUE(ToggleSuppress(suppress, SuppressKind::Words));
    EXPECT_FALSE(suppress.SuppressWords);

    // OutputLineCount caps the item count at MaxLines.
    EXPECT_EQ(OutputLineCount(3, {.MaxLines = 10}), 3);
    EXPECT_EQ(OutputLineCount(3, {.MaxLines = 2}), 2);
    EXPECT_STREQ(OutputFileDialogFor(true).Title, "Select file to save as HTML");
}

TEST_F(OutputCorpus, SavingWritesWholeFilesAndKeepsTheOldOneOnFailure) {
    SearchFor("cat");
    // The file starts as "old", and the cancelled write must still replace it completely.
    const std::string path = T.Folder.Put("out.html", "old");
    OutputOptions html;
    html.Html = true;
    {
        ReplacingFile file(path);
        // A step count of 0 cancels after the first line, yet WriteResults still closes the HTML.
        T.Ui.CancelAfterSteps = 0;
        WriteResults(file, *Result, html, "cat", T.Ui);
    }
    const std::string saved = ReadFile(path);
    std::size_t hits = 0;
    for (auto at = saved.find("class=hilite1>"); at != std::string::npos;
         at = saved.find("class=hilite1>", at + 1))
        ++hits;
    EXPECT_EQ(hits, 1u) << "cancelled after the first line";
    EXPECT_TRUE(saved.ends_with("</html>\r\n"));

    {
        ReplacingFile abandoned(path);
        // Writing alone, without the result being completed, leaves the earlier file as it was.
        abandoned.Write("new");
    }
    EXPECT_EQ(ReadFile(path), saved);
    // A missing folder fails at construction, with the full path in the message; a path that names
    // a folder fails as well.
    const std::string message = "Unable to create file \"" + T.Folder.Path() + "missing/x.txt\".";
    EXPECT_THROW(
        try { ReplacingFile(T.Folder.Path() + "missing/x.txt"); } catch (const Error& e) {
            EXPECT_EQ(e.what(), message);
            throw;
        },
        Error);
    EXPECT_THROW(ReplacingFile{T.Folder.Path()}, Error);
    // No file with the output prefix remains in the folder after these cases.
    for (const auto& entry : std::filesystem::directory_iterator(T.Folder.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".tavrinel-output-"));
}

/// Records what a print asks of the printer.
struct RecordingPrinter : PagePrinter {
    std::vector<std::string> Calls;
    void BeginPrint(PageOrientation, int language, const std::string& title) override {
        Calls.push_back("begin " + std::to_string(language) + " " + title);
    }
    void PrintBlock(const std::vector<std::string>& lines, int language, bool separator) override {
        // Each call records the block's language and last line, with "|" marking a block printed
        // after a separator.
        Calls.push_back(std::to_string(language) + (separator ? "|" : " ") + lines.back());
    }
    void PrintColumns(const std::vector<std::string>&) override {}
    void NewPage() override {}
    void EndPrint() override { Calls.push_back("end"); }
};

TEST_F(OutputCorpus, PrintingSendsOneBlockPerItemInUtf8) {
    SearchFor("cat");
    RecordingPrinter printer;
    OutputOptions options;
    options.Language = -1;
    options.MaxLines = 1;
    // With MaxLines 1, only the first item is printed, as one block per language. The second
    // language's block follows a separator.
    WriteResults(printer, *Result, options, "cat", T.Ui);
    EXPECT_EQ(printer.Calls,
              (std::vector<std::string>{"begin -1 Parallel Concordance",
                                        "0 <p>A [[cat]] & a <dog>.</p> The cat sat.",
                                        "1|\xD0\x9A\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0.", "end"}));
}

TEST(PageGeometry, MarginsInPrinterPixels) {
    PageMetrics a4{4760, 6779, 118, 118, 600};
    // Top keeps the 118 margin, and Right subtracts it from the width. The two columns share the
    // space between Left and Right. Bottom subtracts 100 and the gap from the page height.
    PageGeometry page = ComputePageGeometry(a4, 2, 100);
    EXPECT_EQ(page.Gap, 47);
    EXPECT_EQ(page.Top, 118);
    EXPECT_EQ(page.Left, 591);
    EXPECT_EQ(page.Right, 4760 - 118);
    EXPECT_EQ(page.ColumnWidth, (4642 - 591) / 2);
    EXPECT_EQ(page.Bottom, 6779 - 100 - 47);
    // PassesBottom is true at 40 pixels above Bottom and false at 47 above, which equals Gap.
    EXPECT_TRUE(PassesBottom(page.Bottom - 40, 0, page));
    EXPECT_FALSE(PassesBottom(page.Bottom - 47, 0, page));
    EXPECT_EQ(PrintTitle("Parallel Concordance", "All"), "Parallel Concordance: All");
    EXPECT_EQ(PrintFooter("Tavrinel", "1/2/2026", "10:00"),
              "Printed by Tavrinel on 1/2/2026 at 10:00");
    EXPECT_EQ(PageNumberText(2), "Page 2");
}

} // namespace
} // namespace tavrinel
