#include "gui/freq/word_list_window.h"

#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

WordListWindow::WordListWindow(Session& session, int language, bool alphabetical,
                               const std::vector<WordListRecords>& lists, QWidget* parent)
    : QWidget(parent), session_(session), language_(language), alphabetical_(alphabetical) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(WordListCaption(session, language, alphabetical)));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    for (std::size_t n = 0; n < lists.size(); ++n) {
        int shown = language < 0 ? static_cast<int>(n) : language;
        auto* column = new QVBoxLayout;
        if (language < 0) // every grid of the all-languages window is labelled
            column->addWidget(
                new QLabel(QString::fromStdString(session.Language(shown).LanguageName)));
        grids_.append(NewGrid(shown, lists[n]));
        column->addWidget(grids_.back());
        columns->addLayout(column);
    }
}

QTableWidget* WordListWindow::NewGrid(int language, const WordListRecords& rows) {
    auto* grid = new QTableWidget(static_cast<int>(rows.size()), 3);
    grid->setHorizontalHeaderLabels({"Count", "Pct", "Word"});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFont(ToQFont(session_.Language(language).Fonts[Index(FontSlot::Frequency)]));
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    const QString zero("0");
    grid->setColumnWidth(0, 6 * grid->fontMetrics().horizontalAdvance(zero));
    grid->setColumnWidth(1, 8 * grid->fontMetrics().horizontalAdvance(zero));
    const CodePage& page = LanguageCodePageTable(session_.Language(language).Language);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const WordListRecord& row = rows[static_cast<std::size_t>(r)];
        grid->setItem(r, 0, Cell(std::to_string(row.Count), Qt::AlignRight));
        grid->setItem(r, 1, Cell(FormatPct(row.Pct), Qt::AlignRight));
        grid->setItem(r, 2, Cell(page.ToUtf8(row.Word), Qt::AlignLeft));
    }
    return grid;
}

void WordListWindow::Notify(const Notification& note) {
    const auto* changed = std::get_if<FreqListChanged>(&note);
    if (!changed || !changed->Rebuild || (language_ >= 0 && changed->Language != language_))
        return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace tavrinel::gui
