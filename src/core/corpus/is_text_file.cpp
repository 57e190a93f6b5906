#include "corpus/is_text_file.h"

#include "platform/folders.h"

#include <fstream>
#include <limits>

namespace tavrinel {
namespace {

constexpr std::streamsize kSampleSize = 256;
constexpr int kMaxControlBytes = 5;

bool IsBinaryByte(unsigned char b) {
    return b <= 8 || b == 11 || (b >= 14 && b <= 31) || b == 127 || b == 255;
}

} // namespace

bool IsTextFile(const std::string& path) {
    // Anything but a regular file is left for the opening to refuse, without reading it here.
    std::ifstream in = OpenRegularFile(path, std::numeric_limits<std::int64_t>::max());
    if (!in)
        return true;
    char sample[kSampleSize];
    in.read(sample, kSampleSize);
    int controls = 0;
    for (std::streamsize i = 0; i < in.gcount(); ++i)
        controls += IsBinaryByte(static_cast<unsigned char>(sample[i]));
    return controls < kMaxControlBytes;
}

} // namespace tavrinel
