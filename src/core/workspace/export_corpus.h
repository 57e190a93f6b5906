#pragma once
/// \file
/// Export of the aligned corpus: a copy of every corpus file of every language goes into one
/// folder with each aligned segment marked, either as one line ("New Lines") or as an element
/// whose opening tag carries the segment's number ("Tags"), so that the exported set loads
/// again as a pre-aligned corpus.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace tavrinel {

class AlignIndex;
class Session;
class SynchroStream;
struct CommonConcordConfig;

inline constexpr const char* kExportDirMissing = "Destination directory doesn't exists.";
inline constexpr const char* kExportProgressTitle = "Export Corpus Files";
/// The per-file export formats, numbered as the alignment formats they load back as.
inline constexpr int kExportNewLines = 1;
inline constexpr int kExportTags = 3;
/// The translation-memory formats: one file of aligned rows, every language side by side.
inline constexpr int kExportTmx = 4;
inline constexpr int kExportTsv = 5;

/// The format writes one file of aligned rows rather than one file per corpus file.
inline bool IsRowFormat(int format) {
    return format == kExportTmx || format == kExportTsv;
}
/// Bytes searched for the line-break character of a file.
inline constexpr std::int32_t kLineBreakProbe = 10240;

/// The export settings as the dialog edits them.
struct ExportOptions {
    std::string Dir;
    std::string Prefix;
    int Format = kExportNewLines;
    std::string Tag;
    std::string Attribute;
    /// The target of the row formats.
    std::string File{};
    /// Rows where a language's text is empty are written too.
    bool KeepEmpty = false;
    bool KeepLineBreaks = false;
    bool KeepTags = false;
    /// Tab-separated: a first line with the language tags.
    bool Header = false;
    bool operator==(const ExportOptions&) const = default;
};

/// The stored settings; an unknown format reads as "New Lines", and an empty folder as
/// `defaultDir`.
ExportOptions StoredExportOptions(const CommonConcordConfig& common, const std::string& defaultDir);
/// OK is possible when the folder is not blank and, with "Tags", the tag is not blank; for
/// the row formats when the file is not blank.
bool ExportOptionsComplete(const ExportOptions& options);
/// The dialog's OK: a missing folder (for the row formats, the file's folder) is shown as
/// "Destination directory doesn't exists." and yields false; otherwise the values, trimmed of
/// surrounding blanks, are stored.
bool AcceptExportOptions(Session& session, const ExportOptions& options);

/// The message that refuses an export because a file has no aligned segments.
std::string NoSegmentsText(const std::string& corpusFile);

/// Writes a file through `write` into a temporary file beside `target`, which replaces the
/// target only when everything was written; on any failure the temporary file goes and the
/// old target stays. Raises `Error` naming the target when it cannot be written.
void WriteFileReplacing(const std::string& target, const std::function<void(std::ostream&)>& write);

/// Where a corpus file is exported: the folder, the prefix and the file's name.
std::string ExportTarget(const ExportOptions& options, const std::string& corpusFile);
/// The question asked before an existing file is overwritten.
std::string OverwriteQuestionText(const std::string& target);

enum class OverwriteAnswer : std::uint8_t { Yes, Cancel, YesToAll };
/// Asks whether an existing file may be overwritten (buttons Yes, Cancel and Yes to All).
using OverwriteQuestion = std::function<OverwriteAnswer(const std::string& text)>;

/// How a file's segments are marked, with the tag syntax of the corpus.
struct ExportStyle {
    int Format = kExportNewLines;
    std::string Tag;
    std::string Attribute;
    char TagStart = '<';
    char TagStop = '>';
};

/// The line-break character of a text: the first carriage return or line feed within its
/// first bytes, else a carriage return.
char DetectLineBreak(SynchroStream& source);

/// Writes a file with its segments marked. In "New Lines" the file's own line breaks become
/// spaces (the other break character is dropped) and each segment ends with "\r\n"; in "Tags"
/// each segment is wrapped in the export element and existing tags of that name are dropped.
/// Text outside the segments is copied without marks. `progress` is called with the bytes
/// done after each block; it returns false to stop early.
void ExportText(SynchroStream& source, const AlignIndex& segments, const ExportStyle& style,
                std::ostream& out, const std::function<void(std::int64_t)>& progress = {});

/// Exports with the stored settings. The row formats write their one file (asking before an
/// existing one is replaced) and report the rows written and left out.
/// The per-file formats export every file of every language under a progress window that
/// can be cancelled (after the current file). An existing target is overwritten only after
/// `ask` agrees; Cancel ends the export, files written stay. Each file is written to a
/// temporary file that replaces the target when complete, so exporting over the corpus files
/// themselves is safe. A file without a segment list refuses the export before anything is
/// written. Failures raise `Error`; the result is false when the user stopped the export.
bool ExportCorpus(Session& session, const OverwriteQuestion& ask);
/// What a completed export tells the user: "N files written to FOLDER."
std::string ExportDoneText(const Session& session);

} // namespace tavrinel
