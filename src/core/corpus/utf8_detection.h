#pragma once
/// \file
/// How a UTF-8 corpus file is told from one in the language's code page, as the load dialog
/// and `--encoding auto` tell it.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrinel {

/// The byte order that a UTF-16 byte-order mark at the start of a text names.
enum class Utf16Order : std::uint8_t { None, LittleEndian, BigEndian };
Utf16Order Utf16MarkOf(std::string_view head);

/// The file is valid UTF-8 holding at least one multi-byte sequence, or it starts with a UTF-8
/// or UTF-16 byte-order mark (the conversion reads such a file as UTF-16). Read in pieces, so
/// a large file costs no more memory than a small one.
bool LooksUtf8(const std::string& path);

} // namespace tavrinel
