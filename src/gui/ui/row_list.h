#pragma once
/// \file
/// A list of rows that a settings dialog edits: a list with a column per field and buttons to
/// add a row, edit the selected row (or a double-clicked one) and remove it. Each row is edited
/// in an editor dialog; the list keeps its rows until the dialog stores them.

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tavrinel::gui {

template <class Row> class RowList {
public:
    /// The cells of a row, one per column.
    using Cells = std::function<QStringList(const Row& row)>;
    /// Edits row `index` of `rows` (-1: a new row); the row as edited, or nothing.
    using Edit =
        std::function<std::optional<Row>(const std::vector<Row>& rows, int index, QWidget* parent)>;
    /// Asks before a row is removed; true to remove it.
    using ConfirmRemove = std::function<bool(const Row& row)>;

    /// A group titled `title` with the columns `headers` and the buttons `captions` (add, edit,
    /// remove), as a child of `owner`.
    RowList(std::vector<Row> rows, const QString& title, const QStringList& headers,
            const std::array<const char*, 3>& captions, Cells cells, Edit edit,
            ConfirmRemove confirm, QWidget* owner)
        : rows_(std::move(rows)), cells_(std::move(cells)), edit_(std::move(edit)),
          confirm_(std::move(confirm)), owner_(owner), group_(new QGroupBox(title)),
          list_(new QTreeWidget), add_(new QPushButton(captions[0])),
          editButton_(new QPushButton(captions[1])), remove_(new QPushButton(captions[2])) {
        list_->setHeaderLabels(headers);
        list_->setRootIsDecorated(false);
        QObject::connect(add_, &QPushButton::clicked, owner, [this] { OnAdd(); });
        QObject::connect(editButton_, &QPushButton::clicked, owner, [this] { OnEdit(); });
        QObject::connect(remove_, &QPushButton::clicked, owner, [this] { OnRemove(); });
        QObject::connect(list_, &QTreeWidget::itemSelectionChanged, owner,
                         [this] { UpdateButtons(); });
        QObject::connect(list_, &QTreeWidget::itemDoubleClicked, owner, [this] { OnEdit(); });
        auto* buttons = new QVBoxLayout;
        for (QPushButton* b : {add_, editButton_, remove_})
            buttons->addWidget(b);
        buttons->addStretch();
        auto* row = new QHBoxLayout(group_);
        row->addWidget(list_, 1);
        row->addLayout(buttons);
        Show(-1);
    }

    QGroupBox* Group() const { return group_; }
    QTreeWidget* List() const { return list_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* EditButton() const { return editButton_; }
    QPushButton* RemoveButton() const { return remove_; }
    const std::vector<Row>& Rows() const { return rows_; }

    /// Adds a row at the end, or replaces the selected one, as an editor returned it.
    void AddRow(const Row& row) {
        rows_.push_back(row);
        Show(static_cast<int>(rows_.size()) - 1);
    }
    void ReplaceSelectedRow(const Row& row) {
        if (const int at = Selected(); at >= 0) {
            rows_[static_cast<std::size_t>(at)] = row;
            Show(at);
        }
    }

private:
    int Selected() const { return list_->indexOfTopLevelItem(list_->currentItem()); }
    void Show(int selected) {
        list_->clear();
        for (const Row& row : rows_)
            list_->addTopLevelItem(new QTreeWidgetItem(cells_(row)));
        if (selected >= 0 && selected < list_->topLevelItemCount())
            list_->setCurrentItem(list_->topLevelItem(selected));
        UpdateButtons();
    }
    void UpdateButtons() {
        const bool selected = !list_->selectedItems().isEmpty();
        editButton_->setEnabled(selected);
        remove_->setEnabled(selected);
    }
    void OnAdd() {
        if (auto row = edit_(rows_, -1, owner_))
            AddRow(*row);
    }
    void OnEdit() {
        if (const int at = Selected(); at >= 0)
            if (auto row = edit_(rows_, at, owner_))
                ReplaceSelectedRow(*row);
    }
    void OnRemove() {
        const int at = Selected();
        if (at < 0 || !confirm_(rows_[static_cast<std::size_t>(at)]))
            return;
        rows_.erase(rows_.begin() + at);
        Show(std::min(at, static_cast<int>(rows_.size()) - 1));
    }

    std::vector<Row> rows_;
    Cells cells_;
    Edit edit_;
    ConfirmRemove confirm_;
    QWidget* owner_;
    QGroupBox* group_;
    QTreeWidget* list_;
    QPushButton *add_, *editButton_, *remove_;
};

} // namespace tavrinel::gui
