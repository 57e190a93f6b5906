#pragma once
/// \file
/// How the CLI tells a UTF-8 corpus file from one in the language's code page.

#include <string>

namespace tavrinel::cli {

/// The file is valid UTF-8 holding at least one multi-byte sequence, or it starts with a
/// byte-order mark. Read in pieces, so a large file costs no more memory than a small one.
bool LooksUtf8(const std::string& path);

} // namespace tavrinel::cli
