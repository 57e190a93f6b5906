#pragma once
/// \file
/// A line of corpus bytes turned into text the screen can show, with its formatting runs moved
/// from byte columns to positions in that text.

#include "results/format_runs.h"

#include <QString>

#include <string_view>
#include <vector>

namespace tavrinel {
class CodePage;
}

namespace tavrinel::gui {

/// A formatting run over display text: Start is a 0-based QString position.
struct DisplayRun {
    int Start = 0;
    int Length = 0;
    bool Anchor = false;
    FontInfo Font;

    int End() const { return Start + Length; }
};

struct DisplayLine {
    QString Text;
    /// In increasing order, not overlapping, none empty.
    std::vector<DisplayRun> Runs;
};

/// Converts `bytes` of code page `page` to display text and maps each run's bytes onto it.
/// A run that starts or ends inside a two-byte character takes the whole character, so a
/// lead/trail pair is never split. Runs that reach past the line are cut at its end; a run
/// overlapping the one before starts where that one ends; empty runs are dropped. Control
/// characters (tabs among them) show as spaces.
DisplayLine ToDisplayLine(const CodePage& page, std::string_view bytes, const FormatArray& runs);

/// Converts bytes of code page `page` to display text, without runs.
QString ToDisplayText(const CodePage& page, std::string_view bytes);

} // namespace tavrinel::gui
