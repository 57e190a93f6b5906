#pragma once
/// \file
/// Builds the hit a search hands out from a match: the match's first byte, its display text
/// of at most 60 characters and up to four words on each side.

#include "corpus/buf_stream.h"
#include "search/hit_sink.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrinel {

/// The longest display text of a hit.
constexpr std::size_t kMaxHitText = 60;
/// Marks the place where text was cut out.
constexpr const char* kEllipsis = " ... ";

/// Copies text with each run of line breaks held as one break, shown as a space: a line feed at
/// the very beginning or after a carriage return is dropped, any other becomes a break, and a
/// carriage return right after a kept break is dropped.
class LineBreakCopier {
public:
    /// Appends to `text`, after what it holds already.
    explicit LineBreakCopier(std::string& text) : text_(text), start_(text.size()) {}

    /// Adds one byte; false when it was dropped.
    bool Append(char c) {
        if (c == '\n') {
            const bool drop = first_ || prev_ == '\r';
            prev_ = c;
            if (drop)
                return false;
            c = '\r';
        } else {
            prev_ = c;
        }
        first_ = false;
        const bool lineBreak = c == '\r';
        if (lineBreak && endsWithBreak_)
            return false;
        endsWithBreak_ = lineBreak;
        text_ += lineBreak ? ' ' : c;
        return true;
    }
    void AppendText(std::string_view text) {
        text_ += text;
        endsWithBreak_ = endsWithBreak_ && text.empty();
    }
    /// Adds bytes that hold no line break, as many calls of `Append` would.
    void AppendPlain(std::string_view bytes) {
        if (bytes.empty())
            return;
        text_ += bytes;
        prev_ = bytes.back();
        first_ = false;
        endsWithBreak_ = false;
    }
    /// Number of bytes copied so far.
    std::size_t Size() const { return text_.size() - start_; }

private:
    std::string& text_;
    std::size_t start_;
    char prev_ = 0;
    bool first_ = true;
    /// The last byte copied is a line break.
    bool endsWithBreak_ = false;
};

/// A match without the bytes the matcher passed over around it: from its first byte (read
/// with class `Class`) to the end of its last token (end exclusive).
struct MatchBounds {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    CharType Class = CharType::None;
};

/// The bounds of the match a matcher found in [`start`, `end`): leading bytes of `delimiters`
/// (with word tags: the bytes before the first word or word tag) are left out and, unless the
/// syntax is regular expression, everything after the last word or word tag; `reader` is
/// moved.
MatchBounds FindMatchBounds(const CharSet& delimiters, BufStream& reader, SearchSyntax syntax,
                            WordTagMode wordTag, std::int32_t start, std::int32_t end);

/// The hit for the match `bounds` of file `file`, read with `reader` (which is moved); without
/// `contextWords` its `Left` and `Right` words stay empty.
SearchHit MakeHit(BufStream& reader, SearchSyntax syntax, int file, const MatchBounds& bounds,
                  bool contextWords = true);

/// The bytes of [`start`, `end`) as shown, line breaks collapsed: whole up to 60 positions,
/// else the first 27, " ... " and the last 28.
std::string CharacterHitText(BufStream& reader, std::int32_t start, std::int32_t end);
/// Appends `CharacterHitText` of [`start`, `end`) to `text`.
void AppendCharacterHitText(BufStream& reader, std::int32_t start, std::int32_t end,
                            std::string& text);

/// The class of the byte at `pos` read without any tag state.
CharType ClassAt(BufStream& reader, std::int32_t pos);

/// Fills `Text`, `Left` and `Right` of `hit` for the hit [`start`, `end`): up to four words on
/// each side and the display text, copied byte by byte for a character hit, else the hit's
/// words joined (read from `startClass`, the class of the byte at `start`).
void LoadHitWords(BufStream& reader, std::int32_t start, std::int32_t end, bool characterHit,
                  CharType startClass, SearchHit& hit);

/// Word tokens joined by single spaces, at most 60 characters: when longer, the beginning,
/// " ... " and the last word (59 characters), unless the last word alone is too long.
std::string ShortenWords(const std::string& joined, const std::string& lastWord);

} // namespace tavrinel
