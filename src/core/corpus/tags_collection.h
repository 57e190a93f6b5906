#pragma once
/// \file
/// The tag index of one corpus file: for each normal tag name (compared without regard to
/// case) the ascending positions at which a tag of that name begins; and the per-file
/// collection of these indexes.

#include "base/index_collection.h"
#include "base/integer_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinel {

class TagsCollection {
public:
    /// Records that a tag called `name` begins at `position`; the name's list stays sorted.
    void AddPosition(std::string_view name, std::int32_t position);
    /// The greatest position of `name` not after `position`; -1 when there is none.
    std::int32_t FindAtOrBefore(std::string_view name, std::int32_t position) const;
    /// The positions of `name`, or null when it never occurs.
    const IntegerList* Positions(std::string_view name) const;

    /// Count, then per name its length, its bytes and its position list. Loading replaces the
    /// contents; a damaged image raises "Stream read error." and leaves the index empty.
    void SaveToStream(OutStream& out) const;
    void LoadFromStream(InStream& in);
    void Clear() { entries_.clear(); }

    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
    /// Name i in sorted order.
    const std::string& Name(std::int32_t i) const {
        return entries_[static_cast<std::size_t>(i)].first;
    }

private:
    using Entry = std::pair<std::string, std::unique_ptr<IntegerList>>;
    std::vector<Entry>::const_iterator LowerBound(std::string_view name) const;

    std::vector<Entry> entries_;
};

/// One tag index per corpus file; a null entry is an index not built yet.
using TagsCollections = IndexCollection<TagsCollection>;

} // namespace tavrinel
