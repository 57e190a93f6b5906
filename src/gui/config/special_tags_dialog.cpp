/*
 * Builds two modal dialogs for word-tag settings: an editor for one meta-tag row, and the Special
 * Tags Settings dialog that holds the tag format, the start strings and a table of meta-tag rows.
 * Each dialog reads its widgets into a form with Collect, compares that form with what it opened
 * with in Changed, and in Apply checks it, points at the widget named by the first fault, and only
 * then stores the result. The static Run methods build a dialog, execute it and return what Apply
 * recorded. The two format check boxes behave like a pair that can also be left both unchecked.
 */
#include "gui/config/special_tags_dialog.h"

#include "gui/ui/message_dialog.h"
#include "session/session.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

QString Shown(const std::string& text) {
    return QString::fromStdString(text);
}

// Items are made editable so that a start string can be typed in place in the list, which AddStart
// and the fault handling in Apply rely on.
QListWidgetItem* EditableItem(const std::string& text) {
    auto* item = new QListWidgetItem(Shown(text));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

} // namespace

/// The start strings, edited in place; tells whether one is being edited.
class StartStringList : public QListWidget {
public:
    // EditingState is the view's state while an inline editor is open; keyPressEvent uses this to
    // keep Enter away from the dialog during an edit.
    bool Editing() const { return state() == EditingState; }
};

// ---- The meta-tag editor ------------------------------------------------------------------

MetaTagEditor::MetaTagEditor(const std::vector<MetaTagRow>& rows, int editedRow, QWidget* parent)
    : ApplyingDialog(parent), rows_(rows), editedRow_(editedRow),
      opened_(editedRow >= 0 ? rows[static_cast<std::size_t>(editedRow)] : MetaTagRow{}) {
    // A negative editedRow means a new row: opened_ is then a default MetaTagRow, so Changed
    // treats any typed text as a change.
    setWindowTitle(editedRow >= 0 ? "Edit Meta Tag" : "Add New Meta-Tag");
    name_ = new QLineEdit(Shown(opened_.Name));
    contents_ = new QLineEdit(Shown(opened_.Contents));
    auto* form = new QFormLayout;
    form->addRow("Meta-Tag Name:", name_);
    form->addRow("Contents:", contents_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons());
}

std::optional<MetaTagRow> MetaTagEditor::Run(const std::vector<MetaTagRow>& rows, int editedRow,
                                             QWidget* parent) {
    MetaTagEditor editor(rows, editedRow, parent);
    editor.exec();
    // The answer is read after exec returns, so it reflects what the last successful Apply put in
    // result_.
    return editor.Result();
}

MetaTagRow MetaTagEditor::Collect() const {
    return {name_->text().toStdString(), contents_->text().toStdString()};
}

bool MetaTagEditor::Changed() const {
    return MetaTagChanged(opened_, Collect());
}

bool MetaTagEditor::Apply() {
    const MetaTagRow form = Collect();
    // The check receives all rows and the edited index. On a fault, result_ is left as it was, the
    // field the fault names gets the message (Name, or Contents for any other field), and false
    // keeps the dialog open.
    if (auto fault = CheckMetaTag(form, rows_, editedRow_)) {
        ShowFault(*fault, fault->Focus == MetaTagField::Name ? name_ : contents_);
        return false;
    }
    result_ = MetaTagOf(form);
    return true;
}

// ---- Special Tags Settings ----------------------------------------------------------------

SpecialTagsDialog::SpecialTagsDialog(Session& session, QWidget* parent)
    : ApplyingDialog(parent), session_(session),
      metaTags_(
          CurrentSpecialTagsForm(session).MetaTags, " &Meta-Tags ", {"Name", "Contents"},
          {"A&dd...", "Ed&it...", "Re&move"},
          [](const MetaTagRow& row) {
              // Each row is shown as two columns, matching the Name and Contents headers.
              return QStringList{Shown(row.Name), Shown(row.Contents)};
          },
          &MetaTagEditor::Run, [](const MetaTagRow&) { return true; }, this) {
    setWindowTitle("Special Tags Settings");
    auto* layout = new QVBoxLayout(this);
    // The format widgets are filled from a second read of the current settings; the meta-tag rows
    // came from the first.
    layout->addWidget(FormatGroup(CurrentSpecialTagsForm(session)));
    layout->addWidget(metaTags_.Group(), 1);
    layout->addWidget(OkCancelButtons());
    // This must run after FormatGroup has created the widgets, so that the enabled group matches
    // the loaded mode.
    ShowMode();
}

