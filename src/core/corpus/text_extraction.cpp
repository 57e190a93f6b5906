#include "corpus/text_extraction.h"

#include "corpus/buf_stream.h"

#include <algorithm>

namespace tavrinel {
namespace {

constexpr std::int32_t kTagLookBack = 512;

/// Whether a byte of this class is shown, given the options and whether the byte shown last
/// was white space.
bool Visible(CharType type, const ExtractOptions& options, bool lastWasWhite) {
    if (type == CharType::Tag)
        return !options.HideTags;
    if (type == CharType::POSTag)
        return !options.HideWordTags;
    if (options.TagsOnly)
        return type == CharType::WhiteSpace && !lastWasWhite;
    if (options.HideWords && type == CharType::Word)
        return false;
    if (options.HideWords && type == CharType::WhiteSpace)
        return !lastWasWhite;
    return true;
}

unsigned char Shown(unsigned char c) {
    return c == 0 || c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

/// Reads from `from` (after a look-back for tags) up to `to` and calls `visit` with each visible
/// byte at or after `from` and the position after it, until `visit` returns false.
template <class Visit>
void ForEachVisible(BufStream& reader, std::int32_t from, std::int32_t to,
                    const ExtractOptions& options, Visit&& visit) {
    reader.Seek(std::max(from - kTagLookBack, 0));
    reader.ResetState();
    bool lastWasWhite = false;
    while (reader.Position() >= 0 && reader.Position() < to) {
        std::int32_t pos = reader.Position();
        Classified r =
            options.Any() ? reader.ReadClassified() : Classified{reader.ReadChar(), CharType::Word};
        if (reader.Position() == pos)
            return; // no more data
        if (pos < from || !Visible(r.Type, options, lastWasWhite))
            continue;
        lastWasWhite = r.Type == CharType::WhiteSpace;
        if (!visit(Shown(r.Char), reader.Position()))
            return;
    }
}

} // namespace

std::string ExtractText(BufStream& reader, std::int32_t from, std::int32_t to,
                        const ExtractOptions& options) {
    std::string text;
    ForEachVisible(reader, from, to, options, [&](unsigned char c, std::int32_t) {
        text += static_cast<char>(c);
        return true;
    });
    return text;
}

std::string ExtractTextWithEnds(BufStream& reader, std::int32_t from, std::int32_t to,
                                const ExtractOptions& options, std::vector<std::int32_t>& ends) {
    std::string text;
    ends.clear();
    ForEachVisible(reader, from, to, options, [&](unsigned char c, std::int32_t after) {
        text += static_cast<char>(c);
        ends.push_back(after);
        return true;
    });
    return text;
}

std::int32_t SkipVisible(BufStream& reader, std::int32_t from, std::int32_t limit,
                         std::int32_t count, const ExtractOptions& options) {
    std::int32_t reached = from;
    std::int32_t seen = 0;
    if (count > 0)
        ForEachVisible(reader, from, limit, options, [&](unsigned char, std::int32_t after) {
            if (++seen < count)
                return true;
            reached = after;
            return false;
        });
    return reached;
}

} // namespace tavrinel
