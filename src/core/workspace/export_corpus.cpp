/*
 * Writes aligned corpora out in two ways. The row formats go through ExportRows into one file. The
 * per-file formats go through ExportCorpus, which streams each file's bytes into a SegmentMarker
 * via ExportText. SegmentMarker is a byte-at-a-time state machine: it walks the segment list in
 * order, opens a segment when the position reaches its start and closes every segment its end has
 * reached. In "Tags" it also collects tags so that existing export-element tags are dropped. Every
 * output goes through WriteFileReplacing, so a failure or a cancel leaves the old target in place.
 * Both paths scale their byte counts to fit the progress window's int range.
 */
#include "workspace/export_corpus.h"

#include "base/align_index.h"
#include "base/text_utils.h"
#include "corpus/file_synchro_stream.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ui.h"
#include "session/session.h"
#include "settings/common_config.h"
#include "workspace/row_export.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace tavrinel {
namespace {

constexpr std::int32_t kReadBlock = 8192;
/// Rows between two updates of the progress window.
constexpr std::int64_t kRowsPerProgressStep = 256;
/// Bytes of a tag kept to compare its name; a longer tag is passed through (or dropped) as it
/// streams by.
constexpr std::size_t kMaxTagBytes = 255;

/// Streams one file and writes it with its segment marks.
class SegmentMarker {
public:
    // With any stop character other than "#", a NUL byte also ends a tag. LoadSegment must run
    // here so that `current_` holds segment 0 before the first byte arrives.
    SegmentMarker(const AlignIndex& segments, const ExportStyle& style, char lineBreak,
                  std::ostream& out)
        : segments_(segments), style_(style), lineBreak_(lineBreak), out_(out) {
        // With "#" as the stop character a tag ends at the first blank or line break.
        std::string ends =
            style.TagStop == '#' ? std::string("\0\n\r ", 4) : std::string{'\0', style.TagStop};
        for (char c : ends)
            tagEnds_[static_cast<unsigned char>(c)] = true;
        LoadSegment();
    }

    // The order of steps matters. A tag in progress takes every byte. Next, a segment opens once
    // its start is reached, before a tag start is looked at, so the export element's opening tag
    // comes before any tag that begins the segment. A tag start byte is held, not written.
    void Byte(char c, std::int32_t pos) {
        if (tag_ != TagState::None)
            return TagByte(c, pos);
        if (!opened_ && pos >= current_.StartPos)
            Open();
        if (style_.Format == kExportTags && c == style_.TagStart) {
            tag_ = TagState::Collecting;
            tagBytes_.assign(1, c);
            return;
        }
        // In "New Lines", the file's own break character goes to BreakLine, and the other of CR
        // and LF is dropped.
        if (style_.Format == kExportTags || (c != '\r' && c != '\n'))
            PutText(c);
        else if (c == lineBreak_)
            BreakLine(pos);
        // Bytes read so far are pos + 1, so a segment with EndPos 5 closes right after the byte at
        // position 4.
        CloseReached(pos + 1);
    }

    /// A tag the file ends in is written as it is, and closes the segments it ends.
    void End(std::int32_t size) {
        // Inside a tag, Byte never reached CloseReached, so the segments that end at the file's
        // end are closed here.
        if (tag_ == TagState::Collecting)
            out_ << tagBytes_;
        if (tag_ != TagState::None)
            CloseReached(size);
    }

private:
    enum class TagState : std::uint8_t { None, Collecting, Passing, Dropping };

    // A Passing tag writes each byte as it comes, and a Dropping tag writes nothing. A Collecting
    // tag decides once its end byte arrives or once it has kMaxTagBytes bytes: an export tag turns
    // to Dropping and its kept bytes are discarded, while any other tag is written and turns to
    // Passing. The end byte itself belongs to the tag.
    void TagByte(char c, std::int32_t pos) {
        bool ends = tagEnds_[static_cast<unsigned char>(c)];
        if (tag_ == TagState::Passing)
            out_.put(c);
        else if (tag_ == TagState::Collecting)
            tagBytes_ += c;
        if (tag_ == TagState::Collecting && (ends || tagBytes_.size() >= kMaxTagBytes)) {
            bool drop = IsExportTag(ends);
            if (!drop)
                out_ << tagBytes_;
            tag_ = drop ? TagState::Dropping : TagState::Passing;
        }
        if (ends) {
            tag_ = TagState::None;
            CloseReached(pos + 1);
        }
    }

