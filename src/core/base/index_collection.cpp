/*
 * Writes and reads the versioned block that each index collection streams as: end offset, version,
 * entry count, then the entries through a callback. The writer patches the end offset once the
 * entries are written, and the reader leaves the stream at that offset whatever happens.
 */
#include "base/index_collection.h"

#include "platform/error.h"
#include "platform/ui.h"

namespace tavrinel {

void WriteIndexBlock(OutStream& out, std::int32_t entryCount,
                     const std::function<void(OutStream&)>& writeEntries) {
    std::int64_t start = out.Position();
    // Placeholder for the end offset, patched once the entries' size is known.
    WriteInt(out, 0);
    WriteInt(out, kIndexVersion);
    WriteInt(out, entryCount);
    writeEntries(out);
    std::int64_t end = out.Position();
    out.Seek(start);
    WritePosition(out, end);
    out.Seek(end);
}

bool ReadIndexBlock(InStream& in, Ui& ui,
                    const std::function<void(InStream&, std::int32_t)>& readEntries) {
    std::int64_t start = in.Position();
    std::int32_t endOffset = ReadInt(in);
    std::int32_t version = ReadInt(in);
    // The offset must lie past the two header ints and inside the stream, or seeking there could
    // not be trusted.
    if (endOffset < start + 8 || endOffset > in.Size())
        throw Error(kStreamReadError);
    if (version != kIndexVersion) {
        in.Seek(endOffset);
        ui.ShowError(kUnknownIndexVersion);
        return false;
    }
    try {
        readEntries(in, ReadCount(in, 4));
        if (in.Position() > endOffset)
            throw Error(kStreamReadError);
    } catch (...) {
        // Skips the rest of the damaged block before rethrowing.
        in.Seek(endOffset);
        throw;
    }
    in.Seek(endOffset);
    return true;
}

} // namespace tavrinel
