#include "cli/cli_encoding.h"

#include "config/languages.h"
#include "config/session.h"
#include "platform/code_page.h"
#include "platform/error.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace tavrinel::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Checks UTF-8 byte by byte across the pieces of a file.
class Utf8Check {
public:
    /// False as soon as the bytes cannot be UTF-8.
    bool Feed(const unsigned char* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (!Byte(bytes[i]))
                return false;
        return true;
    }
    /// Complete, and with a multi-byte sequence in it.
    bool Valid() const { return needed_ == 0 && multiByte_; }

private:
    bool Byte(unsigned char b) {
        if (needed_ > 0) {
            if (b < lower_ || b > upper_)
                return false;
            lower_ = 0x80;
            upper_ = 0xBF;
            --needed_;
            return true;
        }
        if (b < 0x80)
            return true;
        multiByte_ = true;
        // The first continuation byte's range excludes overlong forms and surrogates.
        if (b >= 0xC2 && b <= 0xDF)
            return Expect(1, 0x80, 0xBF);
        if (b == 0xE0)
            return Expect(2, 0xA0, 0xBF);
        if (b == 0xED)
            return Expect(2, 0x80, 0x9F);
        if (b >= 0xE1 && b <= 0xEF)
            return Expect(2, 0x80, 0xBF);
        if (b == 0xF0)
            return Expect(3, 0x90, 0xBF);
        if (b >= 0xF1 && b <= 0xF3)
            return Expect(3, 0x80, 0xBF);
        if (b == 0xF4)
            return Expect(3, 0x80, 0x8F);
        return false;
    }
    bool Expect(int needed, unsigned char lower, unsigned char upper) {
        needed_ = needed;
        lower_ = lower;
        upper_ = upper;
        return true;
    }

    int needed_ = 0;
    unsigned char lower_ = 0x80, upper_ = 0xBF;
    bool multiByte_ = false;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in.eof() && !in)
        throw Error("Unable to open file: " + path + ".");
    return bytes;
}

} // namespace

bool LooksUtf8(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char piece[65536];
    Utf8Check check;
    bool first = true;
    while (in) {
        in.read(reinterpret_cast<char*>(piece), sizeof piece);
        auto n = static_cast<std::size_t>(in.gcount());
        if (first &&
            std::string_view(reinterpret_cast<char*>(piece), n).starts_with(kByteOrderMark))
            return true;
        first = false;
        if (!check.Feed(piece, n))
            return false;
    }
    return check.Valid();
}

// The one place where the CLI converts UTF-8. It converts through the code page tables only;
// when the program's own UTF-8 conversion lands, this function is to call it instead, so that
// the CLI makes the same copies as the load dialog.
std::string ConvertUtf8Copy(const Session& session, int language, const std::string& path) {
    std::string utf8 = ReadAll(path);
    std::string_view text = utf8;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::string converted =
        LanguageCodePageTable(session.Language(language).Language).FromUtf8(text);
    std::string copy = session.TempDir + "tavrinel-XXXXXX";
    int fd = mkstemp(copy.data());
    if (fd < 0)
        throw Error("Unable to open file: " + copy + ".");
    std::string_view rest = converted;
    while (!rest.empty()) {
        ssize_t n = write(fd, rest.data(), rest.size());
        if (n <= 0)
            break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    bool written = close(fd) == 0 && rest.empty();
    if (!written) {
        std::remove(copy.c_str());
        throw Error("Unable to open file: " + copy + ".");
    }
    return copy;
}

} // namespace tavrinel::cli
