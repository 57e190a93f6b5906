#pragma once
/// \file
/// The text of aligned segments as translation-memory formats want it: UTF-8, tags and word
/// tags of the corpus left out (tags optionally kept as text), line breaks and runs of white
/// space as one space (line breaks optionally kept), no leading or trailing white space, and
/// the control characters XML cannot hold dropped and counted.

#include "base/align_index.h"
#include "corpus/buf_stream.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavrinel {

class CodePage;
class Session;

struct SegmentTextOptions {
    /// Each line break is kept as a line feed instead of becoming a space.
    bool KeepLineBreaks = false;
    /// Tags of the corpus stay in the text; otherwise they are left out. Word tags always go,
    /// with their separator.
    bool KeepTags = false;
};

/// Reads spans of one corpus file, in any order, as clean UTF-8 text.
class SegmentTextReader {
public:
    SegmentTextReader(const Session& session, int language, int file,
                      const SegmentTextOptions& options);

    /// The text of [span.Start, span.End), into `text` (whose capacity is reused).
    void Text(const PosRange& span, std::string& text);
    /// Control characters other than tab, line feed and carriage return left out so far.
    std::int64_t DroppedControls() const { return dropped_; }

private:
    void AppendUtf8(std::string& text) const;

    BufStream reader_;
    const CodePage& page_;
    SegmentTextOptions options_;
    /// UTF-8 of each byte for a single-byte code page, so that a segment needs no converter.
    std::array<std::string, 256> utf8OfByte_;
    std::string bytes_;
    std::int64_t dropped_ = 0;
};

} // namespace tavrinel
