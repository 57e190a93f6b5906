/*
 * A child window that shows word lists as read-only grids of count, share and word, with one grid
 * per language shown or per cluster list of an advanced collocation. The public constructors pass
 * their kind to a private one and then call Build, which creates empty grids. Fill then puts the
 * records in with progress; if the user stops it, the window empties and closes. Notify refills or
 * closes the window on frequency, font and result window changes. Copy reads grid cells, while
 * Save and Print read the stored records, with busy_ set during the write.
 */
#include "gui/freq/word_list_window.h"

#include "gui/freq/frequency_grids.h"
#include "gui/ui/child_window.h"
#include "gui/ui/fonts.h"
#include "gui/ui/qt_page_printer.h"
#include "gui/ui/run_command.h"
#include "platform/code_page.h"
#include "platform/replacing_file.h"
#include "platform/step_progress.h"
#include "platform/ui.h"
#include "session/session.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // Each cell is centred vertically whatever its horizontal alignment.
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

WordListWindow::WordListWindow(Session& session, NotificationHub& hub, WordListKind kind,
                               int language, QWidget* parent)
    : QWidget(parent), session_(session), hub_(hub), kind_(kind), language_(language) {
    // Closing the window deletes it, so a pointer to it must not be kept past a close.
    setAttribute(Qt::WA_DeleteOnClose);
}

WordListWindow::WordListWindow(Session& session, NotificationHub& hub, int language,
                               bool alphabetical, const std::vector<WordListRecords>& lists,
                               QWidget* parent)
    : WordListWindow(session, hub,
                     alphabetical ? WordListKind::Alphabetical : WordListKind::Frequency, language,
                     parent) {
    std::vector<std::string> labels;
    for (std::size_t n = 0; n < lists.size(); ++n)
        labels.push_back(session.Language(Shown(static_cast<int>(n))).LanguageName);
    Build(WordListCaption(session, language, alphabetical), lists, labels);
}

WordListWindow::WordListWindow(Session& session, NotificationHub& hub, int language,
                               const ClusterLists& clusters,
                               const std::vector<WordListRecords>& lists, QWidget* parent)
    : WordListWindow(session, hub, WordListKind::AdvancedCollocation, language, parent) {
    // The cluster description is stored before Build so that Notify can match the result window
    // and Tables can take the totals.
    clusters_ = clusters;
    Build(clusters.Caption, lists, clusters.Labels);
}

void WordListWindow::Build(const std::string& caption, const std::vector<WordListRecords>& lists,
                           const std::vector<std::string>& labels) {
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
    records_ = lists;
    labels_ = labels;
    auto* body = new QWidget;
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    for (std::size_t n = 0; n < lists.size(); ++n) {
        auto* column = new QVBoxLayout;
        if (language_ < 0) // every grid of the all-languages window is labelled
            column->addWidget(new QLabel(QString::fromStdString(labels[n])));
        auto* grid = new QTableWidget(0, 3);
        grid->setHorizontalHeaderLabels({"Count", "Pct", "Word"});
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->horizontalHeader()->setStretchLastSection(true);
        ApplyFont(grid, Shown(static_cast<int>(n)));
        grids_.append(grid);
        column->addWidget(grid);
        columns->addLayout(column);
    }
    LayOutWithDisplayMenu(this, body, [this] { ChangeFont(); });
}

void WordListWindow::ApplyFont(QTableWidget* grid, int language) {
    ApplyFrequencyFont(grid, session_, language);
    // Column widths follow the font: if a zero is 7 pixels wide, Count gets 42 pixels and Pct 56.
    const int zero = grid->fontMetrics().horizontalAdvance(QString("0"));
    grid->setColumnWidth(0, 6 * zero);
    grid->setColumnWidth(1, 8 * zero);
}

