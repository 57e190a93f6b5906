#pragma once
/// \file
/// The session a CLI command works on. The CLI reads settings but never writes them.

#include "cli/cli_options.h"
#include "session/session.h"
#include "workspace/workspace_file.h"

#include <memory>
#include <string>

namespace tavrinel::cli {

/// A temporary folder, removed with everything in it when it goes out of scope.
class ScratchFolder {
public:
    /// Creates the folder in `tempDir` when `needed`; raises `Error` when it cannot.
    ScratchFolder(bool needed, const std::string& tempDir);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    /// Empty when it was not needed.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// A session with every setting read from `--settings FILE`, or, without that option, from the
/// settings file the desktop program reads. Throws `SilentAbort` when the given file cannot be
/// read (the message has gone to `ui`); an unreadable default file leaves the defaults, as in
/// the desktop program.
std::unique_ptr<Session> LoadSession(const Options& options, Ui& ui, const Folders& folders);

/// The session of `LoadSession` with the languages and files of the `--lang` options (UTF-8
/// files read through converted copies as `--encoding` says), the workspace of `--workspace`
/// with what it kept, or the languages of a `--tmx` file, written into `--tmx-dir` or else
/// into `scratchFolder`; nothing is scanned. Throws `Error` when the TMX file cannot be read.
/// `indexes` says when a workspace's indexes are read.
std::unique_ptr<Session> OpenCorpus(const Options& options, Ui& ui, const Folders& folders,
                                    const std::string& scratchFolder = {},
                                    IndexReading indexes = IndexReading::AtOpen);

/// The corpus of `OpenCorpus` with `--align-format` and the alignment tag names applied, and
/// every index scanned and the alignments brought up to date, as the desktop program has it
/// after loading (a mismatch the alignment met has been reported to `ui`; those file pairs
/// stay unaligned). Throws `SilentAbort` when the scan failed (its message has gone to `ui`).
std::unique_ptr<Session> LoadCorpus(const Options& options, Ui& ui, const Folders& folders,
                                    const std::string& scratchFolder = {},
                                    IndexReading indexes = IndexReading::AtOpen);

} // namespace tavrinel::cli
