/*
 * Exports every aligned row of a session as TMX or tab-separated text. `WriteAlignedRows` visits
 * the rows through `ForEachAlignedRow` and has a `RowReader` turn each row's spans into one UTF-8
 * text per language. It passes the texts to the `RowWriter` that `MakeWriter` picks. The writer's
 * constructor emits the header, `Row` writes one unit per kept row, and `End` closes the document
 * once after the last row. `RowReader` keeps one `SegmentTextReader` per language for the current
 * pivot file and replaces them when a row's file changes. It banks their dropped-control counts so
 * the report covers every file.
 */
#include "workspace/row_export.h"

#include "base/text_utils.h"
#include "platform/error.h"
#include "session/session.h"
#include "settings/languages.h"
#include "workspace/aligned_rows.h"
#include "workspace/export_corpus.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace tavrinel {
namespace {

/// TMX header values that do not depend on the corpus.
constexpr const char* kAdminLang = "en-US";
constexpr const char* kDataType = "plaintext";

/// The entity of a character XML text must escape; null for any other.
const char* XmlEntity(char c) {
    // Apostrophes are left as they are: the writers only place text in element content and in
    // double-quoted attribute values.
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

/// Writes the text with `&`, `<`, `>` and `"` escaped, the runs between them in one piece.
void WriteEscaped(std::ostream& out, std::string_view text) {
    // `run` is the start of the stretch not yet written; for "a<b" the `<` at 1 writes "a" then
    // "&lt;", run becomes 2, and the final write emits "b".
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (const char* entity = XmlEntity(text[i])) {
            out.write(text.data() + run, static_cast<std::streamsize>(i - run)) << entity;
            run = i + 1;
        }
    // The tail after the last entity, or the whole text in one write when nothing needed escaping.
    out.write(text.data() + run, static_cast<std::streamsize>(text.size() - run));
}

/// One row as a writer gets it: per language its text ("" for none) and its file's name.
struct RowTexts {
    // Zero-based; the TMX writer prints it plus one.
    std::int32_t Segment = 0;
    std::vector<std::string> Texts;
    // Points into the reader's own name list, so it holds only until the reader opens another
    // file.
    const std::vector<std::string>* FileNames = nullptr;
};

// Construction writes any header, `Row` writes one kept row, and `End` must follow the last row.
class RowWriter {
public:
    virtual ~RowWriter() = default;
    virtual void Row(const RowTexts& row) = 0;
    virtual void End() = 0;
};

class TmxWriter final : public RowWriter {
public:
    TmxWriter(std::ostream& out, const std::vector<std::string>& tags, bool sentences)
        : out_(out), tags_(tags) {
        // `srclang` takes the first language's tag, so `tags` must not be empty; `segtype` is
        // "sentence" only for the text align format.
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n"
             << "<header creationtool=\"" << kProductName << "\" creationtoolversion=\"" << kVersion
             << "\" segtype=\"" << (sentences ? "sentence" : "block") << "\" o-tmf=\""
             << kProductName << "\" adminlang=\"" << kAdminLang << "\" srclang=\"" << tags[0]
             << "\" datatype=\"" << kDataType << "\"/>\n<body>\n";
    }
    void Row(const RowTexts& row) override {
        // Segment 0 is written as 1.
        out_ << "<tu><prop type=\"x-segment\">" << row.Segment + 1 << "</prop>\n";
        for (std::size_t i = 0; i < row.Texts.size(); ++i) {
            // `tags_`, `Texts` and the file names share index `i`; all three are sized from the
            // session's language count.
            out_ << "<tuv xml:lang=\"" << tags_[i] << "\">";
            // An empty name means the language has no file at this position, so no file property
            // is written.
            if (const std::string& name = (*row.FileNames)[i]; !name.empty()) {
                out_ << "<prop type=\"x-file\">";
                WriteEscaped(out_, name);
                out_ << "</prop>";
            }
            out_ << "<seg>";
            WriteEscaped(out_, row.Texts[i]);
            out_ << "</seg></tuv>\n";
        }
        out_ << "</tu>\n";
    }
    void End() override { out_ << "</body>\n</tmx>\n"; }

private:
    std::ostream& out_;
    std::vector<std::string> tags_;
};

class TsvWriter final : public RowWriter {
public:
    // The header line uses the language tags as column names.
    TsvWriter(std::ostream& out, const std::vector<std::string>& tags, bool header) : out_(out) {
        if (header)
            Line(tags);
    }
    void Row(const RowTexts& row) override { Line(row.Texts); }
    void End() override {}

private:
    void Line(const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            out_ << (i ? "\t" : "") << cells[i];
        out_ << '\n';
    }
    std::ostream& out_;
};

std::unique_ptr<RowWriter> MakeWriter(const Session& session, const RowExportOptions& options,
                                      std::ostream& out) {
    std::vector<std::string> tags;
    for (int language = 0; language < session.LanguagesCount; ++language)
        tags.push_back(LanguageTag(session.Language(language).Language));
    // Any format other than TSV gets TMX.
    if (options.Format == kExportTsv)
        return std::make_unique<TsvWriter>(out, tags, options.Header);
    bool sentences = session.CommonConfig.AlignFormat == AlignFormatKind::TextFormat;
    return std::make_unique<TmxWriter>(out, tags, sentences);
}

/// Reads the text of a row's spans, one reader per language for the current pivot file.
class RowReader {
public:
    RowReader(const Session& session, const RowExportOptions& options)
        : session_(session), options_(options) {
        // Line breaks are kept only for TMX. In TSV, `FlattenCells` would turn a kept "\n\n" into
        // two spaces where the reader otherwise writes one.
        options_.Text.KeepLineBreaks = options.Text.KeepLineBreaks && options.Format == kExportTmx;
    }

    /// The row's texts; valid until the next call.
    RowTexts& Read(const AlignedRow& row) {
        // `file_` starts at -1, so the first row always opens its file; later rows of the same
        // pivot file reuse the readers.
        if (row.File != file_)
            OpenFile(row.File);
        texts_.Segment = row.Segment;
        texts_.FileNames = &names_;
        texts_.Texts.resize(readers_.size());
        for (std::size_t i = 0; i < readers_.size(); ++i) {
            // With no span, or no file for that language, the text is empty, which `SomeTextEmpty`
            // counts.
            if (row.Spans[i] && readers_[i])
                readers_[i]->Text(*row.Spans[i], texts_.Texts[i]);
            else
                texts_.Texts[i].clear();
        }
        return texts_;
    }

    std::int64_t DroppedControls() const { return dropped_ + CurrentDropped(); }

private:
    void OpenFile(int file) {
        // Counts of the readers about to be released are added before `clear` destroys them.
        dropped_ += CurrentDropped();
        file_ = file;
        readers_.clear();
        names_.clear();
        for (int language = 0; language < session_.LanguagesCount; ++language) {
            const ConcordConfig& config = session_.Language(language);
            // A language with fewer files than the pivot index gets a null reader and an empty
            // name.
            bool present = file < config.FileCount();
            readers_.push_back(present ? std::make_unique<SegmentTextReader>(session_, language,
                                                                             file, options_.Text)
                                       : nullptr);
            names_.push_back(
                present ? std::filesystem::path(config.Files[file].Entry.Name).filename().string()
                        : std::string());
        }
    }

    std::int64_t CurrentDropped() const {
        std::int64_t dropped = 0;
        for (const auto& reader : readers_)
            dropped += reader ? reader->DroppedControls() : 0;
        return dropped;
    }

    const Session& session_;
    RowExportOptions options_;
    int file_ = -1;
    std::vector<std::unique_ptr<SegmentTextReader>> readers_;
    std::vector<std::string> names_;
    RowTexts texts_;
    std::int64_t dropped_ = 0;
};

bool SomeTextEmpty(const RowTexts& row) {
    for (const std::string& text : row.Texts)
        if (text.empty())
            return true;
    return false;
}

/// Tabs and line breaks inside a tab-separated cell are spaces.
void FlattenCells(RowTexts& row) {
    for (std::string& text : row.Texts)
        for (char& c : text)
            if (c == '\t' || c == '\n' || c == '\r')
                c = ' ';
}

} // namespace

RowExportReport WriteAlignedRows(const Session& session, const RowExportOptions& options,
                                 std::ostream& out,
                                 const std::function<bool(std::int64_t)>& progress) {
    RowExportReport report;
    RowReader reader(session, options);
    std::unique_ptr<RowWriter> writer = MakeWriter(session, options, out);
    std::int64_t filesDone = 0;
    int file = 0;
    ForEachAlignedRow(session, [&](const AlignedRow& row) {
        // The loop only moves forward, so it adds up the sizes of the pivot files before the row's
        // file. With pivot files of 1000 and 500 bytes, a row in file 1 whose pivot span ends at
        // 200 reports 1200.
        for (; file < row.File; ++file)
            filesDone += session.Language(0).Files[file].Stream->Size();
        RowTexts& texts = reader.Read(row);
        if (options.Format == kExportTsv)
            FlattenCells(texts);
        // With `KeepEmpty` off, a row is left out if any language's text is empty, including one
        // with no span.
        bool leaveOut = !options.KeepEmpty && SomeTextEmpty(texts);
        ++(leaveOut ? report.LeftOut : report.Written);
        if (!leaveOut)
            writer->Row(texts);
        // The progress position reads the pivot span, so `row.Spans[0]` is dereferenced here. A
        // false return throws out of the loop, so `End` is not written and no report is returned.
        if (progress && !progress(filesDone + row.Spans[0]->End))
            throw SilentAbort();
    });
    writer->End();
    // Taken after the loop so the last open file's count is included.
    report.DroppedControls = reader.DroppedControls();
    return report;
}

std::string RowExportReportText(const RowExportReport& report) {
    std::string text = FormatCount(report.Written) + " rows written, " +
                       FormatCount(report.LeftOut) + " left out because a side was empty.";
    // The dropped-controls sentence appears only when something was dropped.
    if (report.DroppedControls > 0)
        text += " " + FormatCount(report.DroppedControls) +
                " control characters that XML does not allow were dropped.";
    return text;
}

} // namespace tavrinel
