#pragma once
/// \file
/// A pattern's matcher: finds the successive matches of one parsed pattern in the range of a
/// buffered reader. The kind of matcher is chosen once, when the search is prepared: text and
/// tag patterns walk word tokens (`WordPatternMatcher`), a regular expression is applied to
/// windows of prepared text (`RegexWindowMatcher`).

#include "corpus/buf_stream.h"
#include "search/search_observer.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tavrinel {

class Session;

class Matcher {
public:
    virtual ~Matcher() = default;
    Matcher(const Matcher&) = delete;
    Matcher& operator=(const Matcher&) = delete;

    /// The next match within the reader's range, from the reader's position on. Sets
    /// `HitStart` and `HitEnd` and leaves the reader at `HitEnd`. `observer` hears of the
    /// ticks and, with `report`, of the positions reached; a cancelled observer ends the search
    /// without a match.
    virtual bool FindNext(BufStream& reader, SearchObserver& observer, bool report) = 0;

    std::int32_t HitStart() const { return hitStart_; }
    std::int32_t HitEnd() const { return hitEnd_; }

protected:
    Matcher() = default;

    std::int32_t hitStart_ = 0;
    std::int32_t hitEnd_ = 0;
};

/// The matcher of `pattern` (see `ParsePattern`) in the search syntax `syntax` of language
/// `language`; `skipSet` is the search's skip set (`SearchSkipSet`). A regular expression that
/// does not compile raises `RegExpError`.
std::unique_ptr<Matcher> NewMatcher(const Session& session, int language, SearchSyntax syntax,
                                    bool caseSensitive, const CharSet& skipSet,
                                    std::string_view pattern);

} // namespace tavrinel
