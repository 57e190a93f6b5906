#pragma once
/// \file
/// A quick look at a file before it joins the corpus, so that a binary file is not loaded as
/// text without the user's consent.

#include <string>

namespace tavrinel {

/// Reads the first 256 bytes: the file looks like text when fewer than 5 of them are control
/// bytes that plain text does not hold (0-8, 11, 14-31, 127, 255), or when it starts with a
/// UTF-16 byte-order mark. A file that cannot be
/// opened counts as text; opening it later gives the real message.
bool IsTextFile(const std::string& path);

} // namespace tavrinel
