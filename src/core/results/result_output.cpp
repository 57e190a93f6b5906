/*
 * Writes a concordance to a file or a printer, as plain text or HTML. At construction ResultWriter
 * fixes which languages appear and one output encoding, either UTF-8 or a single code page. Corpus
 * converts corpus bytes into that encoding and Program converts the program's UTF-8 text. For each
 * result line, LineBytes joins the ItemLines of every chosen language: each item's line comes from
 * BuildLine, its runs are bracketed or dashed, and information and tag values go before it. The
 * WriteResults overloads write Head, then OutputLineCount lines, then Tail to a file, or print
 * blocks and end the print job even when a step throws.
 */
#include "results/result_output.h"

#include "freq/freq_list.h"
#include "platform/code_page.h"
#include "platform/page_printer.h"
#include "platform/replacing_file.h"
#include "platform/ui.h"
#include "results/concordance.h"
#include "scan/scanner.h"
#include "session/session.h"
#include "settings/languages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace tavrinel {
namespace {

// Every output line ends in CR LF, both text and HTML.
constexpr const char* kLineEnd = "\r\n";

// Pairs a code page number with the charset name HtmlCharset returns for it.
struct CharsetName {
    int CodePage;
    const char* Name;
};
/// HTML charset names of code pages, searched in this order.
constexpr std::array<CharsetName, 29> kCharsets = {{
    {1252, "windows-1252"},
    {20105, "us-ascii"},
    {28592, "iso-8859-2"},
    {1250, "windows-1250"},
    {1251, "windows-1251"},
    {1253, "windows-1253"},
    {1254, "windows-1254"},
    {932, "shift-jis"},
    {51932, "x-euc-jp"},
    {50220, "iso-2022-jp"},
    {1257, "windows-1257"},
    {950, "big5"},
    {936, "gb2312"},
    {20866, "koi8-r"},
    {949, "ks_c_5601-1987"},
    {1255, "windows-1255"},
    {862, "dos-862"},
    {1256, "windows-1256"},
    {720, "dos-720"},
    {874, "windows-874"},
    {1258, "windows-1258"},
    {65001, "utf-8"},
    {65000, "unicode-1-1-utf-7"},
    {50225, "iso-2022-kr"},
    {52936, "hz-gb-2312"},
    {28594, "iso-8859-4"},
    {28595, "iso-8859-5"},
    {28597, "iso-8859-7"},
    {28599, "iso-8859-9"},
}};

// Head replaces %CHARSET%, %STYLE% and %CAPTION% with the charset, the style sheet and the escaped
// caption.
constexpr const char* kHtmlHead =
    "<html>\r\n\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; "
    "charset=%CHARSET%\">\r\n\r\n<title>\r\nSearch Result for '%CAPTION%'\r\n</title>\r\n\r\n"
    "<style>\r\n%STYLE%\r\n</style>\r\n</head>\r\n\r\n<body>\r\n<table bordercolor=\"#000000\" "
    "cellspacing=\"0\" cellpadding=\"1\"\r\nclass=normal padding: 5px;\" width=\"100%\">";
constexpr const char* kHtmlTail = "</table>\r\n\r\n</body>\r\n\r\n</html>";
// Added to the row tag of even-numbered lines in HtmlLines.
constexpr const char* kShadedRow = "bgcolor=\"#E7FAFE\"";

/// "#RRGGBB" of a colour kept as 0x00BBGGRR.
std::string HtmlColor(std::uint32_t color) {
    char text[8];
    // For example, 0x000000FF gives "#FF0000", because the low byte is red.
    std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// Length of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
    // Bytes below 0xC0 count as 1, which includes ASCII and stray continuation bytes.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 1;
}

/// The code point of a UTF-8 sequence (well formed, as ICU and the file system give them).
std::uint32_t CodePoint(std::string_view sequence) {
    auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    // 0x7F >> size keeps the payload bits of the lead byte: 0x1F for 2 bytes, 0x0F for 3, 0x07 for
    // 4. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 = 233.
    std::uint32_t point = lead & (0x7F >> sequence.size());
    for (std::size_t k = 1; k < sequence.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    return point;
}

/// UTF-8 text in `page`; a character the page lacks becomes "&#N;" in HTML, the page's
/// substitution byte otherwise.
std::string ToCodePage(const std::string& utf8, const CodePage& page, bool html) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        // A sequence cut short at the end of the text is clamped to the bytes that remain.
        std::size_t n =
            std::min(Utf8Length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        std::string_view character(utf8.data() + at, n);
        at += n;
        // Single bytes are copied unchanged.
        if (n == 1) {
            out += character;
            continue;
        }
        std::string bytes = page.FromUtf8(character);
        // If converting back does not give the same character, the page lacks it. Only HTML then
        // writes a numeric reference.
        if (page.ToUtf8(bytes) == character || !html)
            out += bytes;
        else
            out += "&#" + std::to_string(CodePoint(character)) + ";";
    }
    return out;
}

/// The text of a number of the information text: "N/A" for -1.
std::string NumberText(std::int32_t number) {
    return number < 0 ? std::string(kNoTagValue) : std::to_string(number);
}

/// The run is a collocate: neither the main hit nor a secondary hit.
bool IsCollocateRun(const FormatInfo& run) {
    return !run.Hit && !IsSecondaryHitRun(run);
}

/// The run's bytes become dashes.
bool Concealed(const FormatInfo& run, const OutputOptions& options) {
    // Hits follow ConcealHits and collocates follow ConcealCollocates. Secondary hits are never
    // concealed.
    return run.Hit ? options.ConcealHits : IsCollocateRun(run) && options.ConcealCollocates;
}

/// Runs in the order of their starts.
FormatArray SortedRuns(FormatArray runs) {
    // Sorting by start lets HtmlLineText walk the runs left to right and LineText walk them right
    // to left.
    std::ranges::sort(runs, {}, &FormatInfo::Start);
    return runs;
}

} // namespace

