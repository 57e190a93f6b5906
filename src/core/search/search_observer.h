#pragma once
/// \file
/// What a running search tells of its progress, and the flag that ends it. The engine, its
/// matchers and its restrictions talk only to an observer; what the user sees of a run is the
/// observer's business.

#include "platform/stop_request.h"

#include <cstdint>

namespace tavrinel {

/// What a search is doing; the observer words each step for the user.
enum class SearchStep : std::uint8_t {
    File,          ///< a file begins; the step's subject is the file's index
    Segment,       ///< a segment named by a segment source begins
    Range,         ///< a text range left by the restrictions begins
    Headings,      ///< the heading restriction seeks the next heading
    HeaderStart,   ///< locating a header start
    HeaderEnd,     ///< locating the header's end: the search does not advance until it is found
    HeaderPattern, ///< matching the header against the heading pattern
    TextRange,     ///< locating the heading's text range or the next header
    LeftContext,   ///< locating a left context
    RightContext,  ///< locating a right context: the search does not advance until it is found
    Patterns,      ///< seeking the patterns in a range
    Pattern        ///< seeking one pattern; the step's subject is its index
};

/// Hears of a search run as it goes, and holds the flag that ends it.
class SearchObserver {
public:
    virtual ~SearchObserver() = default;

    /// A small step (a word, a buffer) is done: a chance to let the interface breathe and to
    /// notice that the user wants to stop.
    virtual void Tick() = 0;
    /// The run waits for a long computation to answer (a match run elsewhere): a chance for the
    /// interface to answer at once, and for the user to stop the run.
    virtual void Waiting() { Tick(); }
    /// The search has reached `position` of the current file.
    virtual void Position(std::int32_t position) = 0;
    /// Everything before `position` of the current file is done: shown at once.
    virtual void Reached(std::int32_t position) = 0;
    /// The search enters `step`; `subject` is the file index of `File` and the pattern index of
    /// `Pattern`.
    virtual void Step(SearchStep step, int subject = 0) = 0;

    /// The run ends at its next check: the user stopped it, its hit limit was reached, its
    /// caller cancelled it or a stop was requested from outside (`RequestStop`).
    bool Cancelled() const { return cancelled_ || RequestedStop() != StopReason::None; }
    void Cancel() { cancelled_ = true; }
    /// Counts one more start position tried.
    void WordTried() { ++wordsTried_; }

protected:
    /// Start positions tried since the observer last reset the count.
    std::int64_t wordsTried_ = 0;

private:
    bool cancelled_ = false;
};

/// The observer of a quiet run: it shows nothing and only holds the stop flag.
class QuietObserver final : public SearchObserver {
public:
    void Tick() override {}
    void Position(std::int32_t) override {}
    void Reached(std::int32_t) override {}
    void Step(SearchStep, int) override {}
};

} // namespace tavrinel
