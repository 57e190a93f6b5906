/*
 * Builds the per-search skip and delimiter sets and compares one corpus token with one word
 * pattern that may hold three kinds of character wildcard. `MatchWord` stores both strings as
 * views and starts a new epoch, then `MatchFrom` walks them left to right: it passes over skip-set
 * bytes on the word side only and compares bytes through `Equal`, which accepts identical bytes or
 * two members of one equal-character class. At a zero-or-more or zero-or-one wildcard it branches
 * through `MatchRest`, which remembers failed (pattern, word) position pairs so that each pair is
 * tried at most once per comparison. `MatchTag` expands a meta tag into its member tags and
 * matches the token against each of them in turn.
 */
#include "search/word_match.h"

#include "session/concord_config.h"
#include "session/session.h"
#include "settings/search_rec.h"

#include <algorithm>

namespace tavrinel {

// Returns an empty set unless the request has `SkipEqual`. When case is ignored, each skip byte is
// stored as its folded form, because the tokens it will be tested against are folded as well.
CharSet SearchSkipSet(const SearchRec& request, const ConcordConfig& config, bool caseSensitive) {
    CharSet skip;
    if (!request.Has(SearchOption::SkipEqual))
        return skip;
    for (char c : request.SkipChars) {
        auto b = static_cast<unsigned char>(c);
        skip.set(caseSensitive ? b : config.LowerCaseMap[b]);
    }
    return skip;
}

CharSet SearchDelimiterSet(const CommonConcordConfig& common, std::string_view nonWordChars,
                           const CharSet& skipSet) {
    CharSet delimiters;
    // Bytes 0 to 32, the space and control bytes, always delimit.
    for (int b = 0; b <= ' '; ++b)
        delimiters.set(b);
    for (char c : nonWordChars)
        delimiters.set(static_cast<unsigned char>(c));
    for (char c : {common.WildCard0orMore, common.WildCard0or1, common.WildCardExactly1})
        delimiters.set(static_cast<unsigned char>(c));
    // The skip set is removed last, so a byte that is both a non-word character and a skip
    // character does not delimit.
    return delimiters & ~skipSet;
}

// The failed-position table of `kMemoSide`² entries is allocated once here and reused by every
// comparison.
WordMatcher::WordMatcher(const Session& session, int language, bool caseSensitive,
                         const CharSet& skipSet)
    : common_(session.CommonConfig), lowerCaseMap_(session.Language(language).LowerCaseMap),
      caseSensitive_(caseSensitive), skip_(skipSet),
      failed_(std::make_unique<std::uint16_t[]>(kMemoSide * kMemoSide)) {
    if (!common_.UseSkipEqualChars)
        return;
    // Sets the bit `a << 8 | b` for every ordered pair of members of each class, pairs of a byte
    // with itself included. The inner loop ends at once when `a` is not a member, and nothing is
    // set when `UseSkipEqualChars` is off.
    for (const auto& members : session.Language(language).EqualCharClasses)
        for (std::size_t a = 0; a < 256; ++a)
            for (std::size_t b = 0; members[a] && b < 256; ++b)
                if (members[b])
                    equal_.set(a << 8 | b);
}

// Both views are kept in members for the recursive helpers, so the strings must stay alive until
// the call returns. The outer call is not memoized itself.
bool WordMatcher::MatchWord(std::string_view word, std::string_view pattern) {
    word_ = word;
    pattern_ = pattern;
    NextEpoch();
    return MatchFrom(0, 0);
}

// Clearing 65536 entries for every comparison is avoided by bumping the epoch: an entry counts as
// failed only while it equals the current epoch.
void WordMatcher::NextEpoch() {
    if (!failedBeyond_.empty())
        failedBeyond_.clear();
    // After 65535 comparisons the epoch wraps to 0. The table is then zeroed and the count
    // restarts at 1, so an entry left by a comparison 65536 steps back cannot read as current.
    if (++epoch_ == 0) {
        std::fill_n(failed_.get(), kMemoSide * kMemoSide, std::uint16_t{0});
        epoch_ = 1;
    }
}

// The answer for a (p, w) pair depends only on those positions, because `word_` and `pattern_`
// stay fixed for the whole comparison. Only failures are recorded, since a success returns true
// straight up the call chain.
bool WordMatcher::MatchRest(std::size_t p, std::size_t w) {
    if (KnownToFail(p, w))
        return false;
    if (MatchFrom(p, w))
        return true;
    if (p < kMemoSide && w < kMemoSide)
        failed_[p * kMemoSide + w] = epoch_;
    else
        failedBeyond_.insert(std::uint64_t{p} << 32 | w);
    return false;
}

bool WordMatcher::KnownToFail(std::size_t p, std::size_t w) const {
    if (p < kMemoSide && w < kMemoSide)
        return failed_[p * kMemoSide + w] == epoch_;
    return failedBeyond_.contains(std::uint64_t{p} << 32 | w);
}

bool WordMatcher::MatchFrom(std::size_t p, std::size_t w) {
    const std::size_t pn = pattern_.size();
    const std::size_t wn = word_.size();
    while (w < wn && p < pn) {
        // Skip characters are passed over on the corpus side only; skip bytes in the pattern are
        // compared like any other byte.
        while (w < wn && skip_[static_cast<unsigned char>(word_[w])])
            ++w;
        // The word ran out while skipping, so the end rules decide.
        if (w == wn)
            break;
        const char c = pattern_[p];
        // When zero-or-more is the last byte of the pattern, it takes whatever the word has left.
        // Otherwise the rest of the pattern is tried from each remaining word position in turn.
        if (c == common_.WildCard0orMore) {
            if (++p == pn)
                return EndRules(p, w, true);
            for (; w < wn; ++w)
                if (MatchRest(p, w))
                    return true;
            return false;
        }
        // At the end of the pattern, zero-or-one needs exactly one byte left. For example, "ca?"
        // matches "cat" here (one byte left) and also "ca", because the loop ends with the pattern
        // unfinished and `EndRules` accepts a trailing "?"; it does not match "cats".
        if (c == common_.WildCard0or1) {
            if (++p == pn)
                return wn - w == 1;
            // Tries the wildcard as matching no byte first, then as matching one byte.
            return MatchRest(p, w) || (w + 1 < wn && MatchRest(p, w + 1));
        }
        // The exactly-one wildcard takes any single byte.
        if (c != common_.WildCardExactly1 &&
            !Equal(static_cast<unsigned char>(c), static_cast<unsigned char>(word_[w])))
            return false;
        ++p;
        ++w;
    }
    return EndRules(p, w, false);
}

// A leftover pattern matches only if all of it is zero-or-more or zero-or-one wildcards, so a
// leftover exactly-one wildcard fails. A consumed pattern needs the word used up apart from
// trailing skip bytes, unless it ended in zero-or-more.
bool WordMatcher::EndRules(std::size_t p, std::size_t w, bool endsInAnyRun) const {
    if (p < pattern_.size())
        return std::ranges::all_of(pattern_.substr(p), [&](char c) {
            return c == common_.WildCard0orMore || c == common_.WildCard0or1;
        });
    while (w < word_.size() && skip_[static_cast<unsigned char>(word_[w])])
        ++w;
    return w == word_.size() || endsInAnyRun;
}

// Non-meta terms are matched as plain word patterns. The meta tag is looked up by name on every
// call, and an unknown name throws. Each member is folded into the reused `member_` buffer when
// case is ignored, and the first member that matches decides.
bool WordMatcher::MatchTag(std::string_view tagToken, const Term& term) {
    if (term.Kind != TermKind::MetaTag)
        return MatchWord(tagToken, term.Text);
    const MetaTag* group = FindMetaTag(common_, term.Text, lowerCaseMap_);
    if (group == nullptr)
        throw Error("Unknown meta tag: " + term.Text);
    for (const std::string& member : group->second) {
        member_.assign(member);
        if (!caseSensitive_)
            for (char& c : member_)
                c = static_cast<char>(lowerCaseMap_[static_cast<unsigned char>(c)]);
        if (MatchWord(tagToken, member_))
            return true;
    }
    return false;
}

} // namespace tavrinel
