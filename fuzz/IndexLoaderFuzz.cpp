// The stream loaders of every index collection on arbitrary bytes: the first byte chooses the
// collection. A loader may refuse the bytes with an error; it must never crash, hang or make a
// huge allocation.

#include "base/align_index.h"
#include "base/integer_list.h"
#include "base/stream_io.h"
#include "corpus/tags_collection.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tavrinel;

namespace {

template <class Collection> void Load(std::string_view bytes) {
    ScriptedUi ui;
    MemoryInStream in(bytes);
    Collection collection;
    try {
        collection.LoadFromStream(in, ui);
    } catch (const Error&) {
        if (!collection.empty())
            __builtin_trap(); // a refused block must leave the collection empty
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        Load<IntegerLists>(bytes);
        break;
    case 1:
        Load<AlignIndexes>(bytes);
        break;
    case 2:
        Load<DoubleAlignIndexes>(bytes);
        break;
    default:
        Load<TagsCollections>(bytes);
        break;
    }
    return 0;
}