bool WordListWindow::Fill() {
    // The filling caption is shown only while the grids fill; the stored caption returns even when
    // the fill is stopped.
    setWindowTitle(QString::fromStdString(FillingCaption(language_ < 0)));
    bool filled = true;
    // Grids fill in order and the loop ends at the first one the user stops, so the grids after it
    // are never filled before Discard empties all of them.
    for (int n = 0; filled && n < grids_.size(); ++n)
        filled = FillGrid(n);
    setWindowTitle(QString::fromStdString(caption_));
    if (!filled)
        Discard();
    return filled;
}

bool WordListWindow::FillGrid(int n) {
    const auto index = static_cast<std::size_t>(n);
    const WordListRecords& records = records_[index];
    QTableWidget* grid = grids_[n];
    const CodePage& page = LanguageCodePageTable(session_.Language(Shown(n)).Language);
    // Setting the count to 0 first drops every item of an earlier fill before the grid is sized
    // for the new list.
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(records.size()));
    // The label goes into the progress title only in the all-languages window, where several grids
    // fill in turn.
    const std::string title = ListProgressTitle(caption_, language_ < 0 ? labels_[index] : "");
    // The callback fills rows first through first+count-1 from the records; FillRows' result is
    // what tells Fill whether the user stopped.
    return FillRows(session_.ui(), title, grid->rowCount(), [&](int first, int count) {
        for (int r = first; r < first + count; ++r) {
            const WordListRecord& record = records[static_cast<std::size_t>(r)];
            grid->setItem(r, 0, Cell(std::to_string(record.Count), Qt::AlignRight));
            grid->setItem(r, 1, Cell(FormatPct(record.Pct), Qt::AlignRight));
            grid->setItem(r, 2, Cell(page.ToUtf8(record.Word), Qt::AlignLeft));
        }
    });
}

void WordListWindow::Refill() {
    for (int n = 0; n < grids_.size(); ++n) {
        std::optional<WordListRecords> records =
            CorpusWordList(session_, Shown(n), Alphabetical(), {});
        // If any language yields no list, the window closes at once and Fill is never reached.
        if (!records) {
            CloseChildWindow(this);
            return;
        }
        records_[static_cast<std::size_t>(n)] = std::move(*records);
    }
    Fill();
}

void WordListWindow::Discard() {
    for (QTableWidget* grid : grids_)
        grid->setRowCount(0);
    CloseChildWindow(this);
}

void WordListWindow::ChangeFont() {
    // The grids take a new font only in Notify, when a FontChanged notification names their
    // language.
    ChooseLanguageFont(session_, hub_, Shown(FocusedGrid(this, grids_)), FontSlot::Frequency, this);
}

void WordListWindow::Notify(const Notification& note) {
    // Font changes are handled for every kind of window and end here; a grid takes the new font
    // only if it is for the frequency slot and the grid's own language.
    if (const auto* font = std::get_if<FontChanged>(&note)) {
        for (int n = 0; n < grids_.size(); ++n)
            if (font->Slot == Underlying(FontSlot::Frequency) && font->Language == Shown(n))
                ApplyFont(grids_[n], Shown(n));
        return;
    }
    // Advanced collocation windows ignore frequency list and setting changes. They close when
    // their result window closes or its hits change, because the counted clusters would no longer
    // match.
    if (kind_ == WordListKind::AdvancedCollocation) {
        const auto* closing = std::get_if<ResultWindowClosing>(&note);
        const auto* hits = std::get_if<HitsChanged>(&note);
        if ((closing && closing->Window == clusters_.Result) ||
            (hits && hits->Window == clusters_.Result))
            CloseChildWindow(this);
        return;
    }
    // A rebuilt frequency list of a shown language closes the window. A change of the frequency
    // limits or maximum lines refills it in place, and other settings are ignored.
    if (const auto* changed = std::get_if<FreqListChanged>(&note)) {
        if (changed->Rebuild && ShowsLanguage(changed->Language))
            CloseChildWindow(this);
    } else if (const auto* setting = std::get_if<FreqSettingChanged>(&note)) {
        if (ShowsLanguage(setting->Language) && (setting->Setting == FreqSetting::FrequencyLimits ||
                                                 setting->Setting == FreqSetting::MaximumLines))
            Refill();
    }
}

