/*
 * Shows collocation tables for the hits of one ResultWindow: one table when `language` names a
 * language, or one labelled table per result language when it is -1. Fill writes prepared
 * CollocTable values row by row under FillRows progress, keeping a copy of each in shown_ for
 * Copy. A stopped fill or a cancelled recount empties every table and closes the window. Notify
 * reacts to hub notifications about the result window, fonts, frequency lists and settings, using
 * DropCounts and Refill to count collocates again where needed.
 */
#include "gui/freq/collocation_window.h"

#include "gui/freq/frequency_grids.h"
#include "gui/results/result_window.h"
#include "gui/ui/child_window.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "platform/step_progress.h"
#include "session/session.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace tavrinel::gui {

CollocationWindow::CollocationWindow(Session& session, NotificationHub& hub, ResultWindow& result,
                                     int language, QWidget* parent)
    : QWidget(parent), session_(session), hub_(hub), result_(&result), language_(language) {
    setAttribute(Qt::WA_DeleteOnClose);
    // -1 gives one table per result language, any other value a single table.
    const int count = language < 0 ? result.Result().LanguageCount() : 1;
    for (int n = 0; n < count; ++n)
        labels_.push_back(LanguageCodePageTable(session.Language(Shown(n)).Language)
                              .ToUtf8(ResultLanguageLabel(session, result, Shown(n))));
    // The all-languages window is captioned "All", a single-language one by that language's label.
    caption_ = CollocCaption(language < 0 ? std::string("All") : labels_.front());
    setWindowTitle(QString::fromStdString(caption_));
    auto* body = new QWidget;
    // Tables are stacked top to bottom only in the all-languages window and only when the session
    // setting asks for it.
    const bool stacked = language < 0 && CollocTablesStacked(session);
    auto* lists = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, body);
    lists->setContentsMargins(0, 0, 0, 0);
    shown_.resize(labels_.size());
    for (int n = 0; n < count; ++n) {
        auto* column = new QVBoxLayout;
        // Per-table labels are only needed when several languages are shown; a single table's
        // language is already in the caption.
        if (language < 0)
            column->addWidget(new QLabel(QString::fromStdString(labels_[n])));
        tables_.append(NewTable(Shown(n)));
        column->addWidget(tables_.back());
        lists->addLayout(column);
    }
    LayOutWithDisplayMenu(this, body, [this] { ChangeFont(); });
}

bool CollocationWindow::Fill(const std::vector<CollocTable>& tables) {
    setWindowTitle(QString::fromStdString(FillingCaption(language_ < 0)));
    bool filled = true;
    // Filling stops at the first stopped table; the tables left unfilled are then emptied by
    // Discard along with the rest.
    for (int n = 0; filled && n < tables_.size(); ++n)
        filled = FillTable(n, tables.at(static_cast<std::size_t>(n)));
    // The normal caption is restored before Discard, whether or not the fill finished.
    setWindowTitle(QString::fromStdString(caption_));
    if (!filled)
        Discard();
    return filled;
}

std::string ResultLanguageLabel(const Session& session, const ResultWindow& result, int language) {
    bool searched = language == result.MainLanguage();
    const std::optional<SearchRec>& query = result.Query(language);
    // The searched language takes the result's own request; any other language takes its stored
    // query, or null when it has none.
    const SearchRec* request = searched ? &result.Request() : (query ? &*query : nullptr);
    return CollocLanguageLabel(session, language,
                               tavrinel::ResultLanguageLabel(result.Result().Items(language),
                                                             searched, request,
                                                             result.HotWords().Of(language)));
}

QTableWidget* CollocationWindow::NewTable(int language) {
    auto* grid = new QTableWidget;
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ApplyFrequencyFont(grid, session_, language);
    return grid;
}

bool CollocationWindow::FillTable(int n, const CollocTable& table) {
    QTableWidget* grid = tables_[n];
    const int positions = static_cast<int>(table.Slots.size());
    // The copy is stored before the rows are written, so Copy works on exactly what this table was
    // given.
    shown_[static_cast<std::size_t>(n)] = table;
    grid->clear();
    grid->setRowCount(0);
    // Two columns per position, a count and a word: three slots give six columns, each pair headed
    // by an empty title and the slot name.
    grid->setColumnCount(2 * positions);
    QStringList headers;
    for (int slot : table.Slots)
        headers << QString() << QString::fromUtf8(SlotName(slot).data(), SlotName(slot).size());
    grid->setHorizontalHeaderLabels(headers);
    for (int p = 0; p < positions; ++p) {
        grid->setColumnWidth(2 * p, 40);
        grid->setColumnWidth(2 * p + 1, 80);
    }
    const CodePage& page = LanguageCodePageTable(session_.Language(Shown(n)).Language);
    // All rows are created up front; FillRows then calls the lambda in chunks covering rows first
    // to first + count - 1.
    grid->setRowCount(static_cast<int>(table.Rows.size()));
    return FillRows(session_.ui(), ProgressTitle(n), grid->rowCount(), [&](int first, int count) {
        for (int r = first; r < first + count; ++r) {
            const auto& row = table.Rows[static_cast<std::size_t>(r)];
            for (int p = 0; p < positions; ++p) {
                const CollocCell& cell = row[static_cast<std::size_t>(p)];
                // An empty word leaves both cells of that position without an item.
                if (cell.Word.empty())
                    continue;
                auto* counted = new QTableWidgetItem(QString::number(cell.Count));
                counted->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, 2 * p, counted);
                grid->setItem(r, 2 * p + 1,
                              new QTableWidgetItem(QString::fromStdString(page.ToUtf8(cell.Word))));
            }
        }
    });
}

