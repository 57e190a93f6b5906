#pragma once
/// \file
/// Corpus text as the alignment windows draw it: word-wrapped, sentences in a cycle of five
/// colours, the cursor character white on red, markers and numbers in inverse colours.

#include "align/align_editor.h"

#include <QFont>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace tavrinel {
class Session;
}

namespace tavrinel::gui {

/// The pieces of a text laid out at a width.
struct MarkedText {
    std::unique_ptr<QTextLayout> Layout;
    /// Character index in the layout's text where each piece starts.
    std::vector<int> PieceStarts;
    int Height = 0;
};

/// The font the alignment windows show a language in.
QFont MarkedTextFont(const Session& session, int language);

/// The colour of sentence k of a unit: black, navy, teal, maroon, green, again; black between
/// sentences (k = -1).
QColor SentenceColour(int sentence);

/// Lays out the pieces of a text of file `file` of `language` at `width` pixels, at most
/// `maxLines` lines (0: all), with the language's markers and numbers highlighted.
MarkedText LayOutMarkedText(const Session& session, int language, int file,
                            const std::vector<TextPiece>& pieces, int width, int maxLines);

/// The character of a laid-out text under a point (relative to the layout), for clicks.
int CharacterAt(const QTextLayout& layout, QPointF point);

} // namespace tavrinel::gui