void WordListWindow::Copy() {
    QTableWidget* grid = grids_[FocusedGrid(this, grids_)];
    WaitCursor wait(session_.ui());
    QString text;
    // Each selection range is copied row by row; a missing item gives an empty string, so a row
    // keeps one tab between each pair of its columns.
    for (const QTableWidgetSelectionRange& range : grid->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
            QStringList cells;
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            text += cells.join('\t') + "\r\n";
        }
    QApplication::clipboard()->setText(text);
}

std::string WordListWindow::Title() const {
    switch (kind_) {
    case WordListKind::Frequency:
        return "Corpus Frequency List";
    case WordListKind::Alphabetical:
        return "Alphabetical Word List";
    case WordListKind::AdvancedCollocation:
        // The advanced collocation case breaks out to the final return, which also covers any
        // value outside the enum.
        break;
    }
    return "Advanced Collocation";
}

std::vector<WordListTable> WordListWindow::Tables(bool withPct) const {
    std::vector<WordListTable> tables;
    for (std::size_t n = 0; n < records_.size(); ++n) {
        const WordListRecords& records = records_[n];
        // The total passed to GridCells is the list's cluster total for an advanced collocation
        // and otherwise the language's total word count.
        const std::int32_t total =
            kind_ == WordListKind::AdvancedCollocation
                ? clusters_.Totals[n]
                : static_cast<std::int32_t>(
                      session_.Language(Shown(static_cast<int>(n))).TotalWords());
        tables.push_back(GridCells(records, withPct, total));
    }
    return tables;
}

void WordListWindow::Save() {
    // The last save choice seeds the dialog; it is kept once accepted, even if the file dialog is
    // then cancelled.
    WordListOutputDialog dialog(session_, language_, saveChoice_, false, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    saveChoice_ = dialog.Choice();
    const QString path = QFileDialog::getSaveFileName(
        this, "Select file name to save to", QString::fromStdString(session_.ConcordancePath),
        "Text Files (*.txt);;All Files (*)");
    if (path.isEmpty())
        return;
    // The chosen folder becomes ConcordancePath, where the next save dialog opens.
    session_.ConcordancePath = QFileInfo(path).absolutePath().toStdString() + "/";
    SaveTo(path.toStdString(), saveChoice_);
}

void WordListWindow::SaveTo(const std::string& path, const WordListOutputChoice& choice) {
    // busy_ stays true for the whole write; the guard restores its earlier value on every way out
    // of this method.
    QScopedValueRollback guard(busy_, true);
    RunCommand(this, [&] {
        WaitCursor wait(session_.ui());
        ReplacingFile file(path);
        // Tables are built from records_, not from grid cells, so a save covers whole lists
        // whatever is selected.
        WriteWordLists(file, Tables(choice.WithPct), choice.Output, Title());
    });
}

void WordListWindow::Print(QPrinter& printer, const std::function<void()>& printerSetup) {
    WordListOutputDialog dialog(session_, language_, printChoice_, true, printerSetup, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printChoice_ = dialog.Choice();
    // The print choice is kept once accepted, even if ReadyToPrint then declines.
    if (!ReadyToPrint(printer, this, session_.ConcordancePath))
        return;
    PrintTo(printer, printChoice_);
}

void WordListWindow::PrintTo(QPrinter& printer, const WordListOutputChoice& choice) {
    QScopedValueRollback guard(busy_, true);
    RunCommand(this, [&] {
        // The pages are given the window's own font, not the grids' frequency fonts.
        QtPagePrinter pages(printer, session_, font());
        WriteWordLists(pages, Tables(choice.WithPct), choice.Output, Title(), session_.ui());
    });
}

} // namespace tavrinel::gui
