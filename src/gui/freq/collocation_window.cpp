#include "gui/freq/collocation_window.h"

#include "gui/results/result_window.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "session/session.h"

#include <QBoxLayout>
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
    setWindowTitle(QString::fromStdString(
        page.ToUtf8(CollocCaption(language < 0 ? std::string("All") : Label(language)))));
    bool stacked = language < 0 && CollocTablesStacked(session);
    auto* lists = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    lists->setContentsMargins(0, 0, 0, 0);
    for (std::size_t n = 0; n < tables.size(); ++n) {
        int shown = language < 0 ? static_cast<int>(n) : language;
        auto* column = new QVBoxLayout;
        if (language < 0)
            column->addWidget(new QLabel(QString::fromStdString(
                LanguageCodePageTable(session.Language(shown).Language).ToUtf8(Label(shown)))));
        tables_.append(NewTable(shown));
        FillTable(tables_.back(), shown, tables[n]);
        column->addWidget(tables_.back());
        lists->addLayout(column);
    }
}

std::string CollocationWindow::Label(int language) const {
    const SearchRec& request = result_->Request();
    bool searched = language == result_->MainLanguage() && !request.Terms.empty();
    return CollocLanguageLabel(session_, language, searched ? request.Terms.front() : "");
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

void CollocationWindow::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void CollocationWindow::Notify(const Notification& note) {
    if (const auto* closing = std::get_if<ResultWindowClosing>(&note)) {
        if (closing->Window == result_->Id())
            CloseWindow();
        return;
    }
    const auto* changed = std::get_if<FreqSettingChanged>(&note);
    if (changed && (language_ < 0 || changed->Language == language_))
        Refill();
}

} // namespace tavrinel::gui
