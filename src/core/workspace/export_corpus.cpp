#include "workspace/export_corpus.h"

#include "base/align_index.h"
#include "base/text_utils.h"
#include "corpus/file_synchro_stream.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ui.h"
#include "session/session.h"
#include "settings/common_config.h"
#include "settings/languages.h"
#include "workspace/row_export.h"
#include "workspace/utf8_recoder.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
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

/// Streams one file and writes it with its segment marks, in the file's code page or, with a
/// recoder, in UTF-8.
class SegmentMarker {
public:
    SegmentMarker(const AlignIndex& segments, const ExportStyle& style, char lineBreak,
                  std::ostream& out, Utf8Recoder* utf8)
        : segments_(segments), style_(style), lineBreak_(lineBreak), out_(out), utf8_(utf8),
          tagOut_(utf8 ? utf8->Mark(style.Tag) : style.Tag),
          attributeOut_(utf8 ? utf8->Mark(style.Attribute) : style.Attribute) {
        // With "#" as the stop character a tag ends at the first blank or line break.
        std::string ends =
            style.TagStop == '#' ? std::string("\0\n\r ", 4) : std::string{'\0', style.TagStop};
        for (char c : ends)
            tagEnds_[static_cast<unsigned char>(c)] = true;
        LoadSegment();
    }

    void Byte(char c, std::int32_t pos) {
        std::string_view text = utf8_ ? utf8_->Next(c) : std::string_view(&c, 1);
        if (tag_ != TagState::None)
            return TagByte(c, text, pos);
        if (!opened_ && pos >= current_.StartPos)
            Open();
        if (style_.Format == kExportTags && c == style_.TagStart) {
            tag_ = TagState::Collecting;
            tagBytes_.assign(1, c);
            tagText_.assign(text);
            return;
        }
        if (style_.Format == kExportTags || (c != '\r' && c != '\n'))
            PutText(text);
        else if (c == lineBreak_)
            BreakLine(pos);
        CloseReached(pos + 1);
    }

    /// A tag the file ends in is written as it is, and closes the segments it ends.
    void End(std::int32_t size) {
        if (tag_ == TagState::Collecting)
            out_ << tagText_;
        if (tag_ != TagState::None)
            CloseReached(size);
    }

private:
    enum class TagState : std::uint8_t { None, Collecting, Passing, Dropping };

