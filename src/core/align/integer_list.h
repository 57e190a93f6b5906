#pragma once
/// \file
/// Ascending lists of positions (line and page starts) and their per-file collection.
/// Stand-in holding only the values until the index lists land.

#include <cstdint>
#include <memory>
#include <vector>

namespace tavrinel {

class IntegerList {
public:
    std::vector<std::int32_t> Items;
    int Count() const { return static_cast<int>(Items.size()); }
};

/// One list per corpus file; a null entry is an index not built yet.
using IntegerLists = std::vector<std::unique_ptr<IntegerList>>;

} // namespace tavrinel