    /// The collected tag is one of the export element's: its name, after the start
    /// character and an optional "/", equals the export tag exactly and ends in the bytes kept.
    bool IsExportTag(bool complete) const {
        // This skips the start character and a "/" after it. For example, "</seg>" with Tag "seg"
        // gives start 2, and the name stops at ">", so the tag is dropped.
        std::size_t start = tagBytes_.size() > 1 && tagBytes_[1] == '/' ? 2 : 1;
        std::size_t end = start;
        while (end < tagBytes_.size() && !IsNameEnd(tagBytes_[end]))
            ++end;
        // If the name runs to the end of a tag that was cut at kMaxTagBytes, it may go on, so it
        // is not treated as the export tag.
        bool nameEnded = end < tagBytes_.size() || complete;
        return nameEnded && std::string_view(tagBytes_).substr(start, end - start) == style_.Tag;
    }

    bool IsNameEnd(char c) const {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
               tagEnds_[static_cast<unsigned char>(c)];
    }

    void PutText(char c) {
        // A waiting space is written only outside a segment. Open clears it, so a segment never
        // starts with one.
        if (pendingSpace_ && !opened_)
            out_.put(' ');
        pendingSpace_ = false;
        out_.put(c);
    }

    /// In "New Lines" a line break inside a segment is a space; one between segments ends
    /// the line the segment's mark ended already, and is a space only before more text
    /// outside the segments, so that every exported line starts with its own text.
    void BreakLine(std::int32_t pos) {
        // A break inside an open segment, before its end, becomes a space at once. Other breaks
        // wait in `pendingSpace_`.
        if (opened_ && pos < current_.EndPos)
            out_.put(' ');
        else
            pendingSpace_ = true;
    }

    void LoadSegment() {
        // Past the last segment, `current_` becomes a segment at INT32_MAX that no position
        // reaches, so nothing opens or closes any more.
        if (index_ < segments_.Count())
            current_ = segments_.GetItem(index_);
        else
            current_ = {INT32_MAX, INT32_MAX, 0};
        opened_ = false;
    }

    void Open() {
        opened_ = true;
        pendingSpace_ = false;
        if (style_.Format != kExportTags)
            return;
        out_ << '<' << style_.Tag;
        if (!style_.Attribute.empty())
            out_ << ' ' << style_.Attribute << "=\"" << index_ + 1 << '"';
        out_ << '>';
    }

    /// Closes the segments that end by `after`. In "New Lines" an empty segment that starts
    /// after the bytes read (the one after a file's final line break) makes no line.
    void CloseReached(std::int32_t after) {
        // One byte can close several segments, including empty ones. A segment not yet opened is
        // opened first, so an empty segment still gets its marks.
        while (after >= current_.EndPos && index_ < segments_.Count() &&
               (style_.Format == kExportTags || after > current_.StartPos)) {
            if (!opened_)
                Open();
            if (style_.Format == kExportTags)
                out_ << "</" << style_.Tag << '>';
            else
                out_ << "\r\n";
            ++index_;
            LoadSegment();
        }
    }

    const AlignIndex& segments_;
    const ExportStyle& style_;
    char lineBreak_;
    std::ostream& out_;
    // Indexed by unsigned byte value: true for each byte that ends a tag.
    std::array<bool, 256> tagEnds_{};
    std::int32_t index_ = 0;
    AlignRec current_;
    bool opened_ = false;
    /// A line break outside the segments waits to become a space.
    bool pendingSpace_ = false;
    // Where the current tag stands; None outside tags.
    TagState tag_ = TagState::None;
    std::string tagBytes_;
};

std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

/// Every file needs its segment list; a file without one refuses the export.
void RequireSegments(const Session& session) {
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        const ConcordConfig& config = session.Language(lang);
        for (int f = 0; f < config.FileCount(); ++f)
            if (!session.SegmentIndex(lang, f))
                throw Error(NoSegmentsText(config.Files[f].Entry.Name));
    }
}

// The sum over all languages, used to size the per-file progress window.
std::int64_t TotalBytes(const Session& session) {
    std::int64_t total = 0;
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        total += session.Language(lang).TotalBytes();
    return total;
}

