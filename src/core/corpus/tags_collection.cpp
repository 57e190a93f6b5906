/*
 * Keeps one (name, position list) entry per tag name in a vector sorted by CompareNoCase, each
 * list owned through unique_ptr. Lookups and inserts share LowerBound's binary search, so names
 * differing only in ASCII case share an entry. Saving writes the entries in that order. Loading
 * reads into a separate vector, sorts it and rejects repeated names before it replaces the
 * entries.
 */
#include "corpus/tags_collection.h"

#include "base/stream_io.h"
#include "corpus/tag.h"
#include "platform/error.h"

#include <algorithm>

namespace tavrinel {
namespace {

bool NameLess(const std::string& a, const std::string& b) {
    return CompareNoCase(a, b) < 0;
}

} // namespace

std::vector<TagsCollection::Entry>::const_iterator
TagsCollection::LowerBound(std::string_view name) const {
    return std::lower_bound(entries_.begin(), entries_.end(), name,
                            [](const Entry& entry, std::string_view key) {
                                return CompareNoCase(entry.first, key) < 0;
                            });
}

const IntegerList* TagsCollection::Positions(std::string_view name) const {
    auto it = LowerBound(name);
    return it != entries_.end() && CompareNoCase(it->first, name) == 0 ? it->second.get() : nullptr;
}

void TagsCollection::AddPosition(std::string_view name, std::int32_t position) {
    auto it = LowerBound(name);
    // Inserting at the lower bound keeps the vector sorted; the spelling added first is kept, so
    // "SEG" after "seg" goes into the "seg" list.
    if (it == entries_.end() || CompareNoCase(it->first, name) != 0)
        it = entries_.emplace(it, std::string(name), std::make_unique<IntegerList>());
    // The index turns LowerBound's const iterator into mutable access to the entry's list.
    entries_[static_cast<std::size_t>(it - entries_.begin())].second->Add(position);
}

std::int32_t TagsCollection::FindAtOrBefore(std::string_view name, std::int32_t position) const {
    const IntegerList* positions = Positions(name);
    if (!positions)
        return -1;
    std::int32_t i = positions->IndexOfFloor(position);
    // Only an index inside the list is read; any other result gives -1.
    return i >= 0 && i < positions->Count() ? (*positions)[i] : -1;
}

void TagsCollection::SaveToStream(OutStream& out) const {
    WriteInt(out, Count());
    for (const auto& [name, positions] : entries_) {
        WriteString(out, name);
        positions->SaveToStream(out);
    }
}

void TagsCollection::LoadFromStream(InStream& in) {
    Clear();
    std::vector<Entry> entries;
    std::int32_t count = ReadCount(in, 8); // a name length and a position count at least
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name = ReadString(in);
        auto positions = std::make_unique<IntegerList>();
        positions->LoadFromStream(in);
        entries.emplace_back(std::move(name), std::move(positions));
    }
    // The order of the image is not relied on, and sorting also brings repeated names next to each
    // other for adjacent_find.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return NameLess(a.first, b.first); });
    auto same = [](const Entry& a, const Entry& b) { return CompareNoCase(a.first, b.first) == 0; };
    if (std::adjacent_find(entries.begin(), entries.end(), same) != entries.end())
        throw Error(kStreamReadError); // a saved index never holds a name twice
    entries_ = std::move(entries);
}

} // namespace tavrinel
