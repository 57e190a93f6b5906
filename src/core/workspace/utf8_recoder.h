#pragma once
/// \file
/// UTF-8 output of a corpus file for the export: the bytes the program reads (the file in its
/// language's code page, or the converted copy of a UTF-8 file) turned back into UTF-8 as they
/// stream by. A file loaded as UTF-8 gives back its own characters, read in step from the
/// original file, so that characters its code page lacks (read as "?") are not lost.

#include <array>
#include <fstream>
#include <string>
#include <string_view>

namespace tavrinel {

class CodePage;

/// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

class Utf8Recoder {
public:
    /// `original` is the UTF-8 file a converted copy was made from, or empty for a file in the
    /// code page itself. Raises "Unable to open file: NAME." when the original cannot be read.
    Utf8Recoder(const CodePage& page, const std::string& original);

    /// The original starts with a byte-order mark (the converted copy does not hold it).
    bool HasByteOrderMark() const { return byteOrderMark_; }
    /// The UTF-8 text of the next byte of the file read, bytes taken in order: a character's
    /// text comes with its last byte, the first byte of a two-byte character gives nothing.
    /// Raises an error naming the original when it no longer matches the copy.
    std::string_view Next(char byte);
    /// Code-page text of the program's own (tag names) in UTF-8.
    std::string Mark(std::string_view bytes) const;
    /// All bytes were read: raises when the original holds more characters than the copy.
    void Finish();

private:
    /// Reads the original's next character into `character_`; false at its end.
    bool ReadOriginal();
    [[noreturn]] void Changed() const;

    const CodePage& page_;
    std::string originalPath_;
    std::filebuf original_;
    bool byteOrderMark_ = false;
    /// UTF-8 of each single byte of the code page.
    std::array<std::string, 256> utf8OfByte_;
    /// The first byte of a two-byte character, waiting for its second.
    int lead_ = -1;
    std::string character_;
};

} // namespace tavrinel