/// The row formats' export into their one file, under a progress window over the pivot text.
bool ExportRows(Session& session, const ExportOptions& options, const OverwriteQuestion& ask) {
    // The question is asked before the progress window opens. Cancel writes nothing.
    if (fs::exists(options.File) &&
        ask(OverwriteQuestionText(options.File)) == OverwriteAnswer::Cancel)
        return false;
    Ui& ui = session.ui();
    std::int64_t total = session.Language(0).TotalBytes();
    // The scale keeps progress values within int. For example, with 5,000,000,000 bytes,
    // 5,000,000,000 / 2,147,483,647 + 1 = 3, so the maximum is about 1,666,666,666.
    std::int64_t scale = total / INT_MAX + 1;
    auto progress =
        ui.CreateProgress(ProgressMode::Cancel, kExportProgressTitle, FileNameOf(options.File),
                          static_cast<int>(total / scale), 0, "");
    progress->Show();
    RowExportOptions rowOptions{options.Format,
                                options.KeepEmpty,
                                options.Header,
                                {options.KeepLineBreaks, options.KeepTags}};
    RowExportReport report;
    std::int64_t step = 0;
    try {
        WriteFileReplacing(options.File, [&](std::ostream& out) {
            // The window is updated and events pumped every kRowsPerProgressStep rows. Returning
            // false once the window stops running ends the writing.
            report = WriteAlignedRows(session, rowOptions, out, [&](std::int64_t bytes) {
                if (++step % kRowsPerProgressStep == 0) {
                    progress->SetProgress(static_cast<int>(bytes / scale));
                    ui.ProcessPendingEvents();
                }
                return progress->State() == ProgressState::Running;
            });
        });
    } catch (const SilentAbort&) {
        return false;
    }
    // This closes the progress window before the report is shown.
    progress.reset();
    ui.ShowInformation(RowExportReportText(report));
    return true;
}

} // namespace

ExportOptions StoredExportOptions(const CommonConcordConfig& common,
                                  const std::string& defaultDir) {
    int format = common.ExportAlignFormat;
    // A stored format that is neither "Tags" nor a row format reads as "New Lines".
    bool known = format == kExportTags || IsRowFormat(format);
    return {common.ExportDir.empty() ? defaultDir : common.ExportDir,
            common.ExportFilePrefix,
            known ? format : kExportNewLines,
            common.ExportTag,
            common.ExportAttribute,
            common.ExportFile,
            common.ExportKeepEmpty,
            common.ExportKeepLineBreaks,
            common.ExportKeepTags,
            common.ExportHeader};
}

bool ExportOptionsComplete(const ExportOptions& options) {
    if (IsRowFormat(options.Format))
        return !TrimSpaces(options.File).empty();
    return !TrimSpaces(options.Dir).empty() &&
           (options.Format != kExportTags || !TrimSpaces(options.Tag).empty());
}

bool AcceptExportOptions(Session& session, const ExportOptions& options) {
    std::string dir = TrimSpaces(options.Dir);
    std::string file = TrimSpaces(options.File);
    // A row-format file given without a folder is checked against ".", the current directory.
    std::string folder = IsRowFormat(options.Format) ? fs::path(file).parent_path().string() : dir;
    std::error_code ignored;
    if (!fs::is_directory(folder.empty() ? "." : folder, ignored)) {
        session.ui().ShowError(kExportDirMissing);
        return false;
    }
    CommonConcordConfig& common = session.CommonConfig;
    common.ExportDir = dir;
    common.ExportFilePrefix = TrimSpaces(options.Prefix);
    common.ExportAlignFormat = static_cast<std::uint8_t>(options.Format);
    common.ExportTag = TrimSpaces(options.Tag);
    common.ExportAttribute = TrimSpaces(options.Attribute);
    common.ExportFile = file;
    common.ExportKeepEmpty = options.KeepEmpty;
    common.ExportKeepLineBreaks = options.KeepLineBreaks;
    common.ExportKeepTags = options.KeepTags;
    common.ExportHeader = options.Header;
    return true;
}

std::string NoSegmentsText(const std::string& corpusFile) {
    return "The file \"" + corpusFile +
           "\" has no aligned segments. Align the corpus before exporting it.";
}

void WriteFileReplacing(const std::string& target,
                        const std::function<void(std::ostream&)>& write) {
    std::error_code ignored;
    // The error_code overloads keep these checks from throwing. Only an existing target that is
    // not a regular file is refused.
    if (fs::exists(target, ignored) && !fs::is_regular_file(target, ignored))
        throw Error("Could not write " + target + ": it is not a regular file.");
    // The temporary file is created in the target's own folder, so the rename stays in one folder.
    std::string folder = WithTrailingSlash(fs::path(target).parent_path().string());
    std::string temp = TempFileName(folder, ".export-");
    if (temp.empty())
        throw Error("Unable to create file: " + target + ": " + std::strerror(errno) + ".");
    try {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        write(out);
        // The stream is closed before its state is checked, so a failure while flushing buffered
        // bytes is caught too.
        out.close();
        if (!out)
            throw Error("Could not write " + target + ".");
        SetNewFilePermissions(temp);
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (ec)
            throw Error("Could not write " + target + ": " + ec.message() + ".");
    } catch (...) {
        fs::remove(temp, ignored);
        throw;
    }
}

