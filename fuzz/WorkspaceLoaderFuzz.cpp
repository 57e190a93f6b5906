// The workspace companion loader on arbitrary bytes, over two languages whose corpus files
// "a.txt" and "b.txt" exist in the workspace's folder. The loader may refuse the bytes with a
// message; it must never crash, hang or make a huge allocation, and it must leave every
// language with one entry per file in each per-file list. A word index it accepts is then
// asked for words, which reads and checks its word list and positions. The bytes are read
// twice: with every index read at open, and with the indexes waiting, read afterwards as a
// search reads them (one file, then all).

#include "base/stream_io.h"
#include "corpus/file_synchro_stream.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "workspace/workspace_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <unistd.h>

using namespace tavrinel;

namespace {

std::string WorkspaceFolder() {
    static const std::string folder = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("tavrinel-fuzz-ws-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "a.txt") << "One line.\nTwo lines.\n";
        std::ofstream(dir / "b.txt") << "Une ligne.\nDeux lignes.\n";
        return dir.string() + "/";
    }();
    return folder;
}

/// Reads `bytes` as a companion as `reading` says and uses what the loader accepted.
void LoadAndUse(const std::string& bytes, IndexReading reading) {
    std::string folder = WorkspaceFolder();
    ScriptedUi ui;
    Session session(ui, Folders{folder, folder, folder + "tmp/"});
    session.ResetLanguages(2);
    MemoryInStream in(bytes);
    ReadCompanion(session, folder + "fuzz.TWS", in, std::make_shared<MemorySynchroStream>(bytes),
                  reading);
    // Whatever the bytes, every file left in the session is open: stand-ins for files that could
    // not be opened are gone.
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        for (const CorpusFile& file : session.Language(lang).Files)
            if (!file.Stream || !file.Reader)
                __builtin_trap();
    session.ReadStoredIndexes(0);
    session.ReadAllStoredIndexes();
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        for (CorpusFile& file : session.Language(lang).Files)
            if (file.WordIndex) {
                file.WordIndex->Positions("line", false);
                file.WordIndex->Positions("", true);
                file.WordIndex->HostsOfParts("ne", false, 16);
            }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LoadAndUse(bytes, IndexReading::AtOpen);
    LoadAndUse(bytes, IndexReading::WhenSearched);
    return 0;
}
