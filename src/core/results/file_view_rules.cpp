/*
 * Keeps a window's shown-file index in step with file removals and exchanges, and sizes equal
 * columns.
 */
#include "results/file_view_rules.h"

#include <algorithm>

namespace tavrinel {

int EqualColumnWidth(int clientWidth, int columns) {
    if (columns <= 0)
        return 0;
    // Example: 303 pixels and 3 columns give (303 - 9 + 3) / 3 = 99.
    return std::max(0, (clientWidth - kColumnGap * columns + kColumnGap) / columns);
}

bool FollowRemovedFile(int& shown, int removed) {
    if (removed == shown)
        return false;
    if (removed < shown)
        --shown;
    return true;
}

void FollowExchangedFiles(int& shown, int first, int second) {
    if (shown == first)
        shown = second;
    else if (shown == second)
        shown = first;
}

} // namespace tavrinel
