/*
 * Shows a file pair's sections in two columns, the pivot (language 0) on the left and the other
 * language on the right, each row a preview of up to three wrapped lines. SectionsView is a scroll
 * area whose vertical scroll bar counts rows, not pixels; it paints only the rows from the scroll
 * value down and reports clicks and double-clicks as row numbers. SectionsWindow puts it under two
 * header labels, turns those signals into sectionChosen (front set on a double-click), and follows
 * file removals, exchanges and setting changes.
 */
#include "gui/align/sections_window.h"

#include "align/align_editor.h"
#include "gui/align/marked_text.h"
#include "gui/align/window_frame.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <filesystem>

namespace tavrinel::gui {
namespace {

/// Bytes of a section read for its first three lines.
constexpr std::int32_t kPreviewBytes = 1024;
// Lines of preview per row.
constexpr int kLines = 3;

// Null when the file index is out of range or the file has no section index.
const AlignIndex* SectionsOf(const Session& session, int language, int file) {
    const ConcordConfig& config = session.Language(language);
    if (file < 0 || file >= config.FileCount())
        return nullptr;
    return config.Files[static_cast<std::size_t>(file)].Indexes.Sections.get();
}

} // namespace

SectionsView::SectionsView(const Session& session, int other, int file, QWidget* parent)
    : QAbstractScrollArea(parent), session_(session), other_(other), file_(file) {
    viewport()->setBackgroundRole(QPalette::Base);
    Refresh();
}

// The larger of the two section counts, so a language with fewer sections leaves blank halves.
int SectionsView::RowCount() const {
    int rows = 0;
    for (int language : {0, other_})
        if (const AlignIndex* sections = SectionsOf(session_, language, file_))
            rows = std::max(rows, sections->Count());
    return rows;
}

int SectionsView::RowHeight() const {
    int line = 0;
    for (int language : {0, other_})
        line = std::max(line, QFontMetrics(MarkedTextFont(session_, language)).height());
    // Fits three lines of the taller font plus 4 pixels: line heights 15 and 17 give 55.
    return kLines * line + 4;
}

void SectionsView::Refresh() {
    // The scroll range is 0 to rows minus 1 and the page step is the rows that fit, at least 1.
    verticalScrollBar()->setRange(0, std::max(0, RowCount() - 1));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / RowHeight()));
    viewport()->update();
}

void SectionsView::SetCurrent(int row) {
    current_ = row;
    int top = verticalScrollBar()->value();
    int visible = std::max(1, viewport()->height() / RowHeight());
    // Scrolls only when the row is out of view, and then makes it the top row.
    if (row < top || row >= top + visible)
        verticalScrollBar()->setValue(row);
    viewport()->update();
}

int SectionsView::RowAt(QPoint point) const {
    // Top row plus y divided by the row height; -1 past the last row.
    int row = verticalScrollBar()->value() + point.y() / RowHeight();
    return row < RowCount() ? row : -1;
}

void SectionsView::PaintHalf(QPainter& painter, int language, int row, QRect rect) {
    const AlignIndex* sections = SectionsOf(session_, language, file_);
    if (!sections || row >= sections->Count())
        return;
    AlignRec section = sections->GetItem(row);
    // Reads at most 1024 bytes, enough for three lines, and never past the section's end.
    std::int32_t end = std::min(section.EndPos, section.StartPos + kPreviewBytes);
    // One piece with sentence -1, drawn black, and no cursor.
    std::vector<TextPiece> pieces = {
        {ShownText(session_, language, file_, section.StartPos, end, {}), section.StartPos, end, -1,
         false}};
    // 6 pixels narrower for a 3-pixel margin each side; the clip keeps a long line inside its
    // half.
    MarkedText text = LayOutMarkedText(session_, language, file_, pieces, rect.width() - 6, kLines);
    painter.save();
    painter.setClipRect(rect);
    text.Layout->draw(&painter, QPointF(rect.left() + 3, rect.top() + 2));
    painter.restore();
}

