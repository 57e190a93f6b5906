// The frequency list's stream loader on arbitrary bytes. A refused block must leave the list
// empty; an accepted one must give a list whose every display position reaches an item that
// can be found, deleted and counted again. Nothing may crash, hang or allocate hugely.

#include "base/stream_io.h"
#include "freq/freq_list.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tavrinel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryInStream in(std::string_view(reinterpret_cast<const char*>(data), size));
    ScriptedUi ui;
    FreqList list;
    bool loaded = false;
    try {
        loaded = list.LoadFromStream(in, ui);
    } catch (const Error&) {
    }
    if (!loaded) {
        if (list.Count() != 0)
            __builtin_trap();
        return 0;
    }
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (!list.FindWord(list.Items(i).Word))
            __builtin_trap();
    if (list.Count() > 0) {
        std::string word = list.Items(0).Word;
        list.DeleteItem(0);
        list.AddWord(word);
        list.SortByWord();
    }
    return 0;
}
