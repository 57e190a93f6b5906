#pragma once
/// \file
/// A stop asked for from outside a run: the headless program's Ctrl+C or time limit. Every
/// search sees it as its Cancel, and a progress window as its Cancel button, so a run of any
/// kind ends at its next check. Setting it is safe inside a signal handler.

#include <atomic>
#include <cstdint>
#include <string>

namespace tavrinel {

/// Why the stop was asked for.
enum class StopReason : std::uint8_t { None, Interrupt, TimeLimit };

/// The stop asked for; read at every check of a run, hence inline.
inline std::atomic<StopReason> requestedStop{StopReason::None};
static_assert(std::atomic<StopReason>::is_always_lock_free, "a signal handler sets the stop");

/// Asks every run to stop; only the first reason is kept. Safe in a signal handler.
void RequestStop(StopReason reason) noexcept;
/// The reason of the stop asked for, `StopReason::None` while none was.
inline StopReason RequestedStop() noexcept {
    return requestedStop.load(std::memory_order_relaxed);
}
/// Raises `SilentAbort` when a stop was requested: what a stopped run found is not all there is.
void ThrowIfStopRequested();
/// Forgets the stop asked for, so that later runs go on.
void ClearStopRequest() noexcept;

/// What the user is told when `reason` ended the work: "search stopped after N s" with the time
/// limit's `seconds`, or "interrupted".
std::string StopMessage(StopReason reason, int seconds);

} // namespace tavrinel
