#pragma once
/// \file
/// Workspaces in tavrinel-cli: `--workspace FILE` opens one as the corpus source, and
/// `save-workspace FILE [--keep lines,tags,freq,segments,index|none]` writes one.

#include "workspace/workspace_file.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {
class Session;
class Ui;
struct Folders;
} // namespace tavrinel

namespace tavrinel::cli {

/// What a workspace keeps; each flag is one of the workspace options.
struct KeepOptions {
    bool LinesPages = false;
    bool WatchedTags = false;
    bool Frequency = false;
    bool SegmentIndexes = false;
    /// The positions of every word, for searches that need not read the text.
    bool WordIndex = false;
    bool operator==(const KeepOptions&) const = default;
};

struct SaveWorkspaceOptions {
    std::string Path;
    /// The settings' keep options when absent.
    std::optional<KeepOptions> Keep;
};

/// Parses the arguments after `save-workspace`; throws `UsageError` for anything else.
SaveWorkspaceOptions ParseSaveWorkspaceOptions(const std::vector<std::string>& args);

/// A session with the languages, files and stored indexes of a workspace, read as `indexes`
/// says. Throws `SilentAbort` when it cannot be opened (the reason has gone to `ui`).
std::unique_ptr<Session> OpenWorkspace(const std::string& path, Ui& ui, const Folders& folders,
                                       IndexReading indexes = IndexReading::AtOpen);

/// Writes the session as a workspace; throws `SilentAbort` when that failed (the reason has
/// gone to the session's ui).
void SaveWorkspaceCommand(Session& session, const SaveWorkspaceOptions& options);

} // namespace tavrinel::cli