std::string CollocationWindow::ProgressTitle(int n) const {
    // Only the all-languages window adds a table label to the progress title.
    return ListProgressTitle(caption_, language_ < 0 ? labels_[static_cast<std::size_t>(n)] : "");
}

void CollocationWindow::Refill() {
    std::vector<CollocTable> tables;
    for (int n = 0; n < tables_.size(); ++n) {
        ConcordItems& items = result_->Result().Items(Shown(n));
        // A cancelled count closes the whole window rather than filling some languages and not
        // others.
        if (!CountCollocates(items, session_.ui())) {
            Discard();
            return;
        }
        tables.push_back(MakeCollocTable(items));
    }
    Fill(tables);
}

void CollocationWindow::ChangeFont() {
    // FocusedGrid chooses the table whose language font is changed.
    ChooseLanguageFont(session_, hub_, Shown(FocusedGrid(this, tables_)), FontSlot::Frequency,
                       this);
}

void CollocationWindow::Copy() {
    const int n = FocusedGrid(this, tables_);
    std::vector<int> rows;
    for (const QModelIndex& index : tables_[n]->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorting makes the clipboard follow table order, not the order in which rows were selected.
    std::ranges::sort(rows);
    WaitCursor wait(session_.ui());
    const CodePage& page = LanguageCodePageTable(session_.Language(Shown(n)).Language);
    // The text is built from the stored table in the language's code page and converted to UTF-8
    // for the clipboard.
    QApplication::clipboard()->setText(QString::fromStdString(
        page.ToUtf8(CollocClipboardText(shown_[static_cast<std::size_t>(n)], rows))));
}

void CollocationWindow::Discard() {
    for (QTableWidget* grid : tables_)
        grid->setRowCount(0);
    CloseChildWindow(this);
}

void CollocationWindow::closeEvent(QCloseEvent* event) {
    for (int n = 0; n < tables_.size(); ++n) {
        QTableWidget* grid = tables_[n];
        // Each ClearRows step cuts the table down to `first` rows, so a long table shrinks in
        // steps under the progress window.
        ClearRows(session_.ui(), ProgressTitle(n), grid->rowCount(),
                  [grid](int first, int) { grid->setRowCount(first); });
    }
    QWidget::closeEvent(event);
}

void CollocationWindow::Notify(const Notification& note) {
    // Only a language this window shows is recounted: its counts are dropped so that Refill's
    // CountCollocates counts them again.
    const auto recount = [this](int language) {
        if (language_ < 0 || language == language_) {
            DropCounts(language);
            Refill();
        }
    };
    std::visit(Overloaded{
                   [&](const ResultWindowClosing& n) {
                       // Only this window's own result window matters; notes about other result
                       // windows are ignored.
                       if (n.Window == result_->Id())
                           CloseChildWindow(this);
                   },
                   [&](const HitsChanged& n) {
                       if (n.Window == result_->Id())
                           Refill();
                   },
                   [&](const FontChanged& n) {
                       for (int k = 0; k < tables_.size(); ++k)
                           if (n.Slot == Underlying(FontSlot::Frequency) && n.Language == Shown(k))
                               ApplyFrequencyFont(tables_[k], session_, Shown(k));
                   },
                   [&](const FreqListChanged& n) {
                       // A frequency list change only recounts when it asks for a rebuild.
                       if (n.Rebuild)
                           recount(n.Language);
                   },
                   [&](const FreqSettingChanged& n) {
                       // The case or count-all-words setting needs new counts; the
                       // highlighted-collocates setting needs nothing; any other setting for a
                       // shown language only refills.
                       if (n.Setting == FreqSetting::CaseOrCountAllWords)
                           recount(n.Language);
                       else if (n.Setting != FreqSetting::HighlightedCollocates &&
                                (language_ < 0 || n.Language == language_))
                           Refill();
                   },
                   [](const auto&) {},
               },
               note);
}

void CollocationWindow::DropCounts(int language) {
    // A language beyond the result's language count has no hits whose counts could be dropped.
    if (language < result_->Result().LanguageCount())
        result_->Result().Items(language).DropCollocates();
}

} // namespace tavrinel::gui