OutputOptions DialogOptions(OutputOptions options, bool showPages) {
    // Page numbers need pages to be shown, and relative lines need page numbers.
    if (!showPages)
        options.PageNumbers = false;
    if (!options.PageNumbers)
        options.RelativeLines = false;
    return options;
}

bool ToggleSuppress(OutputOptions& options, SuppressKind kind) {
    std::array<bool*, 3> flags = {&options.SuppressNormalTags, &options.SuppressSpecialTags,
                                  &options.SuppressWords};
    bool* flag = flags[Index(kind)];
    // Turning on the last flag still off would suppress all three kinds. That request returns
    // false and changes nothing.
    if (!*flag && std::ranges::all_of(flags, [&](bool* f) { return f == flag || *f; }))
        return false;
    *flag = !*flag;
    return true;
}

OutputFileDialog OutputFileDialogFor(bool html) {
    if (html)
        return {"Select file to save as HTML", "Text Files (*.html)|*.html|All Files (*.*)|*.*"};
    return {"Select file to save as text", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"};
}

std::string HtmlCharset(int codePage) {
    auto found = std::ranges::find(kCharsets, codePage, &CharsetName::CodePage);
    // An unknown code page gives an empty name, which makes ResultWriter fall back to UTF-8.
    return found == kCharsets.end() ? std::string() : found->Name;
}

std::string FontStyleText(const FontSpec& font) {
    std::string style =
        (font.Style & FontStyle::Bold) ? "font-weight: bold;" : "font-weight: normal;";
    style += kLineEnd;
    style += (font.Style & FontStyle::Italic) ? "font-style: italic;" : "font-style: normal;";
    style += kLineEnd;
    // The absolute value is taken, so a negative stored size still prints as a positive point
    // size.
    style += "font-size: " + std::to_string(std::abs(font.Size)) + "pt;\r\n";
    style += "color: " + HtmlColor(font.Color) + ";\r\n";
    const bool underline = font.Style & FontStyle::Underline;
    const bool strikeOut = font.Style & FontStyle::StrikeOut;
    if (underline || strikeOut)
        style += std::string("text-decoration: ") + (underline ? "underline " : "") +
                 (strikeOut ? "line-through" : "") + ";";
    return style;
}

std::string EscapeHtml(std::string_view text, const CodePage* page) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lead byte and its trail byte are copied as a pair, so a trail byte equal to '<', '>'
        // or '&' is not escaped. A lead byte at the very end is handled like any other byte.
        if (page && page->IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            out += c;
            out += text[++i];
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

int OutputLineCount(int count, const OutputOptions& options) {
    // A MaxLines of zero or less means no limit.
    return options.MaxLines > 0 ? std::min(count, options.MaxLines) : count;
}

// ---- ResultWriter ---------------------------------------------------------------------------

ResultWriter::ResultWriter(const Session& session, const OutputOptions& options,
                           int searchedLanguage, int languageCount, std::string caption,
                           bool printing)
    : session_(session), options_(options), searchedLanguage_(searchedLanguage),
      caption_(std::move(caption)), printing_(printing) {
    // Printing never produces HTML.
    if (options_.Html && printing_)
        options_.Html = false;
    // A Language outside 0..languageCount-1 selects every language.
    const bool all = options_.Language < 0 || options_.Language >= languageCount;
    for (int language = 0; language < languageCount; ++language)
        if (all || language == options_.Language)
            languages_.push_back(language);
    auto pageOf = [&](int language) -> const CodePage& {
        return LanguageCodePageTable(session_.Language(language).Language);
    };
    const CodePage& first = pageOf(languages_.front());
    const bool onePage =
        std::ranges::all_of(languages_, [&](int language) { return &pageOf(language) == &first; });
    if (options_.Html) {
        // HTML with all languages gets no charset and so UTF-8. A single language gets its page's
        // charset, or UTF-8 if the page has none in kCharsets.
        encoding_.Charset = all ? std::string() : HtmlCharset(first.Number());
        encoding_.Utf8 = encoding_.Charset.empty();
    } else {
        // Text of languages of different code pages has no one code page: it goes as UTF-8.
        encoding_.Utf8 = printing_ || !onePage;
    }
    // Page is set only when the output is not UTF-8. Program and Head rely on this.
    if (encoding_.Utf8)
        encoding_.Charset = "utf-8";
    else
        encoding_.Page = &first;
}

std::string ResultWriter::Corpus(int language, std::string_view bytes) const {
    if (!encoding_.Utf8)
        return std::string(bytes);
    // Each language converts through its own code page, so languages with different pages all end
    // up as correct UTF-8.
    return LanguageCodePageTable(session_.Language(language).Language).ToUtf8(bytes);
}

std::string ResultWriter::Program(const std::string& utf8) const {
    return encoding_.Utf8 ? utf8 : ToCodePage(utf8, *encoding_.Page, options_.Html);
}

std::string ResultWriter::StyleSheet() const {
    std::string sheet;
    for (int language : languages_) {
        // Class suffixes count from 1, so language 0 uses ".normal1", ".hilite1" and ".colloc1".
        const std::string n = std::to_string(language + 1);
        const ConcordConfig& config = session_.Language(language);
        const std::array<std::pair<const char*, FontSlot>, 3> classes = {
            {{".normal", FontSlot::Normal},
             {".hilite", FontSlot::Hilite},
             {".colloc", FontSlot::Collocates}}};
        for (const auto& [name, slot] : classes)
            sheet += name + n + " {" + FontStyleText(config.Fonts[Index(slot)]) + "\r\n}\r\n";
    }
    return sheet;
}

std::string ResultWriter::Head() const {
    if (!options_.Html)
        return {};
    // A null page makes EscapeHtml go byte by byte. For UTF-8 that is enough, since multi-byte
    // sequences contain no bytes below 0x80.
    const CodePage* captionPage = encoding_.Utf8 ? nullptr : encoding_.Page;
    std::string head = kHtmlHead;
    ReplaceAll(head, "%CHARSET%", encoding_.Charset);
    ReplaceAll(head, "%STYLE%", StyleSheet());
    ReplaceAll(head, "%CAPTION%", EscapeHtml(Corpus(searchedLanguage_, caption_), captionPage));
    head += kLineEnd;
    // With sequence numbers, the header splits into a 7% "No" column and a 93% "Text" column.
    if (options_.SequenceNumbers)
        head += "  <th width=\"7%\" >\r\n    No\r\n  </th>\r\n";
    head += std::string("  <th width=\"") + (options_.SequenceNumbers ? "93" : "100") +
            "%\" >\r\n    Text\r\n  </th>\r\n";
    return head;
}

std::string ResultWriter::Tail() const {
    return options_.Html ? std::string(kHtmlTail) + kLineEnd : std::string();
}

std::string ResultWriter::LineText(ConcordItems& items, int i) const {
    LineOptions line = items.Options();
    line.Admitted = AdmittedUnless(options_.SuppressNormalTags, options_.SuppressSpecialTags,
                                   options_.SuppressWords);
    // Collocates fade over the highlighted frequencies of the first and the last slot.
    const FreqList* first = items.CollocList(items.FirstCollocSlot);
    const FreqList* last = items.CollocList(items.LastCollocSlot);
    // CollocTop is the sum of the top limits of the first and last collocate slots. A slot without
    // a list adds 0.
    line.CollocTop = (first ? first->TopLimit() : 0) + (last ? last->TopLimit() : 0);
    ConcordItem& item = items.Item(i);
    const std::string text =
        item.BuildLine(session_.Language(items.LangIndex), session_.CommonConfig, line);
    const FormatArray runs = SortedRuns(item.Format);
    if (options_.Html)
        return HtmlLineText(text, runs, items.LangIndex);
    std::string plain = text;
    // The runs are edited from last to first, so inserting brackets never shifts the offsets of
    // runs still to be handled. Dashes keep the length unchanged.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const RunBytes bytes = BytesOfRun(*run, plain.size());
        if (Concealed(*run, options_)) {
            plain.replace(bytes.First, bytes.Count, bytes.Count, '-');
        } else if (run->Hit) {
            plain.insert(bytes.First + bytes.Count, "]]");
            plain.insert(bytes.First, "[[");
        }
    }
    // Conversion comes after the markup, so brackets and dashes pass through in the output
    // encoding.
    return Corpus(items.LangIndex, plain);
}

std::string ResultWriter::HtmlLineText(const std::string& line, const FormatArray& runs,
                                       int language) const {
    const std::string n = std::to_string(language + 1);
    const CodePage* page =
        encoding_.Utf8 ? nullptr : &LanguageCodePageTable(session_.Language(language).Language);
    auto piece = [&](std::string_view bytes) { return EscapeHtml(Corpus(language, bytes), page); };
    std::string out = "   <b class=normal" + n + ">  ";
    std::size_t at = 0;
    for (const FormatInfo& run : runs) {
        const RunBytes bytes = BytesOfRun(run, line.size());
        // A run that starts inside text already written is skipped.
        if (bytes.First < at)
            continue;
        out += piece(std::string_view(line).substr(at, bytes.First - at));
        std::string text = line.substr(bytes.First, bytes.Count);
        if (Concealed(run, options_))
            text.assign(bytes.Count, '-');
        // Each collocate carries its own run's colour inline, on top of the colloc class.
        out += run.Hit ? "   <b class=hilite" + n + ">  "
                       : "   <b class=colloc" + n + " style=\"color: " + HtmlColor(run.Font.Color) +
                             ";\">  ";
        out += piece(text) + "</b>";
        at = bytes.First + bytes.Count;
    }
    return out + piece(std::string_view(line).substr(at)) + "  </b>";
}

std::string ResultWriter::InformationText(const ConcordItems& items, const ConcordItem& item,
                                          std::vector<std::string>& tagValues) const {
    const ConcordConfig& config = session_.Language(items.LangIndex);
    std::vector<std::string> parts;
    const bool hasFile = item.FileIndex >= 0 && item.FileIndex < config.FileCount();
    if (options_.FileNames && hasFile)
        parts.push_back(Program(config.Files[static_cast<std::size_t>(item.FileIndex)].Entry.Name));
    LinePage where;
    // Without a key word, where stays default-constructed.
    if (item.HasKeyWord())
        where = LinePageInfo(session_, items.LangIndex, item.FileIndex, item.HitStart);
    tagValues = where.TagValues;
    // Padding to one value per watched tag lets TextLines and HtmlLines index values[t] safely.
    tagValues.resize(session_.WatchedTags.size(), kNoTagValue);
    if (options_.LineNumbers)
        parts.push_back("Line: " + NumberText(where.Line));
    if (options_.PageNumbers) {
        parts.push_back("Page: " + NumberText(where.Page));
        if (options_.RelativeLines)
            parts.push_back("Relative: " + NumberText(where.RelativeLine));
    }
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string ResultWriter::SequenceLabel(const ConcordItem& item, int number) const {
    std::string label;
    if (options_.SortLabels)
        label = item.Letter == kNoLetter ? std::string("  ")
                                         : std::string(1, static_cast<char>(item.Letter)) + " ";
    return "    " + std::to_string(number + 1) + ". " + label + " ";
}

std::vector<std::string> ResultWriter::TextLines(ConcordItems& items, int i, int number) const {
    const ConcordItem& item = items.Item(i);
    std::vector<std::string> values;
    std::vector<std::string> lines;
    std::string info = InformationText(items, item, values);
    if (!info.empty())
        lines.push_back(std::move(info));
    if (options_.TagValues)
        for (std::size_t t = 0; t < session_.WatchedTags.size(); ++t)
            lines.push_back(Corpus(items.LangIndex, session_.WatchedTags[t].Name) + ": " +
                            Corpus(items.LangIndex, values[t]));
    std::string text = LineText(items, i);
    lines.push_back(options_.SequenceNumbers ? SequenceLabel(item, number) + text : text);
    return lines;
}

std::vector<std::string> ResultWriter::HtmlLines(ConcordItems& items, int i, int number) const {
    const ConcordItem& item = items.Item(i);
    const std::string n = std::to_string(items.LangIndex + 1);
    const CodePage* page = encoding_.Utf8 ? nullptr : encoding_.Page;
    // Even numbers (0, 2, 4, ...) get the shaded row.
    const std::string row = std::string("  <tr ") + (number % 2 == 0 ? kShadedRow : "") + ">";
    const char* cell = options_.SequenceNumbers ? "   <td colspan=\"2\" align=\"left\">"
                                                : "   <td align=\"left\">";
    std::vector<std::string> values;
    const std::string info = InformationText(items, item, values);
    std::vector<std::string> lines = {row};
    bool cellOpen = false;
    if (!info.empty()) {
        lines.push_back(cell);
        lines.push_back("    <b class=normal" + n + "> " + EscapeHtml(info, page) + "</b>");
        cellOpen = true;
    }
    if (options_.TagValues && !session_.WatchedTags.empty()) {
        if (!cellOpen)
            lines.push_back(cell);
        cellOpen = true;
        for (std::size_t t = 0; t < session_.WatchedTags.size(); ++t)
            lines.push_back(
                "    <br> <b class=normal" + n + "> <b> " +
                EscapeHtml(Corpus(items.LangIndex, session_.WatchedTags[t].Name), page) +
                " </b> </b>: <b class=normal" + n + "> " +
                EscapeHtml(Corpus(items.LangIndex, values[t]), page) + " </b>");
    }
    if (cellOpen)
        lines.insert(lines.end(), {"   </td>", "  </tr>", row});
    if (options_.SequenceNumbers)
        lines.insert(lines.end(),
                     {"   <td align=\"center\">", SequenceLabel(item, number), "   </td>"});
    lines.push_back(std::string("   <td align=\"") +
                    (items.ContextType > ContextKind::Words ? "left" : "center") + "\">");
    lines.push_back(LineText(items, i));
    lines.push_back("   </td>");
    return lines;
}

std::vector<std::string> ResultWriter::ItemLines(ConcordItems& items, int i, int number) const {
    return options_.Html ? HtmlLines(items, i, number) : TextLines(items, i, number);
}

std::string ResultWriter::LineBytes(Concordance& result, int i, int number) const {
    std::string bytes;
    for (int language : languages_)
        for (const std::string& line : ItemLines(result.Items(language), i, number))
            bytes += line + kLineEnd;
    // In text output, a blank line separates consecutive result lines.
    if (!options_.Html)
        bytes += kLineEnd;
    return bytes;
}

// ---- Whole outputs --------------------------------------------------------------------------

void WriteResults(ReplacingFile& file, Concordance& result, const OutputOptions& options,
                  const std::string& caption, Ui& ui) {
    const ResultWriter writer(result.Items(0).session(), options, result.MainLanguage(),
                              result.LanguageCount(), caption);
    file.Write(writer.Head());
    RunSteps(ui, "Saving...", file.Path(), OutputLineCount(result.Count(), options),
             [&](int i) { file.Write(writer.LineBytes(result, i, i)); });
    file.Write(writer.Tail());
    // Commit runs only after every write. If a step throws, it is skipped.
    file.Commit();
}

void WriteResults(PagePrinter& printer, Concordance& result, const OutputOptions& options,
                  const std::string& caption, Ui& ui) {
    const ResultWriter writer(result.Items(0).session(), options, result.MainLanguage(),
                              result.LanguageCount(), caption, true);
    const std::vector<int>& languages = writer.Languages();
    printer.BeginPrint(PageOrientation::Portrait, options.Language, kPrintResultsTitle);
    try {
        RunSteps(ui, "Printing...", kPrintResultsTitle, OutputLineCount(result.Count(), options),
                 [&](int i) {
                     for (int language : languages)
                         printer.PrintBlock(writer.ItemLines(result.Items(language), i, i),
                                            language,
                                            languages.size() > 1 && language == languages.back());
                 });
    } catch (...) {
        // The print job is ended before the exception propagates.
        printer.EndPrint();
        throw;
    }
    printer.EndPrint();
}

} // namespace tavrinel
