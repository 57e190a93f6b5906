#pragma once
/// \file
/// Rules of the windows that show corpus files as lines (the corpus text window and the
/// parallel view): which file they show as files are removed and exchanged, and the width of
/// the parallel view's columns.

namespace tavrinel {

/// Pixels between two columns of the parallel view.
inline constexpr int kColumnGap = 3;

/// The width of each of `columns` columns sharing `clientWidth` pixels with the gaps between
/// them: (width - 3n + 3) / n, never below 0.
int EqualColumnWidth(int clientWidth, int columns);

/// File `removed` of the language whose file `shown` a window shows is being removed: false
/// when it is the shown file (the window closes); a file before it moves the shown index down.
bool FollowRemovedFile(int& shown, int removed);
/// Files `first` and `second` of the language were exchanged: the shown one becomes the other.
void FollowExchangedFiles(int& shown, int first, int second);

} // namespace tavrinel
