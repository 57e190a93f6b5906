// Random bytes through the UTF-8 converter: every input either converts or stops with one of
// the decoding messages; nothing crashes, reads out of bounds or loops. The input is written
// to a file so that the block-wise reading with its carried sequences runs as in the program.

#include "corpus/utf8_conversion.h"
#include "platform/error.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

const std::string& Folder() {
    static const std::string folder = "/tmp/tavrinel-utf8-fuzz-" + std::to_string(::getpid());
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool made = [] {
        return ::mkdir(Folder().c_str(), 0700) == 0 || errno == EEXIST;
    }();
    if (!made || size == 0)
        return 0;
    // The first byte picks the code page, so double-byte encoders are exercised too.
    static const int kCodePages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256,
                                     1257, 1258, 874,  932,  936,  949,  950};
    int codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
    std::string source = Folder() + "/in.txt", target = Folder() + "/out.txt";
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    try {
        tavrinel::ConvertUtf8File(source, target, codePage);
    } catch (const tavrinel::Error&) {
    }
    return 0;
}
