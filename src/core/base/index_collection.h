#pragma once
/// \file
/// Per-file collections of indexes (line and page lists, span lists, alignments, tag indexes):
/// entry i belongs to file i, and a null entry is an index not built yet. A collection streams
/// as a versioned block that starts with the offset just past it, so a reader can skip a block
/// whose version it does not know.

#include "base/stream_io.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tavrinel {

class Ui;

inline constexpr std::int32_t kIndexVersion = 65536;
inline constexpr const char* kUnknownIndexVersion = "Unknown index version.";
inline constexpr const char* kIndexOutOfBounds = "Index is out of bounds.";

/// Writes a block: end-offset placeholder, version, entry count, the entries; then patches the
/// end offset and leaves the stream after the block.
void WriteIndexBlock(OutStream& out, std::int32_t entryCount,
                     const std::function<void(OutStream&)>& writeEntries);
/// Reads a block header and calls `readEntries` with the entry count. An unknown version is
/// shown as "Unknown index version." and yields false; in every case the stream ends at the
/// block's end offset. A damaged block raises "Stream read error." (positioned after the block
/// when its end offset is sound).
bool ReadIndexBlock(InStream& in, Ui& ui,
                    const std::function<void(InStream&, std::int32_t)>& readEntries);

/// Reads one entry that streams itself starting with its non-negative count; -1 is an empty
/// entry.
template <class T> std::unique_ptr<T> ReadIndexImage(InStream& in) {
    std::int64_t start = in.Position();
    if (ReadInt(in) < 0)
        return nullptr;
    in.Seek(start);
    auto entry = std::make_unique<T>();
    entry->LoadFromStream(in);
    return entry;
}

template <class T> void WriteIndexImage(OutStream& out, const T* entry) {
    if (entry)
        entry->SaveToStream(out);
    else
        WriteInt(out, -1);
}

/// How an entry of a collection is written and read; pairs of lists specialise it.
template <class T> struct IndexEntryIo {
    static void Write(OutStream& out, const T* entry) { WriteIndexImage(out, entry); }
    static std::unique_ptr<T> Read(InStream& in) { return ReadIndexImage<T>(in); }
};

template <class T> class IndexCollection : public std::vector<std::unique_ptr<T>> {
public:
    /// Removes entry i and frees its index; nothing happens for an index outside the list.
    void Delete(int i) {
        if (i >= 0 && i < static_cast<int>(this->size()))
            this->erase(this->begin() + i);
    }
    /// Removes the entries from the last to the first.
    void Clear() {
        while (!this->empty())
            this->pop_back();
    }
    void SaveToStream(OutStream& out) const {
        WriteIndexBlock(out, static_cast<std::int32_t>(this->size()), [this](OutStream& o) {
            for (const auto& entry : *this)
                IndexEntryIo<T>::Write(o, entry.get());
        });
    }
    /// Replaces the entries by those of a block; false (and empty) for an unknown version.
    /// A damaged block raises "Stream read error." and leaves the collection empty.
    bool LoadFromStream(InStream& in, Ui& ui) {
        Clear();
        try {
            return ReadIndexBlock(in, ui, [this](InStream& s, std::int32_t count) {
                for (std::int32_t i = 0; i < count; ++i)
                    this->push_back(IndexEntryIo<T>::Read(s));
            });
        } catch (...) {
            Clear();
            throw;
        }
    }
};

} // namespace tavrinel