QWidget* SpecialTagsDialog::FormatGroup(const SpecialTagsForm& current) {
    embedded_ = new QCheckBox("&Embedded in Word");
    outside_ = new QCheckBox("&Outside Word");
    // With the None mode, both boxes start unchecked.
    embedded_->setChecked(current.Mode == WordTagMode::Delimited);
    outside_->setChecked(current.Mode == WordTagMode::StartStrings);
    connect(embedded_, &QCheckBox::clicked, this, [this] { ModeClicked(embedded_); });
    connect(outside_, &QCheckBox::clicked, this, [this] { ModeClicked(outside_); });

    delimiter_ = CharacterBox(current.Delimiter);
    embeddedGroup_ = new QGroupBox;
    auto* embeddedForm = new QFormLayout(embeddedGroup_);
    auto* delimiterLabel = new QLabel("Delimiter &Character:");
    delimiterLabel->setBuddy(delimiter_);
    embeddedForm->addRow(delimiterLabel, delimiter_);

    starts_ = new StartStringList;
    for (const std::string& start : current.Starts)
        starts_->addItem(EditableItem(start));
    addStart_ = new QPushButton("&Add");
    removeStart_ = new QPushButton("&Remove");
    stop_ = CharacterBox(current.Stop);
    before_ = new QCheckBox("&Before Word");
    before_->setChecked(current.Before);
    connect(addStart_, &QPushButton::clicked, this, &SpecialTagsDialog::AddStart);
    connect(removeStart_, &QPushButton::clicked, this, &SpecialTagsDialog::RemoveStart);
    connect(starts_, &QListWidget::itemSelectionChanged, this, &SpecialTagsDialog::UpdateButtons);
    outsideGroup_ = new QGroupBox;
    auto* outsideLayout = new QGridLayout(outsideGroup_);
    auto* startLabel = new QLabel("Tag &Start:");
    startLabel->setBuddy(starts_);
    auto* stopLabel = new QLabel("Tag S&top:");
    stopLabel->setBuddy(stop_);
    outsideLayout->addWidget(startLabel, 0, 0);
    outsideLayout->addWidget(starts_, 1, 0, 3, 1);
    outsideLayout->addWidget(addStart_, 1, 1);
    outsideLayout->addWidget(removeStart_, 2, 1);
    outsideLayout->addWidget(stopLabel, 4, 0);
    outsideLayout->addWidget(stop_, 4, 1);
    outsideLayout->addWidget(before_, 5, 0, 1, 2);

    auto* group = new QGroupBox(" Tags &Format ");
    auto* grid = new QGridLayout(group);
    grid->addWidget(embedded_, 0, 0);
    grid->addWidget(outside_, 0, 1);
    grid->addWidget(embeddedGroup_, 1, 0, Qt::AlignTop);
    grid->addWidget(outsideGroup_, 1, 1);
    return group;
}

// Embedded takes precedence if both boxes are checked, although ModeClicked prevents that.
// Unchecking the only checked box yields None.
WordTagMode SpecialTagsDialog::Mode() const {
    return embedded_->isChecked()  ? WordTagMode::Delimited
           : outside_->isChecked() ? WordTagMode::StartStrings
                                   : WordTagMode::None;
}

void SpecialTagsDialog::ModeClicked(QCheckBox* box) {
    // For example, checking Outside while Embedded is on clears Embedded, so Mode becomes
    // StartStrings.
    if (box->isChecked())
        (box == embedded_ ? outside_ : embedded_)->setChecked(false);
    ShowMode();
}

QListWidget* SpecialTagsDialog::StartList() const {
    return starts_;
}

void SpecialTagsDialog::ShowMode() {
    embeddedGroup_->setEnabled(Mode() == WordTagMode::Delimited);
    outsideGroup_->setEnabled(Mode() == WordTagMode::StartStrings);
    UpdateButtons();
}

void SpecialTagsDialog::UpdateButtons() {
    removeStart_->setEnabled(!starts_->selectedItems().isEmpty());
}

void SpecialTagsDialog::AddStart() {
    // The new item starts empty and is opened for editing at once; if it is left empty, it still
    // goes into Collect and CheckSpecialTags.
    QListWidgetItem* item = EditableItem({});
    starts_->addItem(item);
    starts_->setCurrentItem(item);
    starts_->editItem(item);
}

void SpecialTagsDialog::RemoveStart() {
    // Deleting a QListWidgetItem removes it from the list. selectedItems returns its own list, so
    // deleting inside the loop is fine.
    for (QListWidgetItem* item : starts_->selectedItems())
        delete item;
    UpdateButtons();
}

void SpecialTagsDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While a start string is being edited, Enter is swallowed here, so it only ends the edit and
    // never reaches the dialog's own key handling.
    if (enter && starts_->Editing()) {
        event->accept();
        return;
    }
    ApplyingDialog::keyPressEvent(event);
}

SpecialTagsForm SpecialTagsDialog::Collect() const {
    SpecialTagsForm form{Mode(),
                         delimiter_->text().toStdString(),
                         {},
                         stop_->text().toStdString(),
                         before_->isChecked(),
                         metaTags_.Rows()};
    // Start strings are appended in list order, which is the order StartIndex in a fault refers
    // to.
    for (int i = 0; i < starts_->count(); ++i)
        form.Starts.push_back(starts_->item(i)->text().toStdString());
    return form;
}

bool SpecialTagsDialog::Changed() const {
    return SpecialTagsFormChanged(session_, Collect());
}

bool SpecialTagsDialog::Apply() {
    const SpecialTagsForm form = Collect();
    if (auto fault = CheckSpecialTags(form)) {
        // The array is indexed by the fault's Focus value, so its order (delimiter, stop, start)
        // must match the SpecialTagsField enumeration.
        QWidget* boxes[] = {delimiter_, stop_, starts_};
        ShowFault(fault->Fault, boxes[static_cast<int>(fault->Fault.Focus)]);
        // For a faulty start string, the item at StartIndex is selected and reopened for editing.
        if (fault->Fault.Focus == SpecialTagsField::Start) {
            QListWidgetItem* item = starts_->item(fault->StartIndex);
            starts_->setCurrentItem(item);
            starts_->editItem(item);
        }
        return false;
    }
    // ApplySpecialTags reports whether word tags changed; Run passes that on to its caller.
    wordTagsChanged_ = ApplySpecialTags(session_, form);
    return true;
}

bool SpecialTagsDialog::Run(Session& session, QWidget* parent) {
    SpecialTagsDialog dialog(session, parent);
    dialog.exec();
    // The result reflects only what the last successful Apply recorded.
    return dialog.WordTagsChanged();
}

} // namespace tavrinel::gui
