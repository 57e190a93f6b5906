#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace tavrinel {

void LowerCurrentThreadPriority() {
    // On Linux a nice value set for a thread id applies to that thread alone.
    constexpr int kBelowNormal = 5;
    auto thread = static_cast<id_t>(::gettid());
    int current = ::getpriority(PRIO_PROCESS, thread);
    ::setpriority(PRIO_PROCESS, thread, current + kBelowNormal);
}

} // namespace tavrinel
