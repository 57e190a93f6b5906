#pragma once
/// \file
/// The visible text of a corpus range: what text views, contexts and copies show, with tags
/// and word tags optionally hidden, or with only the tags shown.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

class BufStream;

struct ExtractOptions {
    bool HideTags = false;     ///< leave out normal tag bytes
    bool HideWordTags = false; ///< leave out word-tag bytes
    bool TagsOnly = false;     ///< keep tags and one space per run of white space, nothing else
    bool HideWords = false;    ///< leave out word bytes and shrink runs of white space to one
    bool Any() const { return HideTags || HideWordTags || TagsOnly || HideWords; }
};

/// The visible text of [from, to). Reading starts up to 512 bytes earlier so that a tag that
/// began before `from` is recognised; NUL, tab, line feed and carriage return show as spaces.
std::string ExtractText(BufStream& reader, std::int32_t from, std::int32_t to,
                        const ExtractOptions& options);

/// `ExtractText`, and for each byte of the text the file position just after it, so that the
/// text of any part of the range can be cut out of it without reading again.
std::string ExtractTextWithEnds(BufStream& reader, std::int32_t from, std::int32_t to,
                                const ExtractOptions& options, std::vector<std::int32_t>& ends);

/// The position after `count` visible bytes that follow `from`, or `from` when `limit` comes
/// first.
std::int32_t SkipVisible(BufStream& reader, std::int32_t from, std::int32_t limit,
                         std::int32_t count, const ExtractOptions& options);

} // namespace tavrinel
