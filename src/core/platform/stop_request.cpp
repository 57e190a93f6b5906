/*
 * Sets, checks and clears the process-wide stop flag that signal handlers and runs share.
 */
#include "platform/stop_request.h"

#include "platform/error.h"

namespace tavrinel {

void RequestStop(StopReason reason) noexcept {
    StopReason none = StopReason::None;
    // The exchange only replaces `None`, so a later reason never overwrites the first one. For
    // example, `Interrupt` after `TimeLimit` keeps `TimeLimit`.
    requestedStop.compare_exchange_strong(none, reason);
}

void ThrowIfStopRequested() {
    if (RequestedStop() != StopReason::None)
        throw SilentAbort();
}

void ClearStopRequest() noexcept {
    requestedStop.store(StopReason::None);
}

std::string StopMessage(StopReason reason, int seconds) {
    return reason == StopReason::TimeLimit
               ? "search stopped after " + std::to_string(seconds) + " s"
               : "interrupted";
}

} // namespace tavrinel
