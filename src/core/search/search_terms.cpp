/*
 * Cuts a search pattern into terms. PatternTokens splits the text at blanks and at the match-words
 * character. ParsePattern folds each token's case unless the search is case-sensitive, then turns
 * it into a span term, a word term or, in tag syntax, a word and tag pair built by
 * AddTagTokenTerms. In regular-expression syntax the whole pattern becomes one compiled term. A
 * tag becomes a MetaTag term when it has no character wildcard and names a group in MetaTags, and
 * TagFirst decides which of the pair comes first.
 */
#include "search/search_terms.h"

#include "session/concord_config.h"
#include "session/session.h"
#include "settings/search_rec.h"
#include "text/equivalence.h"
#include "text/language_text.h"

#include <algorithm>

namespace tavrinel {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

/// The token of a tag pattern that means "an untagged word", whatever the wildcards are.
constexpr std::string_view kUntaggedWord = "**";

bool HasCharWildcard(std::string_view text, const CommonConcordConfig& common) {
    return text.find_first_of(std::string{common.WildCard0orMore, common.WildCard0or1,
                                          common.WildCardExactly1}) != std::string_view::npos;
}

Term MakeTerm(int language, TermKind kind, std::string text) {
    return Term{language, kind, std::move(text), nullptr};
}

/// The word and tag terms of one tag-search token, in the order they follow in the text.
void AddTagTokenTerms(const Session& session, std::string_view token, int language,
                      TermList& terms) {
    const CommonConcordConfig& common = session.CommonConfig;
    // A missing word or tag part becomes WildCard0orMore. With separator '&', "dog&NN" gives "dog"
    // and "NN", "dog" gives "dog" and the wildcard, and "&NN" gives the wildcard and "NN".
    const std::string any(1, common.WildCard0orMore);
    std::string word = any;
    std::string tag;
    // The untagged-word token keeps the tag empty, which IsOptionalTag accepts just like a lone
    // WildCard0orMore.
    if (token != kUntaggedWord) {
        std::size_t cut = token.find(common.TagSearchSeparator);
        std::string_view wordPart = token.substr(0, cut);
        std::string_view tagPart =
            cut == std::string_view::npos ? std::string_view{} : token.substr(cut + 1);
        word = wordPart.empty() ? any : std::string(wordPart);
        tag = tagPart.empty() ? any : std::string(tagPart);
    }
    TermKind tagKind = !HasCharWildcard(tag, common) &&
                               FindMetaTag(common, tag, session.Language(language).LowerCaseMap)
                           ? TermKind::MetaTag
                           : TermKind::Tag;
    Term wordTerm = MakeTerm(language, TermKind::Word, std::move(word));
    Term tagTerm = MakeTerm(language, tagKind, std::move(tag));
    // The pair is always appended together, in the order TagFirst decides.
    if (TagFirst(common))
        std::swap(wordTerm, tagTerm);
    terms.push_back(std::move(wordTerm));
    terms.push_back(std::move(tagTerm));
}

} // namespace

// Trace with '@': "a  @@@ b" gives "a", "@@" and "b". The loop stops at the first empty token,
// which happens at the end of the text or at a NUL.
std::vector<std::string_view> PatternTokens(std::string_view pattern, char matchWords) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    const std::size_t n = pattern.size();
    while (true) {
        std::size_t start = i;
        if (i < n && pattern[i] == matchWords) {
            // Runs of three or more are consumed whole but read as a doubled token of two
            // characters.
            std::size_t length = i + 1 < n && pattern[i + 1] == matchWords ? 2 : 1;
            while (i < n && pattern[i] == matchWords)
                ++i;
            tokens.push_back(pattern.substr(start, length));
        } else {
            while (i < n && pattern[i] != '\0' && !IsBlank(pattern[i]) && pattern[i] != matchWords)
                ++i;
            if (i == start)
                return tokens;
            tokens.push_back(pattern.substr(start, i - start));
        }
        while (i < n && IsBlank(pattern[i]))
            ++i;
    }
}

void ParsePattern(const Session& session, std::string_view pattern, SearchSyntax syntax,
                  bool caseSensitive, int language, TermList& terms) {
    const ConcordConfig& config = session.Language(language);
    if (syntax == SearchSyntax::Regex) {
        // The expression needs the language's prepared Equivalence; without it no term is added.
        if (!config.Equivalence)
            throw Error("Internal regexp error.");
        Term term = MakeTerm(language, TermKind::RegExp, std::string(pattern));
        term.Expression = std::make_unique<RegExp>(pattern, kSearchSyntax, *config.Equivalence);
        terms.push_back(std::move(term));
        return;
    }
    const char matchWords = session.CommonConfig.WildCardMatchWords;
    for (std::string_view token : PatternTokens(pattern, matchWords)) {
        // A single match-words token becomes a WordSpan; a doubled one becomes an OpenSpan.
        if (token[0] == matchWords) {
            terms.push_back(MakeTerm(
                language, token.size() == 1 ? TermKind::WordSpan : TermKind::OpenSpan, {}));
            continue;
        }
        // Case is folded before the tag split, so the word and the tag are both folded.
        std::string folded = caseSensitive ? std::string(token) : FoldCase(config, token);
        if (syntax == SearchSyntax::Tag)
            AddTagTokenTerms(session, folded, language, terms);
        else
            terms.push_back(MakeTerm(language, TermKind::Word, std::move(folded)));
    }
}

const MetaTag* FindMetaTag(const CommonConcordConfig& common, std::string_view name,
                           const CaseMap& lowerCaseMap) {
    auto sameName = [&](const MetaTag& group) {
        // ranges::equal also requires equal lengths; each byte is compared through the language's
        // lower-case map, so names match regardless of case.
        return std::ranges::equal(group.first, name, [&](char a, char b) {
            return lowerCaseMap[static_cast<unsigned char>(a)] ==
                   lowerCaseMap[static_cast<unsigned char>(b)];
        });
    };
    auto found = std::ranges::find_if(common.MetaTags, sameName);
    return found == common.MetaTags.end() ? nullptr : &*found;
}

bool TagFirst(const CommonConcordConfig& common) {
    // Delimited tags are never placed first, whatever WordTagBefore says.
    return common.WordTag != WordTagMode::Delimited && common.WordTagBefore;
}

bool IsOptionalTag(const Term& term, const CommonConcordConfig& common) {
    return term.Kind == TermKind::Tag &&
           (term.Text.empty() || (term.Text.size() == 1 && term.Text[0] == common.WildCard0orMore));
}

} // namespace tavrinel
