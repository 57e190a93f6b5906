#pragma once
/// \file
/// UTF-8 corpus files are read through a copy converted to the language's ANSI code page: the
/// scanner, the search and every view work on single-byte text. This unit names the copy and
/// converts the file in fixed-size blocks, so that memory stays small and the interface stays
/// responsive whatever the file's size.

#include <cstdint>
#include <string>

namespace tavrinel {

class Progress;
class Ui;

/// What a converted copy's name adds to its corpus file's name.
inline constexpr const char* kConvertedSuffix = "_ASCII";

/// Where the converted copy of a corpus file goes: into the folder named after the workspace
/// (created when missing) or, without a workspace, into `tempDir`; the name is the file's name
/// with "_ASCII" before the extension, then "_ASCII_1", "_ASCII_2" ... while a file of that
/// name exists.
std::string ConvertedName(const std::string& corpusPath, const std::string& workspacePath,
                          const std::string& tempDir);

/// What a conversion did.
struct Utf8ConversionResult {
    /// The user pressed Cancel; the target was deleted.
    bool Cancelled = false;
    /// Characters the code page cannot represent; each became the code page's default
    /// character "?". Callers tell the user, so that no text is lost silently.
    std::int64_t Replaced = 0;
};

/// Converts a UTF-8 file (or a UTF-16 file that starts with its byte-order mark) to a code page.
/// A leading byte-order mark is skipped. Raises "The source file dose not exists!" or "Invaid
/// CodePage '%d'" before touching the target, and one of the decoding messages for malformed
/// input or the write error of a full disk; a failed conversion removes the target. With a
/// progress window the gauge follows the source position and Cancel stops the conversion and
/// deletes the target; `ui` lets pending input run between blocks.
Utf8ConversionResult ConvertUtf8File(const std::string& source, const std::string& target,
                                     int codePage, Ui* ui = nullptr, Progress* progress = nullptr);

} // namespace tavrinel
