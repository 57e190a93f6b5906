#pragma once
/// \file
/// The tag index of one corpus file and the per-file collection. Stand-in until the tag
/// model lands.

#include <memory>
#include <vector>

namespace tavrinel {

class TagsCollection {};

/// One tag index per corpus file; a null entry is an index not built yet.
using TagsCollections = std::vector<std::unique_ptr<TagsCollection>>;

} // namespace tavrinel
