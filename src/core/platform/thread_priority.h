#pragma once
/// \file
/// Thread priorities: background work that must not slow the user interface.

namespace tavrinel {

/// Runs the calling thread below normal priority (a higher nice value); does nothing where the
/// system refuses.
void LowerCurrentThreadPriority();

} // namespace tavrinel
