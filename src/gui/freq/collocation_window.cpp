#include "gui/freq/collocation_window.h"

#include "gui/results/result_window.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "platform/ui.h"
#include "session/session.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace tavrinel::gui {

CollocationWindow::CollocationWindow(Session& session, ResultWindow& result, int language,
                                     const std::vector<CollocTable>& tables, QWidget* parent)
    : QWidget(parent), session_(session), result_(&result), language_(language) {
    setAttribute(Qt::WA_DeleteOnClose);
    const CodePage& page = LanguageCodePageTable(
        session.Language(language < 0 ? result.MainLanguage() : language).Language);
    setWindowTitle(QString::fromStdString(page.ToUtf8(CollocCaption(
        language < 0 ? std::string("All") : ResultLanguageLabel(session, result, language)))));
    bool stacked = language < 0 && CollocTablesStacked(session);
    auto* lists = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    lists->setContentsMargins(0, 0, 0, 0);
    shown_.resize(tables.size());
    for (std::size_t n = 0; n < tables.size(); ++n) {
        int shown = language < 0 ? static_cast<int>(n) : language;
        auto* column = new QVBoxLayout;
        if (language < 0)
            column->addWidget(new QLabel(
                QString::fromStdString(LanguageCodePageTable(session.Language(shown).Language)
                                           .ToUtf8(ResultLanguageLabel(session, result, shown)))));
        tables_.append(NewTable(shown));
        FillTable(tables_.back(), shown, tables[n]);
        column->addWidget(tables_.back());
        lists->addLayout(column);
    }
}

std::string ResultLanguageLabel(const Session& session, const ResultWindow& result, int language) {
    bool searched = language == result.MainLanguage();
    const std::optional<SearchRec>& query = result.Query(language);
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
    grid->setFont(ToQFont(session_.Language(language).Fonts[Index(FontSlot::Frequency)]));
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    return grid;
}

void CollocationWindow::FillTable(QTableWidget* grid, int language, const CollocTable& table) {
    const int positions = static_cast<int>(table.Slots.size());
    shown_[static_cast<std::size_t>(tables_.indexOf(grid))] = table;
    grid->clear();
    grid->setRowCount(static_cast<int>(table.Rows.size()));
    grid->setColumnCount(2 * positions);
    QStringList headers;
    for (int slot : table.Slots)
        headers << QString() << QString::fromUtf8(SlotName(slot).data(), SlotName(slot).size());
    grid->setHorizontalHeaderLabels(headers);
    const CodePage& page = LanguageCodePageTable(session_.Language(language).Language);
    for (int p = 0; p < positions; ++p) {
        grid->setColumnWidth(2 * p, 40);
        grid->setColumnWidth(2 * p + 1, 80);
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
        const auto& row = table.Rows[static_cast<std::size_t>(r)];
        for (int p = 0; p < positions; ++p) {
            const CollocCell& cell = row[static_cast<std::size_t>(p)];
            if (cell.Word.empty())
                continue;
            auto* count = new QTableWidgetItem(QString::number(cell.Count));
            count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, 2 * p, count);
            grid->setItem(r, 2 * p + 1,
                          new QTableWidgetItem(QString::fromStdString(page.ToUtf8(cell.Word))));
        }
    }
}

void CollocationWindow::Refill() {
    for (int n = 0; n < tables_.size(); ++n) {
        ConcordItems& items = result_->Result().Items(Shown(n));
        if (!CountCollocates(items, session_.ui())) {
            CloseWindow();
            return;
        }
        FillTable(tables_[n], Shown(n), MakeCollocTable(items));
    }
}

void CollocationWindow::Copy() {
    int n = 0;
    for (int k = 0; k < tables_.size(); ++k)
        if (tables_[k]->hasFocus())
            n = k;
    std::vector<int> rows;
    for (const QModelIndex& index : tables_[n]->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::ranges::sort(rows);
    WaitCursor wait(session_.ui());
    const CodePage& page = LanguageCodePageTable(session_.Language(Shown(n)).Language);
    QApplication::clipboard()->setText(QString::fromStdString(
        page.ToUtf8(CollocClipboardText(shown_[static_cast<std::size_t>(n)], rows))));
}

void CollocationWindow::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void CollocationWindow::Notify(const Notification& note) {
    const auto recount = [this](int language) {
        if (language_ < 0 || language == language_) {
            DropCounts(language);
            Refill();
        }
    };
    std::visit(Overloaded{
                   [&](const ResultWindowClosing& n) {
                       if (n.Window == result_->Id())
                           CloseWindow();
                   },
                   [&](const HitsChanged& n) {
                       if (n.Window == result_->Id())
                           Refill();
                   },
                   [&](const FreqListChanged& n) {
                       if (n.Rebuild)
                           recount(n.Language);
                   },
                   [&](const FreqSettingChanged& n) {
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
    if (language < result_->Result().LanguageCount())
        result_->Result().Items(language).DropCollocates();
}

} // namespace tavrinel::gui
