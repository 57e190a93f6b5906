#pragma once
/// \file
/// How the CLI reads a corpus file: as bytes of the language's code page, or as UTF-8 that is
/// converted into a copy in that code page first.

#include <string>

namespace tavrinel {
class Session;
}

namespace tavrinel::cli {

/// The file is valid UTF-8 holding at least one multi-byte sequence, or it starts with a
/// byte-order mark. Read in pieces, so a large file costs no more memory than a small one.
bool LooksUtf8(const std::string& path);

/// Writes a copy of a UTF-8 file in the code page of a language into the session's temporary
/// folder and returns its path; the copy is deleted when its file is removed from the session.
/// Raises "Unable to open file: %s." when the file cannot be read or the copy not written.
std::string ConvertUtf8Copy(const Session& session, int language, const std::string& path);

} // namespace tavrinel::cli
