/*
 * Builds one list column per session language, filled from ParallelFileColumns so that the same
 * row index in every column is one parallel text. Any row change in one list is mirrored into all
 * lists by SelectRow, which also enables Show and Alignment from IsCompleteRow and IsAlignableRow
 * for that row. Toggling full path names refills the lists and keeps the selected row. Show and
 * Alignment emit the selected row and then accept the dialog.
 */
#include "gui/corpus/select_files_dialog.h"

#include "scan/parallel_file_rows.h"
#include "session/session.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

constexpr int kColumnWidth = 164;

} // namespace

SelectFilesDialog::SelectFilesDialog(const Session& session, QWidget* parent)
    : QDialog(parent), session_(session), fullPaths_(new QCheckBox("Show full &path names")),
      show_(new QPushButton("&Show")), alignment_(new QPushButton("&Alignment")) {
    setWindowTitle("Select Files to View");
    auto* columns = new QHBoxLayout;
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        auto* column = new QVBoxLayout;
        auto* list = new QListWidget;
        list->setFixedWidth(kColumnWidth);
        column->addWidget(new QLabel(QString::fromStdString(session.Language(lang).LanguageName)));
        column->addWidget(list);
        columns->addLayout(column);
        lists_.push_back(list);
        // SelectRow blocks each list's signals while it moves them, so mirroring the row into the
        // other lists does not call back into SelectRow.
        connect(list, &QListWidget::currentRowChanged, this, &SelectFilesDialog::SelectRow);
    }
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    auto* close = new QPushButton("Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(show_);
    buttons->addWidget(alignment_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(fullPaths_);
    layout->addWidget(separator);
    layout->addLayout(buttons);

    connect(fullPaths_, &QCheckBox::toggled, this, &SelectFilesDialog::Fill);
    connect(show_, &QPushButton::clicked, this, [this] {
        // The row is read and emitted before accept() closes the dialog.
        emit showRequested(Row());
        accept();
    });
    connect(alignment_, &QPushButton::clicked, this, [this] {
        emit alignmentRequested(Row());
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
}

int SelectFilesDialog::Row() const {
    // The first list stands for all of them because SelectRow keeps every list on the same row;
    // with no languages there is no list, so the result is -1.
    return lists_.empty() ? -1 : lists_.front()->currentRow();
}

void SelectFilesDialog::Fill() {
    // The row is saved first because clear() drops the current row; SelectRow(row) restores it
    // afterwards.
    int row = Row();
    auto columns = ParallelFileColumns(session_, fullPaths_->isChecked());
    for (std::size_t lang = 0; lang < lists_.size(); ++lang) {
        // Blocked so that clear() and addItem() do not fire currentRowChanged into SelectRow while
        // the lists are only partly filled.
        QSignalBlocker quiet(lists_[lang]);
        lists_[lang]->clear();
        for (const std::string& name : columns[lang])
            lists_[lang]->addItem(QString::fromStdString(name));
    }
    SelectRow(row);
}

void SelectFilesDialog::SelectRow(int row) {
    for (QListWidget* list : lists_) {
        QSignalBlocker quiet(list);
        list->setCurrentRow(row);
    }
    // Buttons follow the row even when it is -1, for example after a refill with no prior
    // selection.
    show_->setEnabled(IsCompleteRow(session_, row));
    alignment_->setEnabled(IsAlignableRow(session_, row));
}

} // namespace tavrinel::gui
