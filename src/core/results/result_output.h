#pragma once
/// \file
/// Saving and printing the lines of a result: the options record of the "Save as File" and
/// "Print" dialogs, the text and HTML a line becomes, and the runs that write a whole result
/// to a file or to a printer line by line.

#include "results/format_runs.h"
#include "results/result_window_rules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

class CodePage;
class Concordance;
class ConcordItem;
class ConcordItems;
class PagePrinter;
class ReplacingFile;
class Session;
class Ui;
struct FontSpec;

/// The title of printed results.
inline constexpr const char* kPrintResultsTitle = "Parallel Concordance";
inline constexpr const char* kSaveOptionsCaption = "Parallel Concordance - Save as File Options";
inline constexpr const char* kPrintOptionsCaption = "Parallel Concordance - Print Options";

/// What a save or a print writes. A result window keeps one for saving and one for printing,
/// all zero when it opens.
struct OutputOptions {
    /// -1 all languages, otherwise the language.
    std::int32_t Language = 0;
    /// 0 = no limit.
    std::int32_t MaxLines = 0;
    bool FileNames = false;
    bool SequenceNumbers = false;
    bool ConcealHits = false;
    bool ConcealCollocates = false;
    bool LineNumbers = false;
    /// Stored and shown; adds nothing to the output.
    bool Segments = false;
    bool PageNumbers = false;
    bool RelativeLines = false;
    /// Write the tracked tags' values.
    bool TagValues = false;
    bool Html = false;
    /// Write the letters assigned to lines.
    bool SortLabels = false;
    bool SuppressNormalTags = false;
    bool SuppressSpecialTags = false;
    bool SuppressWords = false;

    bool operator==(const OutputOptions&) const = default;
};

/// Largest line limit the dialog takes, and its step.
constexpr std::int32_t kMaxOutputLines = 32767;
constexpr std::int32_t kOutputLinesStep = 25;

/// The options as the dialog opens with them: page numbers (and with them relative lines) off
/// when the settings show no pages.
OutputOptions DialogOptions(OutputOptions options, bool showPages);
/// Toggles one suppress flag unless all three would then be on; false when refused.
bool ToggleSuppress(OutputOptions& options, SuppressKind kind);

/// The file dialog of a save: its title and filter.
struct OutputFileDialog {
    const char* Title;
    const char* Filter;
};
OutputFileDialog OutputFileDialogFor(bool html);

/// The HTML charset name of a Windows code page; empty when the table has none.
std::string HtmlCharset(int codePage);
/// The style sheet text of a font: weight, style, size, colour and decoration.
std::string FontStyleText(const FontSpec& font);
/// `text` with "&", "<" and ">" written as entities; bytes of double-byte characters in
/// `page` are never taken for them.
std::string EscapeHtml(std::string_view text, const CodePage* page = nullptr);

/// How the text of an output is encoded.
struct OutputEncoding {
    /// Everything is written as UTF-8, corpus text converted from its language's code page.
    bool Utf8 = false;
    /// Otherwise the code page of every byte written.
    const CodePage* Page = nullptr;
    /// The charset an HTML file declares.
    std::string Charset;
};

/// Number of lines an output of a result of `count` lines writes.
int OutputLineCount(int count, const OutputOptions& options);

/// Builds what an output writes: the HTML head and tail, and the lines of each item.
class ResultWriter {
public:
    /// A writer for the results of a window of `languageCount` languages searched with
    /// `caption` (bytes of the searched language's code page). `printing` writes plain text
    /// in UTF-8 for the printer.
    ResultWriter(const Session& session, const OutputOptions& options, int searchedLanguage,
                 int languageCount, std::string caption, bool printing = false);

    /// The languages written, in order.
    const std::vector<int>& Languages() const { return languages_; }
    const OutputEncoding& Encoding() const { return encoding_; }
    /// The HTML head with its style sheet and the table's heading row; empty for text.
    std::string Head() const;
    /// The end of an HTML file; empty for text.
    std::string Tail() const;
    /// The output lines of item `i` of `items` as output line `number` (0-based).
    std::vector<std::string> ItemLines(ConcordItems& items, int i, int number) const;
    /// The bytes of output line `number`: item `i` of every written language, each of its
    /// lines ended by CR LF, and in text an empty line after them.
    std::string LineBytes(Concordance& result, int i, int number) const;

private:
    std::string LineText(ConcordItems& items, int i) const;
    std::string HtmlLineText(const std::string& line, const FormatArray& runs, int language) const;
    std::string InformationText(const ConcordItems& items, const ConcordItem& item,
                                std::vector<std::string>& tagValues) const;
    std::vector<std::string> HtmlLines(ConcordItems& items, int i, int number) const;
    std::vector<std::string> TextLines(ConcordItems& items, int i, int number) const;
    /// Corpus text of `language` in the output's encoding.
    std::string Corpus(int language, std::string_view bytes) const;
    /// Text of the program (UTF-8, such as file names) in the output's encoding.
    std::string Program(const std::string& utf8) const;
    std::string StyleSheet() const;
    std::string SequenceLabel(const ConcordItem& item, int number) const;

    const Session& session_;
    OutputOptions options_;
    int searchedLanguage_;
    std::string caption_;
    bool printing_;
    std::vector<int> languages_;
    OutputEncoding encoding_;
};

/// Saves the first lines of `result` as `options` ask into `file`, with the progress window
/// "Saving..." that can stop it after any line (the HTML tail is still written), and commits
/// the file. Raises the file's message when writing fails; the file's target stays as it was.
void WriteResults(ReplacingFile& file, Concordance& result, const OutputOptions& options,
                  const std::string& caption, Ui& ui);
/// Prints the first lines of `result` as `options` ask, with the progress window
/// "Printing..." that can stop it after any line; one block per item, a separator after the
/// last language when all are printed.
void WriteResults(PagePrinter& printer, Concordance& result, const OutputOptions& options,
                  const std::string& caption, Ui& ui);

} // namespace tavrinel