    void TagByte(char c, std::string_view text, std::int32_t pos) {
        bool ends = tagEnds_[static_cast<unsigned char>(c)];
        if (tag_ == TagState::Passing) {
            out_ << text;
        } else if (tag_ == TagState::Collecting) {
            tagBytes_ += c;
            tagText_ += text;
        }
        if (tag_ == TagState::Collecting && (ends || tagBytes_.size() >= kMaxTagBytes)) {
            bool drop = IsExportTag(ends);
            if (!drop)
                out_ << tagText_;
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
        std::size_t start = tagBytes_.size() > 1 && tagBytes_[1] == '/' ? 2 : 1;
        std::size_t end = start;
        while (end < tagBytes_.size() && !IsNameEnd(tagBytes_[end]))
            ++end;
        bool nameEnded = end < tagBytes_.size() || complete;
        return nameEnded && std::string_view(tagBytes_).substr(start, end - start) == style_.Tag;
    }

    bool IsNameEnd(char c) const {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
               tagEnds_[static_cast<unsigned char>(c)];
    }

    void PutText(std::string_view text) {
        if (pendingSpace_ && !opened_)
            out_.put(' ');
        pendingSpace_ = false;
        for (; segmentSpaces_ > 0; --segmentSpaces_)
            out_.put(' ');
        out_ << text;
    }

    /// In "New Lines" a line break inside a segment is a space before more of its text (a
    /// segment that holds its line's carriage return gets no space at its end); one between
    /// segments ends the line the segment's mark ended already, and is a space only before
    /// more text outside the segments, so that every exported line starts with its own text.
    void BreakLine(std::int32_t pos) {
        if (opened_ && pos < current_.EndPos)
            ++segmentSpaces_;
        else
            pendingSpace_ = true;
    }

    void LoadSegment() {
        if (index_ < segments_.Count())
            current_ = segments_.GetItem(index_);
        else
            current_ = {INT32_MAX, INT32_MAX, 0};
        opened_ = false;
        segmentSpaces_ = 0;
    }

    void Open() {
        opened_ = true;
        pendingSpace_ = false;
        if (style_.Format != kExportTags)
            return;
        out_ << '<' << tagOut_;
        if (!attributeOut_.empty())
            out_ << ' ' << attributeOut_ << "=\"" << index_ + 1 << '"';
        out_ << '>';
    }

    /// Closes the segments that end by `after`. In "New Lines" an empty segment that starts
    /// after the bytes read (the one after a file's final line break) makes no line.
    void CloseReached(std::int32_t after) {
        while (after >= current_.EndPos && index_ < segments_.Count() &&
               (style_.Format == kExportTags || after > current_.StartPos)) {
            if (!opened_)
                Open();
            if (style_.Format == kExportTags)
                out_ << "</" << tagOut_ << '>';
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
    Utf8Recoder* utf8_;
    /// The export element's name and attribute as written.
    std::string tagOut_, attributeOut_;
    std::array<bool, 256> tagEnds_{};
    std::int32_t index_ = 0;
    AlignRec current_;
    bool opened_ = false;
    /// A line break outside the segments waits to become a space.
    bool pendingSpace_ = false;
    /// Line breaks inside the open segment that wait to become spaces.
    int segmentSpaces_ = 0;
    TagState tag_ = TagState::None;
    /// The tag being collected: its bytes, and its text as written.
    std::string tagBytes_, tagText_;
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

/// UTF-8 output of a file: a file loaded as UTF-8 is read back from its original.
std::unique_ptr<Utf8Recoder> RecoderFor(const ConcordConfig& config, int file) {
    const CorpusFileEntry& entry = config.Files[file].Entry;
    return std::make_unique<Utf8Recoder>(LanguageCodePageTable(config.Language),
                                         entry.IsUtf8 ? entry.Name : std::string());
}

std::int64_t TotalBytes(const Session& session) {
    std::int64_t total = 0;
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        total += session.Language(lang).TotalBytes();
    return total;
}

/// The corpus files and converted copies that the export reads.
std::vector<std::string> ReadFiles(const Session& session) {
    std::vector<std::string> files;
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        for (const CorpusFile& file : session.Language(lang).Files) {
            files.push_back(file.Entry.Name);
            files.push_back(file.Entry.ReadPath);
        }
    return files;
}

/// Refuses, before anything is written, an export whose target is a file it reads: the
/// corpus would be lost to its own export.
void RequireNoCorpusTarget(const Session& session, const std::vector<std::string>& targets) {
    const std::vector<std::string> read = ReadFiles(session);
    for (const std::string& target : targets) {
        std::error_code ec;
        if (!fs::exists(target, ec))
            continue;
        for (const std::string& file : read)
            if (fs::equivalent(target, file, ec))
                throw Error(ReplacesCorpusFileText(target));
    }
}

/// The row formats' export into their one file, under a progress window over the pivot text.
bool ExportRows(Session& session, const ExportOptions& options, const OverwriteQuestion& ask) {
    RequireNoCorpusTarget(session, {options.File});
    if (fs::exists(options.File) &&
        ask(OverwriteQuestionText(options.File)) == OverwriteAnswer::Cancel)
        return false;
    Ui& ui = session.ui();
    std::int64_t total = session.Language(0).TotalBytes();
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
    progress.reset();
    ui.ShowInformation(RowExportReportText(report));
    return true;
}

} // namespace

ExportOptions StoredExportOptions(const CommonConcordConfig& common,
                                  const std::string& defaultDir) {
    int format = common.ExportAlignFormat;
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
            common.ExportHeader,
            common.ExportUtf8};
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
    common.ExportUtf8 = options.Utf8;
    return true;
}

std::string NoSegmentsText(const std::string& corpusFile) {
    return "The file \"" + corpusFile +
           "\" has no aligned segments. Align the corpus before exporting it.";
}

void WriteFileReplacing(const std::string& target,
                        const std::function<void(std::ostream&)>& write) {
    std::error_code ignored;
    if (fs::exists(target, ignored) && !fs::is_regular_file(target, ignored))
        throw Error("Could not write " + target + ": it is not a regular file.");
    std::string folder = WithTrailingSlash(fs::path(target).parent_path().string());
    std::string temp = TempFileName(folder, ".export-");
    if (temp.empty())
        throw Error("Unable to create file: " + target + ": " + std::strerror(errno) + ".");
    try {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        write(out);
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

std::vector<std::vector<std::string>> ExportTargets(const Session& session,
                                                    const ExportOptions& options) {
    std::vector<std::vector<std::string>> targets;
    std::map<std::string, int> uses;
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        targets.emplace_back();
        for (const CorpusFile& file : session.Language(lang).Files)
            ++uses[targets.back().emplace_back(ExportTarget(options, file.Entry.Name))];
    }
    std::set<std::string> taken;
    for (const auto& [target, count] : uses)
        taken.insert(target);
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        std::string tag = LanguageTag(session.Language(lang).Language);
        if (tag.empty())
            tag = std::to_string(lang + 1);
        for (std::string& target : targets[lang]) {
            if (uses[target] == 1)
                continue;
            const fs::path plain(target);
            const std::string stem = (plain.parent_path() / plain.stem()).string() + "_" + tag;
            std::string unique = stem + plain.extension().string();
            for (int n = 2; taken.contains(unique); ++n)
                unique = stem + "_" + std::to_string(n) + plain.extension().string();
            taken.insert(unique);
            target = unique;
        }
    }
    return targets;
}

std::string ReplacesCorpusFileText(const std::string& target) {
    return "The export would replace \"" + target +
           "\", which it reads. Choose another folder or prefix.";
}

std::string OverwriteQuestionText(const std::string& target) {
    return "File \"" + target + "\" already exists. Do you want to overwrite it?";
}

char DetectLineBreak(SynchroStream& source) {
    std::vector<char> head(kLineBreakProbe);
    std::int32_t pos = 0;
    std::int32_t got = source.LockedRead(pos, head.data(), kLineBreakProbe);
    for (std::int32_t i = 0; i < got; ++i)
        if (head[i] == '\r' || head[i] == '\n')
            return head[i];
    return '\r';
}

void ExportText(SynchroStream& source, const AlignIndex& segments, const ExportStyle& style,
                std::ostream& out, const std::function<void(std::int64_t)>& progress,
                Utf8Recoder* utf8) {
    if (utf8 && utf8->HasByteOrderMark())
        out << kUtf8ByteOrderMark;
    SegmentMarker marker(segments, style, DetectLineBreak(source), out, utf8);
    std::vector<char> block(kReadBlock);
    std::int32_t pos = 0;
    while (true) {
        std::int32_t start = pos;
        std::int32_t got = source.LockedRead(pos, block.data(), kReadBlock);
        if (got <= 0)
            break;
        for (std::int32_t i = 0; i < got; ++i)
            marker.Byte(block[i], start + i);
        if (progress)
            progress(pos);
    }
    marker.End(pos);
    if (utf8)
        utf8->Finish();
}

bool ExportCorpus(Session& session, const OverwriteQuestion& ask) {
    const CommonConcordConfig& common = session.CommonConfig;
    ExportOptions options = StoredExportOptions(common, session.WorkspacePath);
    if (IsRowFormat(options.Format))
        return ExportRows(session, options, ask);
    RequireSegments(session);
    const std::vector<std::vector<std::string>> targets = ExportTargets(session, options);
    for (const auto& language : targets)
        RequireNoCorpusTarget(session, language);
    ExportStyle style{options.Format, options.Tag, options.Attribute, common.TagStart,
                      common.TagStop};
    Ui& ui = session.ui();
    std::int64_t total = TotalBytes(session);
    std::int64_t scale = total / INT_MAX + 1;
    auto progress = ui.CreateProgress(ProgressMode::Cancel, kExportProgressTitle, "",
                                      static_cast<int>(total / scale), 0, "");
    progress->Show();
    bool yesToAll = false;
    std::int64_t done = 0;
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        ConcordConfig& config = session.Language(lang);
        for (int f = 0; f < config.FileCount(); ++f) {
            const std::string& target = targets[lang][f];
            if (!yesToAll && fs::exists(target)) {
                OverwriteAnswer answer = ask(OverwriteQuestionText(target));
                if (answer == OverwriteAnswer::Cancel)
                    return false;
                yesToAll = answer == OverwriteAnswer::YesToAll;
            }
            progress->SetText(FileNameOf(config.Files[f].Entry.Name));
            std::unique_ptr<Utf8Recoder> utf8 = options.Utf8 ? RecoderFor(config, f) : nullptr;
            WriteFileReplacing(target, [&](std::ostream& out) {
                ExportText(
                    *config.Files[f].Stream, *session.SegmentIndex(lang, f), style, out,
                    [&](std::int64_t bytes) {
                        progress->SetProgress(static_cast<int>((done + bytes) / scale));
                        ui.ProcessPendingEvents();
                    },
                    utf8.get());
            });
            done += config.Files[f].Stream->Size();
            if (progress->State() != ProgressState::Running)
                return false;
        }
    }
    return true;
}

std::string ExportDoneText(const Session& session) {
    int files = 0;
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        files += session.Language(lang).FileCount();
    return std::to_string(files) + (files == 1 ? " file" : " files") + " written to " +
           StoredExportOptions(session.CommonConfig, session.WorkspacePath).Dir + ".";
}

} // namespace tavrinel
