/*
 * Decides whether a search request may run and, if it may not, which pattern to point at and what
 * to say. CheckRequest first tests the language's files and the tag setup. It then hands the
 * search term to TermProblem, which adds the word-span and skipping-character checks to
 * PatternProblem. Last it runs PatternProblem on each heading or context pattern whose option bit
 * is set. PatternProblem test-compiles regular expressions; for other syntaxes it looks for
 * delimiters and a leading or trailing word-span character. The first problem found is returned
 * and no later pattern is examined.
 */
#include "search/request_check.h"

#include "platform/ui.h"
#include "session/session.h"
#include "text/equivalence.h"
#include "text/reg_exp.h"

#include <algorithm>

namespace tavrinel {
namespace {

/// The characters of `candidates` that occur in `pattern`, in the order of `candidates`, each
/// once; `exempt` (when not NUL) is never collected.
std::string CharsIn(const std::string& candidates, const std::string& pattern, char exempt) {
    std::string found;
    // Order follows `candidates` and repeats are dropped: candidates ",.;" with pattern "a;b,c;"
    // give ",;", and the second ';' is not added again because `found` already holds it.
    for (char c : candidates)
        if (c != exempt && pattern.find(c) != std::string::npos &&
            found.find(c) == std::string::npos)
            found += c;
    return found;
}

char ExemptSeparator(const Session& session, SearchSyntax syntax) {
    // Only tag syntax exempts a character, the separator between word and tag, so a tag pattern
    // may contain it. Other syntaxes pass NUL, so no ordinary character is exempt.
    return syntax == SearchSyntax::Tag ? session.CommonConfig.TagSearchSeparator : '\0';
}

// Checks that apply to the search term only, on top of those shared with the heading and context
// patterns.
std::optional<std::string> TermProblem(const Session& session, const SearchRec& request,
                                       const std::string& pattern, Ui& ui) {
    const std::string what = "search term";
    bool caseSensitive = request.Has(SearchOption::CaseSensitive);
    int language = request.LanguageIndex;
    if (auto problem =
            PatternProblem(session, language, request.Syntax, caseSensitive, pattern, what))
        return problem;
    const char span = session.CommonConfig.WildCardMatchWords;
    // Outside regular-expression syntax, the word-span character may not appear twice in a row
    // anywhere in the term.
    if (request.Syntax != SearchSyntax::Regex &&
        pattern.find(std::string(2, span)) != std::string::npos)
        return "You cannot specify " + std::string(2, span) + " in the search term.";
    if (request.Has(SearchOption::SkipEqual)) {
        std::string skipping = SkippingCharsIn(session, language, request.Syntax, pattern);
        // Declining the question returns an empty string. CheckRequest wraps it in a fault with an
        // empty message, so the search does not run and no message is shown; answering yes lets
        // the term pass.
        if (!skipping.empty() && !ui.AskYesNo(MessageKind::Warning,
                                              "There are skipping characters in the " + what +
                                                  ":\r\n" + skipping + "\r\nContinue anyway?",
                                              true))
            return std::string();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> PatternProblem(const Session& session, int language, SearchSyntax syntax,
                                          bool caseSensitive, const std::string& pattern,
                                          const std::string& what) {
    // CheckRequest refuses an empty search term before it gets here, so only an empty heading or
    // context pattern is accepted by this line.
    if (pattern.empty())
        return std::nullopt;
    const ConcordConfig& config = session.Language(language);
    if (syntax == SearchSyntax::Regex) {
        try {
            // The expression is built with the language's equivalence and the request's case
            // setting, the same inputs a search would use, and is then thrown away; only a compile
            // failure matters.
            Equivalence equivalence(config, !caseSensitive, false);
            RegExp expression(pattern, kSearchSyntax, equivalence);
        } catch (const RegExpError& e) {
            // The compiler's own text becomes the refusal message.
            return std::string(e.what());
        }
        return std::nullopt;
    }
    std::string invalid = CharsIn(config.NonWordChars, pattern, ExemptSeparator(session, syntax));
    if (!invalid.empty())
        return "The following characters in the " + what + " are invalid:\r\n" + invalid;
    const char span = session.CommonConfig.WildCardMatchWords;
    // front() and back() are safe because an empty pattern returned early.
    if (pattern.front() == span || pattern.back() == span)
        return "You cannot begin or end a " + what + " with " + std::string(1, span);
    return std::nullopt;
}

std::string SkippingCharsIn(const Session& session, int language, SearchSyntax syntax,
                            const std::string& pattern) {
    return CharsIn(session.Language(language).SkippingChars, pattern,
                   ExemptSeparator(session, syntax));
}

std::optional<RequestFault> CheckRequest(const Session& session, const SearchRec& request, Ui& ui) {
    // A language without files is refused first, and as a warning rather than an error.
    if (session.Language(request.LanguageIndex).FileCount() == 0)
        return RequestFault{PatternPlace::Term, "You must have loaded corpora for this language.",
                            MessageKind::Warning};
    if (request.Syntax == SearchSyntax::Tag && session.CommonConfig.WordTag == WordTagMode::None)
        return RequestFault{PatternPlace::Term,
                            "You cannot use \"Tag Search\". Define \"Special Tags\" first."};
    // Only the first pattern is the search term; a request with no patterns is treated like one
    // with an empty term.
    std::string term = request.Patterns.empty() ? std::string() : request.Patterns.front();
    if (term.empty())
        return RequestFault{PatternPlace::Term, std::string()};
    if (auto problem = TermProblem(session, request, term, ui))
        return RequestFault{PatternPlace::Term, *problem};
    struct Restriction {
        SearchOption::Mask Bit;
        // Held by reference to the request's strings, so the table is valid only while `request`
        // is. Both context rows share the Context bit, so left and right are checked together.
        const std::string& Pattern;
        PatternPlace Place;
        const char* What;
    };
    const Restriction restrictions[] = {
        {SearchOption::Heading, request.HeadingPattern, PatternPlace::Heading, "heading pattern"},
        {SearchOption::Context, request.LeftContext, PatternPlace::LeftContext,
         "left context pattern"},
        {SearchOption::Context, request.RightContext, PatternPlace::RightContext,
         "right context pattern"},
    };
    // The rows run in table order (heading, then left, then right context), and the first failing
    // pattern is the one reported.
    for (const Restriction& r : restrictions) {
        if (!request.Has(r.Bit))
            continue;
        if (auto problem =
                PatternProblem(session, request.LanguageIndex, request.Syntax,
                               request.Has(SearchOption::CaseSensitive), r.Pattern, r.What))
            return RequestFault{r.Place, *problem};
    }
    return std::nullopt;
}

} // namespace tavrinel
