#pragma once
/// \file
/// A workspace keeps the whole working state on disk: the settings in the layout of the
/// settings file (".TWS") and a binary companion (".BIN") with the corpus files of every
/// language and, as the keep options choose, their indexes, frequency lists and alignments.
/// Converted copies of UTF-8 files move into a folder named after the workspace when it is
/// saved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

class InStream;
class Session;
class SynchroStream;

inline constexpr const char* kWorkspaceMagic = "CONCORDS";
inline constexpr std::int32_t kWorkspaceVersion = 65537;
/// The first layout: file entries without the UTF-8 flag and converted name.
inline constexpr std::int32_t kWorkspaceVersionNoUtf8 = 65536;
/// Packed file times that differ by exactly this much (one hour, as after a change of daylight
/// saving time) count as equal.
inline constexpr std::int64_t kOneHourPacked = 2048;

inline constexpr const char* kCantSaveConverted = "Can't save the ASCII converted file.";
inline constexpr const char* kUnknownFileVersion = "Unknown file version.";
inline constexpr const char* kOverwriteCurrentWorkspace =
    "This is the currently loaded workspace and you can not overwrite it. Please use \"Save "
    "Workspace...\" command or choose a new name.";

/// The companion of a workspace: the same path with the extension ".BIN".
std::string CompanionPath(const std::string& workspacePath);

/// How a file name is stored: relative to the workspace's folder when it lies inside it
/// (compared upper-cased), else as a full path. A relative `path` is taken from the current
/// folder, so what is saved reopens from any folder.
std::string StoredName(const std::string& path, const std::string& workspacePath);
/// Where a stored name is found: a relative name is taken in the workspace's folder, first as
/// written, then with every "\\" read as a separator; when no file exists there (or at a full path,
/// also one written with backslashes or a drive letter), the file of that name in the workspace's
/// folder.
std::string ResolveStoredName(const std::string& stored, const std::string& workspacePath);
/// A file is unchanged when its packed time equals the stored one or differs by one hour.
bool SameFileTime(std::uint32_t stored, std::uint32_t present);

/// Saves the session as a workspace: converted copies in the temporary folder move into the
/// workspace's folder, then the settings and the companion are written to temporary files that
/// replace the old workspace only once both are complete. A failure is shown and yields false;
/// the previous workspace stays as it was.
bool SaveWorkspace(Session& session, const std::string& path);

/// Save Workspace As onto the workspace that is open is refused with a message; true then.
bool RefuseSaveAsCurrent(const Session& session, const std::string& path);

/// The recent workspaces the user can choose from: every entry but the open workspace.
std::vector<std::string> RecentWorkspaceChoices(const Session& session);

/// When a workspace's line lists, span lists and alignments are read.
enum class IndexReading : std::uint8_t {
    /// All of them while the workspace opens.
    AtOpen,
    /// Each file's when a search first reads the file (see `StoredIndexes`), so that opening
    /// costs the same for a corpus of any size. Only while every file is as it was saved and
    /// nothing is missing; otherwise all are read at open.
    WhenSearched,
};

/// Opens a workspace into a session whose languages have been released: reads the settings
/// (which create the languages), the files and whatever indexes the companion holds, drops the
/// indexes of files changed since the save, and leaves missing indexes to the next scan. A
/// missing companion or an unknown version yields false; a damaged companion is reported and
/// leaves the session with what could be read.
bool LoadWorkspace(Session& session, const std::string& path,
                   IndexReading reading = IndexReading::AtOpen);

/// The companion part of `LoadWorkspace`: reads the files and indexes from `in` into the
/// session's languages, reports damaged data, then checks the files and removes placeholders.
/// `bytes` reads the same companion for the word index and the indexes that wait; without it
/// a stored word index is passed over and every index is read at once.
bool ReadCompanion(Session& session, const std::string& workspacePath, InStream& in,
                   std::shared_ptr<SynchroStream> bytes = nullptr,
                   IndexReading reading = IndexReading::AtOpen);

} // namespace tavrinel
