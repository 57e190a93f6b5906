/*
 * Turns a sequence of text pieces into a wrapped QTextLayout for the alignment windows. The pieces
 * are joined into one byte string with a colour run per non-empty piece, and ToDisplayLine
 * converts bytes and runs into display text with run positions, which become layout formats. A
 * second pass finds the language's markers and numbers in the same bytes and adds inverse formats
 * on top, coloured from the piece format beneath. The layout is then broken into lines at the
 * given width and its height recorded; CharacterAt maps a point back to a character.
 */
#include "gui/align/marked_text.h"

#include "corpus/buf_stream.h"
#include "gui/ui/display_line.h"
#include "gui/ui/fonts.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QPalette>
#include <QTextCharFormat>

#include <algorithm>

namespace tavrinel::gui {
namespace {

// Red goes in the low byte, green in the next, blue in the third: QColor(0, 0, 128) packs to
// 0x800000.
std::uint32_t ToStoredColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

/// One run per non-empty piece, carrying its colour; the cursor piece is the anchor.
FormatArray PieceRuns(const std::vector<TextPiece>& pieces, std::string& bytes,
                      std::optional<std::size_t>& cursor) {
    FormatArray runs;
    for (const TextPiece& piece : pieces) {
        if (piece.Cursor)
            cursor = bytes.size();
        if (!piece.Text.empty()) {
            FormatInfo run;
            // Runs are 1-based: a piece starting at byte 0 gets Start 1.
            run.Start = static_cast<std::int32_t>(bytes.size()) + 1;
            run.Length = static_cast<std::int32_t>(piece.Text.size());
            run.Anchor = piece.Cursor;
            run.Font.Color = ToStoredColour(SentenceColour(piece.Sentence));
            runs.push_back(run);
        }
        bytes += piece.Text;
    }
    return runs;
}

/// The markers and numbers of the text as runs, in order.
FormatArray MarkerRuns(const Session& session, int language, int file, const std::string& bytes,
                       std::optional<std::size_t> cursor) {
    const ConcordConfig& config = session.Language(language);
    // With number highlighting off and no markers nothing can match; without a reader there is no
    // delimiter set to search with.
    if (file < 0 || file >= config.FileCount() || (!config.HiliteNumbers && config.Markers.empty()))
        return {};
    const BufStream* reader = config.Files[static_cast<std::size_t>(file)].Reader.get();
    if (!reader)
        return {};
    std::vector<InverseRange> ranges =
        HighlightMarkers(bytes, config.HiliteNumbers, config.Markers, config.LowerCaseMap,
                         reader->DelimiterSet(), cursor);
    // Sorted by start so the runs come in text order.
    std::sort(ranges.begin(), ranges.end(),
              [](const InverseRange& a, const InverseRange& b) { return a.Start < b.Start; });
    FormatArray runs;
    for (const InverseRange& range : ranges) {
        FormatInfo run;
        // Same 1-based start as the piece runs.
        run.Start = static_cast<std::int32_t>(range.Start) + 1;
        run.Length = static_cast<std::int32_t>(range.End - range.Start);
        runs.push_back(run);
    }
    return runs;
}

} // namespace

QFont MarkedTextFont(const Session& session, int language) {
    return ToQFont(session.Language(language).Fonts[Index(FontSlot::System)]);
}

QColor SentenceColour(int sentence) {
    static const QColor colours[] = {Qt::black, QColor(0, 0, 128), QColor(0, 128, 128),
                                     QColor(128, 0, 0), QColor(0, 128, 0)};
    // A sentence of 0 or more cycles through five colours: sentence 7 gives colours[2], teal.
    return sentence < 0 ? colours[0] : colours[sentence % 5];
}

MarkedText LayOutMarkedText(const Session& session, int language, int file,
                            const std::vector<TextPiece>& pieces, int width, int maxLines) {
    MarkedText result;
    std::string bytes;
    std::optional<std::size_t> cursor;
    const CodePage& page = LanguageCodePageTable(session.Language(language).Language);
    FormatArray runs = PieceRuns(pieces, bytes, cursor);
    DisplayLine line = ToDisplayLine(page, bytes, runs);

    QList<QTextLayout::FormatRange> formats;
    std::size_t run = 0;
    for (const TextPiece& piece : pieces) {
        // Empty pieces got no run in PieceRuns, so run indexes follow the non-empty pieces; an
        // empty piece still gets a start, that of the next run or the text's end.
        bool shown = !piece.Text.empty() && run < line.Runs.size();
        result.PieceStarts.push_back(run < line.Runs.size() ? line.Runs[run].Start
                                                            : static_cast<int>(line.Text.size()));
        if (!shown)
            continue;
        const DisplayRun& r = line.Runs[run++];
        QTextCharFormat format;
        // The cursor piece is drawn white on red in place of its sentence colour.
        format.setForeground(r.Anchor ? QColor(Qt::white) : ToQColor(r.Font.Color));
        if (r.Anchor)
            format.setBackground(Qt::red);
        formats.push_back({r.Start, r.Length, format});
    }
    // Marker text is drawn in the base colour on the colour beneath it, black when no piece covers
    // it; the reverse search picks the last format covering the marker's start.
    const QColor window = QPalette().color(QPalette::Base);
    for (const DisplayRun& r :
         ToDisplayLine(page, bytes, MarkerRuns(session, language, file, bytes, cursor)).Runs) {
        auto under = std::find_if(formats.rbegin(), formats.rend(), [&](const auto& f) {
            return f.start <= r.Start && r.Start < f.start + f.length;
        });
        QTextCharFormat format;
        format.setForeground(window);
        format.setBackground(under == formats.rend() ? QColor(Qt::black)
                                                     : under->format.foreground().color());
        formats.push_back({r.Start, r.Length, format});
    }

    result.Layout = std::make_unique<QTextLayout>(line.Text, MarkedTextFont(session, language));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    result.Layout->setTextOption(option);
    result.Layout->setFormats(formats);
    result.Layout->beginLayout();
    qreal height = 0;
    // maxLines 0 means no limit; the loop also ends once createLine runs out of text. The width is
    // floored at 10 pixels.
    for (int lines = 0; maxLines == 0 || lines < maxLines; ++lines) {
        QTextLine textLine = result.Layout->createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(std::max(width, 10));
        textLine.setPosition(QPointF(0, height));
        height += textLine.height();
    }
    result.Layout->endLayout();
    // Rounded to the nearest pixel.
    result.Height = static_cast<int>(height + 0.5);
    return result;
}

// Takes the first line whose bottom lies below the point; a point below all lines gives the end of
// the text.
int CharacterAt(const QTextLayout& layout, QPointF point) {
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        if (point.y() < line.y() + line.height())
            return line.xToCursor(point.x());
    }
    return static_cast<int>(layout.text().size());
}

} // namespace tavrinel::gui
