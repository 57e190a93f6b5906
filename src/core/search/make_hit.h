#pragma once
/// \file
/// Builds the hit a search hands out from a match: the match's first byte, its display text
/// of at most 60 characters and up to four words on each side.

#include "corpus/buf_stream.h"
#include "search/hit_sink.h"

#include <cstdint>

namespace tavrinel {

class SearchContext;

/// The longest display text of a hit.
constexpr std::size_t kMaxHitText = 60;

/// A match without the bytes the matcher passed over around it: from its first byte (read
/// with class `Class`) to the end of its last token (end exclusive).
struct MatchBounds {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    CharType Class = ctNone;
};

/// The bounds of the match the matcher found in [`start`, `end`): leading delimiters (with
/// word tags: the bytes before the first word or word tag) are left out and, unless the
/// syntax is regular expression, everything after the last word or word tag; `reader` is
/// moved.
MatchBounds FindMatchBounds(const SearchContext& context, BufStream& reader, std::uint8_t syntax,
                            std::uint8_t wordTag, std::int32_t start, std::int32_t end);

/// The hit for the match `bounds` of file `file`, read with `reader` (which is moved).
SearchHit MakeHit(BufStream& reader, std::uint8_t syntax, int file, const MatchBounds& bounds);

/// Word tokens joined by single spaces, at most 60 characters: when longer, the beginning,
/// " ... " and the last word (59 characters), unless the last word alone is too long.
std::string ShortenWords(const std::string& joined, const std::string& lastWord);

} // namespace tavrinel
