/*
 * Builds the `SearchHit` values that a search hands to its sink. `FindMatchBounds` moves a raw
 * match's start to the first character that may begin a match. Except for regex hits, it also
 * pulls the end back to the last word or word tag. `MakeHit` then records the position and display
 * text and, when asked, up to four words on each side. Display text is either the matched bytes
 * (regex) or the matched words joined by single spaces, shortened with an ellipsis when too long.
 */
#include "search/make_hit.h"

#include "corpus/buf_stream.h"
#include "settings/common_config.h"
#include "settings/search_rec.h"

#include <algorithm>

namespace tavrinel {
namespace {

// Left words are sought in at most the 255 bytes before the hit, and right words in at most the
// 255 bytes after it.
constexpr std::int32_t kLeftReach = 255;
// The right words' reader is given up to 512 bytes before the hit's end ahead of its window.
constexpr std::int32_t kRightHistory = 512;
// A shortened word hit keeps this many bytes of its head, minus the length of the last word.
constexpr std::size_t kLongLastWord = 54;
// A long character hit keeps its first 27 characters and, after the ellipsis, at most its last 28
// bytes.
constexpr std::size_t kCutHead = 27;
constexpr std::int32_t kCutTail = 28;

/// Copies bytes of the reader until `to` or until the copier holds `limit` characters.
void CopyBytes(BufStream& reader, LineBreakCopier& copier, std::int32_t to, std::size_t limit) {
    // Copying stops at `to` or at `limit`, whichever comes first; a copier already at `limit`
    // takes nothing.
    while (reader.Position() < to && copier.Size() < limit)
        copier.Append(static_cast<char>(reader.ReadChar()));
}

std::string WordsText(BufStream& reader, CharType startClass, std::int32_t start,
                      std::int32_t end) {
    reader.SetWindow(start, end);
    reader.SetState(startClass);
    std::string joined, last;
    // Words are read until the reader returns an empty one, and are joined by one space whatever
    // separated them in the text.
    for (const std::string* word = &reader.NextWord(); !word->empty(); word = &reader.NextWord()) {
        if (!joined.empty())
            joined += ' ';
        joined += *word;
        last = *word;
    }
    return ShortenWords(joined, last);
}

/// The display text of the hit [start, end).
std::string HitText(BufStream& reader, std::int32_t start, std::int32_t end, bool characterHit,
                    CharType startClass) {
    return characterHit ? CharacterHitText(reader, start, end)
                        : WordsText(reader, startClass, start, end);
}

void LeftWords(BufStream& reader, std::int32_t start, SearchHit& hit) {
    // The bytes before the hit are classified first so the backward walk sees word classes. `Left`
    // is filled nearest first and stops at the first absent word, leaving the rest empty.
    reader.ClassifyRange(std::max(0, start - kLeftReach), start);
    reader.Seek(start);
    for (HitWord& word : hit.Left) {
        if (reader.PrevWord().empty())
            return;
        word = {reader.Word(), reader.WordStart(), reader.WordEnd()};
    }
}

void RightWords(BufStream& reader, std::int32_t end, SearchHit& hit) {
    std::int32_t size = reader.Source().Size();
    // The window runs from the hit's end to at most 255 bytes on, capped at the text size.
    reader.SetWindowAfter(std::max(0, end - kRightHistory), end, std::min(end + kLeftReach, size));
    for (HitWord& word : hit.Right) {
        if (reader.NextWord().empty())
            return;
        word = {reader.Word(), reader.WordStart(), reader.WordEnd()};
    }
}

bool StartsMatch(const CharSet& delimiters, Classified c, SearchSyntax syntax,
                 WordTagMode wordTag) {
    // With word tags a match starts only at a `Word` or `POSTag` character; regex matches may
    // start anywhere, and other syntaxes at any non-delimiter.
    if (wordTag != WordTagMode::None)
        return c.Type == CharType::Word || c.Type == CharType::POSTag;
    return syntax == SearchSyntax::Regex || !delimiters.test(c.Char);
}

MatchBounds FindBegin(const CharSet& delimiters, BufStream& reader, SearchSyntax syntax,
                      WordTagMode wordTag, std::int32_t start) {
    reader.SetWindow(start, reader.Source().Size());
    MatchBounds first{start, start, CharType::None};
    while (true) {
        std::int32_t at = reader.Position();
        Classified c = reader.ReadClassified();
        // The class at `start` is kept so that the caller still gets a starting state when nothing
        // can begin a match.
        if (at == start)
            first.Class = c.Type;
        // At the end of the text, or when reading makes no progress, the begin stays at `start`.
        if (c.Type == CharType::None || reader.Position() == at)
            return first;
        if (StartsMatch(delimiters, c, syntax, wordTag))
            return {at, at, c.Type};
    }
}

/// The end of the last word or word tag of [begin, end); `end` when it holds none.
std::int32_t LastTokenEnd(BufStream& reader, const MatchBounds& begin, std::int32_t end) {
    reader.SetWindow(begin.Start, end);
    reader.SetState(begin.Class);
    std::int32_t last = end;
    while (true) {
        std::int32_t at = reader.Position();
        CharType type = reader.ReadClassified().Type;
        if (reader.Position() == at)
            return last;
        // Only word and tag characters move the end, so trailing delimiters stay outside the hit.
        if (type == CharType::Word || type == CharType::POSTag)
            last = reader.Position();
    }
}

} // namespace

std::string CharacterHitText(BufStream& reader, std::int32_t start, std::int32_t end) {
    std::string text;
    AppendCharacterHitText(reader, start, end, text);
    return text;
}

void AppendCharacterHitText(BufStream& reader, std::int32_t start, std::int32_t end,
                            std::string& text) {
    reader.SetWindow(start, end);
    LineBreakCopier copier(text);
    // A hit of at most `kMaxHitText` bytes is copied whole.
    if (end - start <= static_cast<std::int32_t>(kMaxHitText)) {
        CopyBytes(reader, copier, end, kMaxHitText);
        return;
    }
    CopyBytes(reader, copier, end, kCutHead);
    copier.AppendText(kEllipsis);
    // The tail starts 28 bytes before the end, or where the head stopped if that is later, so no
    // byte is copied twice.
    reader.Seek(std::max(reader.Position(), end - kCutTail));
    CopyBytes(reader, copier, end, kMaxHitText);
}

CharType ClassAt(BufStream& reader, std::int32_t pos) {
    reader.SetWindow(pos, reader.Source().Size());
    return reader.ReadClassified().Type;
}

void LoadHitWords(BufStream& reader, std::int32_t start, std::int32_t end, bool characterHit,
                  CharType startClass, SearchHit& hit) {
    // The left words are read before the hit text and the right words after it; each step sets the
    // reader's position or window again.
    LeftWords(reader, start, hit);
    hit.Text = HitText(reader, start, end, characterHit, startClass);
    RightWords(reader, end, hit);
}

std::string ShortenWords(const std::string& joined, const std::string& lastWord) {
    if (joined.size() <= kMaxHitText)
        return joined;
    // A last word this long cannot fit with any head, so the text is cut without an ellipsis.
    if (lastWord.size() >= kLongLastWord)
        return joined.substr(0, kMaxHitText);
    // Otherwise the result is the head, the ellipsis and the whole last word: with a 5-byte last
    // word, the first 49 bytes of the joined text come first.
    return joined.substr(0, kLongLastWord - lastWord.size()) + kEllipsis + lastWord;
}

MatchBounds FindMatchBounds(const CharSet& delimiters, BufStream& reader, SearchSyntax syntax,
                            WordTagMode wordTag, std::int32_t start, std::int32_t end) {
    MatchBounds bounds = FindBegin(delimiters, reader, syntax, wordTag, start);
    // Regex hits keep their end; other hits end at their last word or tag.
    bounds.End = syntax == SearchSyntax::Regex ? end : LastTokenEnd(reader, bounds, end);
    return bounds;
}

SearchHit MakeHit(BufStream& reader, SearchSyntax syntax, int file, const MatchBounds& bounds,
                  bool contextWords) {
    std::int32_t start = bounds.Start;
    std::int32_t end = bounds.End;
    SearchHit hit;
    hit.Language = reader.Language();
    hit.FileIndex = file;
    hit.HitStart = start;
    hit.HitEnd = end;
    const bool characterHit = syntax == SearchSyntax::Regex;
    // Without context words only the display text is read, and `Left` and `Right` stay empty.
    if (contextWords)
        LoadHitWords(reader, start, end, characterHit, bounds.Class, hit);
    else
        hit.Text = HitText(reader, start, end, characterHit, bounds.Class);
    return hit;
}

} // namespace tavrinel
