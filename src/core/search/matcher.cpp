/*
 * Picks the matcher of a pattern once, from the search syntax alone; the syntax is passed on only
 * to the word-pattern matcher.
 */
#include "search/matcher.h"

#include "search/regex_window_matcher.h"
#include "search/word_pattern_matcher.h"
#include "settings/search_rec.h"

namespace tavrinel {

std::unique_ptr<Matcher> NewMatcher(const Session& session, int language, SearchSyntax syntax,
                                    bool caseSensitive, const CharSet& skipSet,
                                    std::string_view pattern) {
    // Only SearchSyntax::Regex gets the window matcher; text and tag syntax both fall through.
    if (syntax == SearchSyntax::Regex)
        return std::make_unique<RegexWindowMatcher>(session, language, caseSensitive, skipSet,
                                                    pattern);
    return std::make_unique<WordPatternMatcher>(session, language, syntax, caseSensitive, skipSet,
                                                pattern);
}

} // namespace tavrinel
