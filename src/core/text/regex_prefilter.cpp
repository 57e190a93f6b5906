#include "text/regex_prefilter.h"

#include "text/pattern_pieces.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tavrinel {
namespace {

/// Where the start ranges of two literals lie closer than this, one search covers both.
constexpr std::size_t kMergeGap = 64;
/// Bytes from the most to the less common in text, for choosing the byte to look for.
constexpr std::string_view kCommonBytes = " etaoinshrdlu";
constexpr std::ptrdiff_t kNowhere = std::numeric_limits<std::ptrdiff_t>::max();

std::vector<unsigned char> BytesTranslatingTo(unsigned char folded,
                                              const TranslateTable& translate) {
    std::vector<unsigned char> bytes;
    for (int b = 0; b < 256; ++b)
        if (translate[static_cast<std::size_t>(b)] == folded)
            bytes.push_back(static_cast<unsigned char>(b));
    return bytes;
}

/// How common `byte` is in text: higher for a more common byte.
std::size_t Commonness(unsigned char byte) {
    const auto lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    const std::size_t at = kCommonBytes.find(lower);
    return at == std::string_view::npos ? 0 : kCommonBytes.size() - at;
}

/// An ASCII digit or punctuation sign: every byte with a meaning in patterns is one.
bool MayBeSyntax(unsigned char byte) {
    return byte > ' ' && byte < 0x7f && (!IsAsciiAlnum(byte) || IsAsciiDigit(byte));
}

/// The library reads a pattern through the translate table (except the byte after a
/// backslash), so the pattern's pieces are those written only when the table changes no byte
/// that may be syntax into another, and no escaped character.
bool TableKeepsSyntax(std::string_view pattern, const TranslateTable& translate) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const auto byte = static_cast<unsigned char>(pattern[i]);
        const unsigned char read = translate[byte];
        const bool escaped = i > 0 && pattern[i - 1] == '\\' && !IsAsciiAlnum(byte);
        if (read != byte && (escaped || MayBeSyntax(byte) || MayBeSyntax(read)))
            return false;
    }
    return true;
}

} // namespace

std::optional<RegexPrefilter> RegexPrefilter::For(std::string_view pattern,
                                                  const TranslateTable& translate) {
    std::optional<RequiredLiteral> literal =
        TableKeepsSyntax(pattern, translate) ? FindRequiredLiteral(pattern) : std::nullopt;
    if (!literal)
        return std::nullopt;
    std::optional<std::size_t> anchor;
    for (std::size_t i = 0; i < literal->Text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(literal->Text[i]);
        if (BytesTranslatingTo(translate[byte], translate).size() <= kMaxAnchorBytes &&
            (!anchor ||
             Commonness(byte) < Commonness(static_cast<unsigned char>(literal->Text[*anchor]))))
            anchor = i;
    }
    if (!anchor)
        return std::nullopt;
    return RegexPrefilter(std::move(*literal), translate, *anchor);
}

RegexPrefilter::RegexPrefilter(RequiredLiteral literal, const TranslateTable& translate,
                               std::size_t anchor)
    : minOffset_(literal.MinOffset), maxOffset_(literal.MaxOffset), translate_(translate),
      anchor_(anchor) {
    for (char c : literal.Text)
        folded_ += static_cast<char>(translate_[static_cast<unsigned char>(c)]);
    anchorBytes_ = BytesTranslatingTo(static_cast<unsigned char>(folded_[anchor_]), translate_);
}

std::optional<RegExpMatch> RegexPrefilter::Search(RegExp& expression, std::string_view text,
                                                  int start) const {
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return std::nullopt;
    const auto first = static_cast<std::size_t>(start);
    if (minOffset_ > text.size() - first)
        return std::nullopt;
    AnchorPlaces nextAnchor;
    nextAnchor.fill(-1);
    std::size_t at = Find(text, first + minOffset_, nextAnchor);
    if (at != std::string_view::npos && maxOffset_ == kUnboundedCount)
        return expression.SearchText(text, start);
    // A match that holds the literal at `at` begins in [at - maxOffset_, at - minOffset_].
    const auto lowest = [&](std::size_t literal) {
        return std::max(first, literal - std::min(literal, maxOffset_));
    };
    while (at != std::string_view::npos) {
        const std::size_t low = lowest(at);
        std::size_t high = at - minOffset_;
        at = Find(text, at + 1, nextAnchor);
        for (; at != std::string_view::npos && lowest(at) <= high + kMergeGap;
             at = Find(text, at + 1, nextAnchor))
            high = at - minOffset_;
        if (auto match = SearchBetween(expression, text, low, high))
            return match;
    }
    return std::nullopt;
}

std::size_t RegexPrefilter::Find(std::string_view text, std::size_t from,
                                 AnchorPlaces& nextAnchor) const {
    const std::size_t length = folded_.size();
    if (text.size() < length || from > text.size() - length)
        return std::string_view::npos;
    const std::size_t end = text.size() - length + anchor_ + 1; // past the last anchor place
    for (std::size_t p = from + anchor_; p < end;) {
        std::ptrdiff_t nearest = kNowhere;
        for (std::size_t v = 0; v < anchorBytes_.size(); ++v) {
            std::ptrdiff_t& next = nextAnchor[v];
            if (next < static_cast<std::ptrdiff_t>(p)) {
                const void* found = std::memchr(text.data() + p, anchorBytes_[v], end - p);
                next = found == nullptr ? kNowhere : static_cast<const char*>(found) - text.data();
            }
            nearest = std::min(nearest, next);
        }
        if (nearest == kNowhere)
            return std::string_view::npos;
        const std::size_t at = static_cast<std::size_t>(nearest) - anchor_;
        if (LiteralAt(text, at))
            return at;
        p = static_cast<std::size_t>(nearest) + 1;
    }
    return std::string_view::npos;
}

bool RegexPrefilter::LiteralAt(std::string_view text, std::size_t at) const {
    for (std::size_t i = 0; i < folded_.size(); ++i)
        if (translate_[static_cast<unsigned char>(text[at + i])] !=
            static_cast<unsigned char>(folded_[i]))
            return false;
    return true;
}

std::optional<RegExpMatch> RegexPrefilter::SearchBetween(RegExp& expression, std::string_view text,
                                                         std::size_t first, std::size_t last) {
    const auto mayStart = [&](std::size_t i) {
        return expression.MayStartWith(static_cast<unsigned char>(text[i]));
    };
    while (first <= last && first < text.size() && !mayStart(first))
        ++first;
    while (last > first && !mayStart(last))
        --last;
    if (first > last || first >= text.size())
        return std::nullopt;
    // A range of one place would make the library try it without its first byte map. One more
    // place keeps the map in use as in the plain search; no match can begin at that place, which
    // lies past the literal's range or is one the map turns down.
    return expression.SearchRange(text, static_cast<int>(first), static_cast<int>(last) + 1);
}

} // namespace tavrinel