void SectionsView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = RowHeight();
    const int half = viewport()->width() / 2;
    int y = 0;
    // Stops at the last row or once y passes the viewport's bottom.
    for (int row = verticalScrollBar()->value(); row < RowCount() && y < viewport()->height();
         ++row, y += height) {
        if (row == current_)
            painter.fillRect(0, y, viewport()->width(), height, QColor(232, 236, 248));
        PaintHalf(painter, 0, row, QRect(0, y, half - 2, height));
        PaintHalf(painter, other_, row, QRect(half + 2, y, viewport()->width() - half - 2, height));
        painter.setPen(QColor(192, 192, 192));
        painter.drawLine(0, y + height - 1, viewport()->width(), y + height - 1);
        painter.drawLine(half, y, half, y + height);
    }
}

void SectionsView::mousePressEvent(QMouseEvent* event) {
    // Clicks below the last row are ignored.
    if (int row = RowAt(event->position().toPoint()); row >= 0)
        emit rowClicked(row);
}

void SectionsView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (int row = RowAt(event->position().toPoint()); row >= 0)
        emit rowActivated(row);
}

// Refreshing after a resize keeps the page step in step with the new height.
void SectionsView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Refresh();
}

SectionsWindow::SectionsWindow(const Session& session, int other, int file, QWidget* parent)
    : QWidget(parent), session_(session), other_(other),
      file_(file), headers_{new QLabel, new QLabel},
      view_(new SectionsView(session, other, file, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Sections");
    auto* header = new QHBoxLayout;
    for (QLabel* label : headers_) {
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        header->addWidget(label, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(view_, 1);
    connect(view_, &SectionsView::rowClicked, this, [this](int row) {
        Select(row);
        emit sectionChosen(row, false);
    });
    connect(view_, &SectionsView::rowActivated, this, [this](int row) {
        Select(row);
        emit sectionChosen(row, true);
    });
    UpdateHeaders();
}

void SectionsWindow::UpdateHeaders() {
    for (int side = 0; side < 2; ++side) {
        int language = side == 0 ? 0 : other_;
        const ConcordConfig& config = session_.Language(language);
        std::string name;
        // A file index beyond the language's files gives an empty name.
        if (file_ < config.FileCount()) {
            name = config.Files[static_cast<std::size_t>(file_)].Entry.Name;
            // The short form is the lower-cased file name without its folder.
            if (!fullPaths_) {
                name = std::filesystem::path(name).filename().string();
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        headers_[side]->setText(
            QString::fromStdString("Language: " + config.LanguageName + "   File: " + name));
    }
}

void SectionsWindow::ToggleFullPaths() {
    fullPaths_ = !fullPaths_;
    UpdateHeaders();
}

// A click above the view, on the headers, switches between full paths and short names.
void SectionsWindow::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() < view_->geometry().top())
        ToggleFullPaths();
}

void SectionsWindow::Select(int section) {
    view_->SetCurrent(section);
}

void SectionsWindow::Refresh() {
    view_->Refresh();
}

void SectionsWindow::Notify(const Notification& note) {
    auto ours = [&](int language) { return language == 0 || language == other_; };
    std::visit(Overloaded{
                   [&](const FileRemoved& n) {
                       if (!ours(n.Language) || n.File > file_)
                           return;
                       if (n.File == file_)
                           return CloseWithFrame(this);
                       // An earlier file was removed: both this window's index and the view's move
                       // down by one.
                       view_->SetFile(--file_);
                   },
                   [&](const FilesExchanged& n) {
                       if (ours(n.Language) && (n.First == file_ || n.Second == file_))
                           CloseWithFrame(this);
                   },
                   [&](const SpansDropped& n) {
                       if (ours(n.Language))
                           CloseWithFrame(this);
                   },
                   [&](const FontChanged&) { Refresh(); },
                   [&](const DisplaySettingsChanged&) { Refresh(); },
                   [](const auto&) {},
               },
               note);
}

} // namespace tavrinel::gui
