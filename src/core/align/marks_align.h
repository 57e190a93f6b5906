#pragma once
/// \file
/// Alignment of a corpus after it has been loaded and scanned: by text format when the files
/// carry no alignment marks, else from the marks every language shares: line i with line i,
/// segments between delimiter tags, or segments opened by start tags (and closed by optional
/// stop tags) whose identifier attribute resynchronises the two sides.

#include "align/auto_align.h"
#include "base/align_index.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

class Session;
class SynchroStream;
class TagsCollection;
struct CommonConcordConfig;

/// Pads the pair lists, then aligns: with `AlignFormat` 0 by `AlignCorpus`, else from the
/// marks for `pair` (1..3, -1 for every pair the languages have) and `file` (-1 for all).
/// File pairs already aligned stay; a pair whose languages differ in their number of files, or
/// whose pivot has none, is skipped without a message. Shows the busy cursor.
AlignRunResult AlignLoadedCorpus(Session& session, int pair = -1, int file = -1);

/// One file of a pair as the marker alignment reads it.
struct MarkedFile {
    SynchroStream& Stream;                ///< the file's bytes; its size is the file size
    const IntegerList* Lines = nullptr;   ///< line starts (new-line format)
    const TagsCollection* Tags = nullptr; ///< tag positions (delimiter and start/stop formats)
};

/// Aligns one file pair from its marks in the format `common.AlignFormat` (1 to 3). Null when
/// the index that format reads is not built for one of the files.
std::unique_ptr<DoubleAlignIndex> AlignMarkedFiles(const CommonConcordConfig& common,
                                                   const MarkedFile& pivot,
                                                   const MarkedFile& other);

/// A tag of a corpus file as the alignment reads it: the position after it and its text
/// (without the stop character).
struct TagExtent {
    std::int32_t End = 0;
    std::string Text;
};

/// Reads up to 128 bytes from a tag's position and looks for its stop character (with stop
/// character "#", a tab, line feed, carriage return or space). A tag whose end is not found
/// there ends at its own position; its text is then the bytes read.
TagExtent ReadTagExtent(SynchroStream& file, std::int32_t position,
                        const CommonConcordConfig& common);

} // namespace tavrinel
