#pragma once
/// \file
/// The terms of a text, tag or regular-expression search pattern, and the parser that cuts a
/// pattern string into them.

#include "settings/search_rec.h"
#include "text/reg_exp.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinel {

struct CommonConcordConfig;
class Session;

enum class TermKind : std::uint8_t {
    Word = 0,     ///< one word token
    Tag = 1,      ///< one tag token, compared like a word
    MetaTag = 2,  ///< one tag token matching any member of a named group of `MetaTags`
    RegExp = 3,   ///< the whole pattern of a regular-expression search
    WordSpan = 4, ///< `MatchWordsLo` to `MatchWordsHi` words, fewest first
    OpenSpan = 5  ///< any number of words, none first
};

/// One term of a parsed pattern.
struct Term {
    std::int32_t Language = 0;
    TermKind Kind = TermKind::Word;
    /// The word pattern, tag pattern or meta-tag name; empty for the spans.
    std::string Text;
    /// The compiled expression of a `TermKind::RegExp` term.
    std::unique_ptr<RegExp> Expression;
};

using TermList = std::vector<Term>;

/// The tokens of a text or tag pattern: runs up to a NUL, tab, space or `matchWords`
/// character; `matchWords` alone or doubled (longer runs read as doubled) is a token of its own.
/// The first empty token ends the list.
std::vector<std::string_view> PatternTokens(std::string_view pattern, char matchWords);

/// Appends the terms of `pattern` to `terms` in pattern order. In the regular-expression syntax
/// the whole pattern is one compiled term (the language's `Equivalence` must be prepared); a
/// pattern that does not compile raises `RegExpError`.
void ParsePattern(const Session& session, std::string_view pattern, SearchSyntax syntax,
                  bool caseSensitive, int language, TermList& terms);

using CaseMap = std::array<unsigned char, 256>;
using MetaTag = std::pair<std::string, std::vector<std::string>>;

/// The group of `MetaTags` named `name`, names compared through `lowerCaseMap`; null when absent.
const MetaTag* FindMetaTag(const CommonConcordConfig& common, std::string_view name,
                           const CaseMap& lowerCaseMap);

/// In tag search, a token pair is stored tag first: tags stand outside the words and before them.
bool TagFirst(const CommonConcordConfig& common);

/// A tag term that also accepts a word with no tag: an empty pattern or `WildCard0orMore` alone.
bool IsOptionalTag(const Term& term, const CommonConcordConfig& common);

} // namespace tavrinel
