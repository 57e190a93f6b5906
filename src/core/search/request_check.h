#pragma once
/// \file
/// The checks a search request passes before it runs: the language has files, tag search has
/// its special tags, and every pattern is one the matcher can take. The query dialogs and the
/// command-line search both run them, so a refused pattern reads the same everywhere.

#include "platform/ui.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavrinel {

class Session;

/// The pattern of a request that a refusal points at, for the dialog to focus.
enum class PatternPlace : std::uint8_t { Term, Heading, LeftContext, RightContext };

/// Why a request was refused. An empty message means the user declined a question (or the
/// search term is empty): nothing is shown, the focus just returns to the pattern.
struct RequestFault {
    PatternPlace Place = PatternPlace::Term;
    std::string Message;
    /// How the message is shown: a warning for a language without files, else an error.
    MessageKind Kind = MessageKind::Error;
};

/// The problem of one pattern of `syntax` in `language`, or nothing when it is accepted: a
/// regular expression that does not compile (the compiler's text), a delimiter inside a word
/// pattern (the tag separator is allowed in tag syntax), or a pattern that begins or ends with
/// the word-span character. `what` names the pattern in the message ("search term", ...).
std::optional<std::string> PatternProblem(const Session& session, int language, std::uint8_t syntax,
                                          bool caseSensitive, const std::string& pattern,
                                          const std::string& what);

/// The language's skipping characters that occur in `pattern`, in the language's order (the
/// tag separator exempt in tag syntax).
std::string SkippingCharsIn(const Session& session, int language, std::uint8_t syntax,
                            const std::string& pattern);

/// Checks `request` as the query dialog's OK does: files loaded, tag search possible, the
/// search term (its first pattern) and the heading and context patterns when their option bits
/// are set. Skipping characters in the search term are put to the user as a Yes/No question
/// through `ui`. Nothing is changed.
std::optional<RequestFault> CheckRequest(const Session& session, const SearchRec& request, Ui& ui);

} // namespace tavrinel
