#pragma once
/// \file
/// Regular expressions of searches, heading and context patterns and of regular-expression text
/// formats: POSIX extended expressions with GNU operators, compiled by the C library for one
/// language's character classification and translate table.

#include "platform/child_worker.h"
#include "platform/error.h"

#include <memory>
#include <optional>
#include <string_view>

struct re_pattern_buffer;
struct re_registers;

namespace tavrinel {

class Equivalence;

/// The dialect of searches and of the query dialog's check: POSIX extended without
/// `RE_CONTEXT_INVALID_OPS`, so an unmatched ")" is ordinary and matches are leftmost-longest.
constexpr unsigned long kSearchSyntax = 0x3B2DC;
/// The scanner's dialect: the same plus `RE_NO_POSIX_BACKTRACKING`, which takes the first match
/// found at the leftmost position instead of the longest.
constexpr unsigned long kScanSyntax = 0x7B2DC;

/// A pattern that does not compile ("Unmatched ( or \\("), or the matcher failing inside.
class RegExpError : public Error {
public:
    using Error::Error;
};

/// Bounds of a match: byte indexes into the searched text, `End` past the last byte.
struct RegExpMatch {
    int Start;
    int End;
};

/// One compiled expression. Compiling is safe from several threads at once; each thread
/// searches with its own `RegExp`.
class RegExp {
public:
    /// Compiles `pattern` in `syntax` with the classification and translate table of
    /// `equivalence`; throws `RegExpError` with the text for the kind of error.
    RegExp(std::string_view pattern, unsigned long syntax, const Equivalence& equivalence);
    ~RegExp();
    RegExp(const RegExp&) = delete;
    RegExp& operator=(const RegExp&) = delete;

    /// The leftmost(-longest) match in `text` that begins at `start` or later. An empty match
    /// counts as none, so a pattern like "a*" gives nothing where it first matches emptily.
    std::optional<RegExpMatch> SearchText(std::string_view text, int start);
    /// As `SearchText`, for a match that begins between `first` and `last`, both included. The
    /// whole of `text` is still there for what a match reads before or after its start.
    std::optional<RegExpMatch> SearchRange(std::string_view text, int first, int last);
    /// As `SearchText`, except that a pattern with back-references, whose match may run for
    /// minutes, is matched in a child process that `stop` can abandon: nothing then.
    std::optional<RegExpMatch> SearchText(std::string_view text, int start,
                                          const ChildWorker::StopCheck& stop);

    /// False only for a byte the library never begins a match with: one that neither its first
    /// byte map nor the translate table's image of it admits, in a pattern that cannot match
    /// emptily.
    bool MayStartWith(unsigned char byte) const;

private:
    struct PatternDeleter {
        void operator()(re_pattern_buffer* buffer) const;
    };
    struct RegistersDeleter {
        void operator()(re_registers* registers) const;
    };

    std::unique_ptr<re_pattern_buffer, PatternDeleter> pattern_;
    std::unique_ptr<re_registers, RegistersDeleter> registers_;
    bool backReferences_ = false;
    /// Matches a pattern with back-references; made at its first search.
    std::unique_ptr<ChildWorker> worker_;
};

} // namespace tavrinel
