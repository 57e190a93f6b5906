/*
 * Rounds a range inward to 2 MB boundaries and asks madvise for huge pages on what remains.
 */
#include "platform/huge_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace tavrinel {

void AdviseHugePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (begin + bytes) & ~(kHugePage - 1);
    // Nothing is advised when no whole 2 MB page fits.
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace tavrinel
