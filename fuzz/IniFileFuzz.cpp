// Random bytes as a settings file: parsing, reading every setting and writing them back must
// neither crash nor hang, and a parsed file must read back as itself.

#include "platform/ini_file.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "session/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrinel;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::FromBytes(bytes);
    std::string text = ini.ToBytes();
    if (IniFile::FromBytes(text).ToBytes() != text)
        std::abort();

    ScriptedUi ui;
    Session session(ui, Folders{});
    ReadSettings(session, ini);
    IniFile written;
    WriteSettings(session, written);
    return 0;
}
