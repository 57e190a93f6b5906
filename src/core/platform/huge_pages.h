#pragma once
/// \file
/// Large lists decoded in one go (a workspace's span lists hold millions of entries) touch
/// thousands of fresh 4 KB pages, each a page fault. Asking for huge pages for them makes
/// those a few faults of 2 MB each.

#include <cstddef>

namespace tavrinel {

/// Asks the system to back the 2 MB-aligned part of [data, data + bytes) with huge pages; only
/// advice, which the system may ignore.
void AdviseHugePages(void* data, std::size_t bytes);

} // namespace tavrinel
