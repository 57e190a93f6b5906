#pragma once
/// \file
/// A regular-expression search that first looks for the literal every match contains and runs
/// the expression only where a match may begin around it.

#include "text/equivalence.h"
#include "text/reg_exp.h"
#include "text/required_literal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class RegexPrefilter {
public:
    /// The prefilter of `pattern` under `translate` (the table its expression was compiled
    /// with), or nothing when no literal is certain to be in every match or the literal has no
    /// byte with few enough equal bytes to look for quickly.
    static std::optional<RegexPrefilter> For(std::string_view pattern,
                                             const TranslateTable& translate);

    /// The match `expression.SearchText(text, start)` gives, found by running `expression` only
    /// from the places where a match holding the literal can begin.
    std::optional<RegExpMatch> Search(RegExp& expression, std::string_view text, int start) const;

private:
    /// Anchor bytes with more equal bytes than this are not looked for one by one.
    static constexpr std::size_t kMaxAnchorBytes = 4;
    /// For each anchor byte, where it next occurs in the text searched (-1: not looked yet).
    using AnchorPlaces = std::array<std::ptrdiff_t, kMaxAnchorBytes>;

    RegexPrefilter(RequiredLiteral literal, const TranslateTable& translate, std::size_t anchor);

    /// The first index at or after `from` where the literal begins in `text`, or npos.
    std::size_t Find(std::string_view text, std::size_t from, AnchorPlaces& nextAnchor) const;
    bool LiteralAt(std::string_view text, std::size_t at) const;
    /// The leftmost match beginning in [first, last], trimmed to the bytes a match may begin
    /// with.
    static std::optional<RegExpMatch> SearchBetween(RegExp& expression, std::string_view text,
                                                    std::size_t first, std::size_t last);

    /// The literal through the translate table.
    std::string folded_;
    std::size_t minOffset_;
    std::size_t maxOffset_;
    TranslateTable translate_;
    /// The literal's byte looked for first (its rarest), and every byte that translates to it.
    std::size_t anchor_;
    std::vector<unsigned char> anchorBytes_;
};

} // namespace tavrinel
