/*
 * Decides whether a file reads as UTF-8. It streams the file in 64 KiB pieces through a validator
 * that checks one byte at a time and keeps its state across piece boundaries, so a sequence split
 * between two pieces is still checked as one. A leading byte-order mark settles the answer at
 * once. Otherwise the first invalid byte rejects the file. At the end the file counts only if no
 * sequence is left open and at least one multi-byte sequence was seen, so pure ASCII text is not
 * taken for UTF-8.
 */
#include "corpus/utf8_detection.h"

#include <fstream>
#include <string_view>

namespace tavrinel {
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
        // Inside a sequence each byte must lie in [lower_, upper_], and after it the range goes
        // back to 80..BF; after E0, for example, the next byte must be A0..BF and the last 80..BF.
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
        // Bare continuation bytes 80..BF, the overlong leads C0 and C1, and F5..FF never start a
        // sequence.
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

} // namespace tavrinel
