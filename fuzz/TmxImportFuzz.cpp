// The TMX import on arbitrary bytes. A refused file must leave no language file behind; an
// accepted one must give every language the same number of lines, one per translation unit.
// Nothing may crash, hang, expand an entity or allocate hugely.

#include "platform/error.h"
#include "scan/tmx_import.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace tavrinel;
namespace fs = std::filesystem;

namespace {

std::int64_t LineCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder =
        fs::temp_directory_path() / ("tmx-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "out");
    std::string tmx = (folder / "in.tmx").string();
    std::ofstream(tmx, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        auto languages = ImportTmx({tmx, {}, (folder / "out").string()});
        for (const ImportedLanguage& language : languages)
            if (LineCount(language.Path) != LineCount(languages.front().Path))
                __builtin_trap();
    } catch (const Error&) {
        if (!fs::is_empty(folder / "out"))
            __builtin_trap();
    }
    return 0;
}
