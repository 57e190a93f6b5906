#pragma once
/// \file
/// The settings file: where it lives, and reading and writing every setting of the session
/// with its default. The same layout serves workspace files. Start-up values (the workspace
/// folder, the recent workspaces and the save-on-exit flag) and window placements are read and
/// written on their own, at the moments they change.

#include <optional>
#include <string>

namespace tavrinel {

class IniFile;
class Session;

constexpr const char* kSettingsFileName = "QUILLAX.INI";

/// The settings file in the program folder when it exists, else the one in the config folder
/// (which may be missing; then every setting takes its default).
std::string SettingsReadPath(const Session& session);
/// The settings file in the program folder when it exists and can be rewritten there, else the
/// one in the config folder (the folder and an empty file are created when missing); nothing
/// when neither can be written.
std::optional<std::string> SettingsWritePath(const Session& session);

/// Reads every setting from `path`, replacing the languages; a missing file gives the
/// defaults. On failure shows "Could not read from configuration file <path>!", keeps what
/// was read so far and returns false.
bool ReadSettings(Session& session, const std::string& path);
/// Writes every setting to `path`, replacing the file as a whole only once the new one is
/// complete. On failure shows "Could not write to configuration file <path>!", leaves the old
/// file as it was and returns false.
bool WriteSettings(const Session& session, const std::string& path);

/// Every setting from a loaded file, as `ReadSettings` reads it.
void ReadSettings(Session& session, const IniFile& ini);
/// Every setting into a file, as `WriteSettings` writes it.
void WriteSettings(const Session& session, IniFile& ini);

/// Reads WorkspacePath, the recent workspaces (dropping those whose file is gone) and
/// SaveOnExit from the read path; failures are ignored.
void ReadStartupValues(Session& session);
/// Writes WorkspacePath, the recent workspaces and SaveOnExit to the write path; failures are
/// ignored.
void WriteStartupValues(const Session& session);
/// Writes only the recent workspaces, as after each change of the list.
void WriteRecentWorkspaces(const Session& session);

enum WindowStateKind : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

/// Position, size and state of a window as the settings keep it.
struct WindowPlacement {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
    int WindowState = wsNormal;

    bool operator==(const WindowPlacement&) const = default;
};

/// The placement stored in `section` of the write path; each missing value (and the state
/// unless `withState`) is taken from `current`.
WindowPlacement ReadWindowPlacement(const Session& session, const std::string& section,
                                    WindowPlacement current, bool withState);
/// Stores the placement in `section` of the write path: the state when `withState`, and the
/// position and size unless the window is maximised. Failures are ignored.
void WriteWindowPlacement(const Session& session, const std::string& section,
                          const WindowPlacement& placement, bool withState);

} // namespace tavrinel
