#pragma once
/// \file
/// The texts of the main window's title and two status panels.

#include <string>

namespace tavrinel {

class Session;

/// A space, then the hint if any, else the override if any, else the file count of
/// language 1 ("No files added", "1 parallel file loaded", "%d parallel files loaded").
std::string StatusPanel1Text(const Session& session, const std::string& hint,
                             const std::string& statusOverride);

/// Each language's word total ("??" when 0) joined by " / "; empty without files.
std::string StatusPanel2Text(const Session& session);

/// "Tavrinel", or "Tavrinel - Name" for an open workspace (its name without folder and
/// extension, lower case with the first letter in upper case).
std::string MainWindowTitle(const std::string& workspacePath);

/// The status text that locates a hit: "language", "language - file" or
/// "language - file, line: n" (line < 0 when unknown; no file name when there is no hit).
std::string HitLocationText(const std::string& languageName, const std::string& fileName, int line);

} // namespace tavrinel