std::string ExportTarget(const ExportOptions& options, const std::string& corpusFile) {
    return WithTrailingSlash(options.Dir) + options.Prefix + FileNameOf(corpusFile);
}

std::string OverwriteQuestionText(const std::string& target) {
    return "File \"" + target + "\" already exists. Do you want to overwrite it?";
}

char DetectLineBreak(SynchroStream& source) {
    std::vector<char> head(kLineBreakProbe);
    std::int32_t pos = 0;
    // The read starts at position 0, and only the bytes actually read are scanned. A file with no
    // break in them gives '\r'.
    std::int32_t got = source.LockedRead(pos, head.data(), kLineBreakProbe);
    for (std::int32_t i = 0; i < got; ++i)
        if (head[i] == '\r' || head[i] == '\n')
            return head[i];
    return '\r';
}

void ExportText(SynchroStream& source, const AlignIndex& segments, const ExportStyle& style,
                std::ostream& out, const std::function<void(std::int64_t)>& progress) {
    SegmentMarker marker(segments, style, DetectLineBreak(source), out);
    std::vector<char> block(kReadBlock);
    std::int32_t pos = 0;
    while (true) {
        std::int32_t start = pos;
        // The loop relies on LockedRead moving pos past the bytes it read. `start` keeps the
        // block's first offset, so each byte gets its own position and pos gives the bytes done.
        std::int32_t got = source.LockedRead(pos, block.data(), kReadBlock);
        if (got <= 0)
            break;
        for (std::int32_t i = 0; i < got; ++i)
            marker.Byte(block[i], start + i);
        if (progress)
            progress(pos);
    }
    // Here pos is the file's length, so End closes the segments that end at the end of the file.
    marker.End(pos);
}

bool ExportCorpus(Session& session, const OverwriteQuestion& ask) {
    const CommonConcordConfig& common = session.CommonConfig;
    ExportOptions options = StoredExportOptions(common, session.WorkspacePath);
    // The row formats return before RequireSegments, because ForEachAlignedRow does its own check
    // on pivot segments.
    if (IsRowFormat(options.Format))
        return ExportRows(session, options, ask);
    RequireSegments(session);
    ExportStyle style{options.Format, options.Tag, options.Attribute, common.TagStart,
                      common.TagStop};
    Ui& ui = session.ui();
    std::int64_t total = TotalBytes(session);
    // This uses the same scaling as ExportRows, here over all languages' bytes.
    std::int64_t scale = total / INT_MAX + 1;
    auto progress = ui.CreateProgress(ProgressMode::Cancel, kExportProgressTitle, "",
                                      static_cast<int>(total / scale), 0, "");
    progress->Show();
    bool yesToAll = false;
    std::int64_t done = 0;
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        ConcordConfig& config = session.Language(lang);
        for (int f = 0; f < config.FileCount(); ++f) {
            std::string target = ExportTarget(options, config.Files[f].Entry.Name);
            // After "Yes to All", no further question is asked for the rest of the export.
            if (!yesToAll && fs::exists(target)) {
                OverwriteAnswer answer = ask(OverwriteQuestionText(target));
                if (answer == OverwriteAnswer::Cancel)
                    return false;
                yesToAll = answer == OverwriteAnswer::YesToAll;
            }
            progress->SetText(FileNameOf(config.Files[f].Entry.Name));
            WriteFileReplacing(target, [&](std::ostream& out) {
                ExportText(*config.Files[f].Stream, *session.SegmentIndex(lang, f), style, out,
                           [&](std::int64_t bytes) {
                               // `done` adds the sizes of the files finished so far, so the bar
                               // moves across the whole export rather than restarting with each
                               // file.
                               progress->SetProgress(static_cast<int>((done + bytes) / scale));
                               ui.ProcessPendingEvents();
                           });
            });
            done += config.Files[f].Stream->Size();
            // Cancelling takes effect only after the current file has been fully written and has
            // replaced its target.
            if (progress->State() != ProgressState::Running)
                return false;
        }
    }
    return true;
}

std::string ExportDoneText(const Session& session) {
    int files = 0;
    // Every file of every language is counted, and the folder comes from the stored options.
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        files += session.Language(lang).FileCount();
    return std::to_string(files) + (files == 1 ? " file" : " files") + " written to " +
           StoredExportOptions(session.CommonConfig, session.WorkspacePath).Dir + ".";
}

} // namespace tavrinel
