#pragma once
/// \file
/// How a UTF-8 corpus file is told from one in the language's code page, as the load dialog
/// and `--encoding auto` tell it.

#include <string>

namespace tavrinel {

/// The file is valid UTF-8 holding at least one multi-byte sequence, or it starts with a
/// byte-order mark. Read in pieces, so a large file costs no more memory than a small one.
bool LooksUtf8(const std::string& path);

} // namespace tavrinel
