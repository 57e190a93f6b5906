/*
 * Builds the Tags Settings dialog and its tracked-tag editor, each filling its controls from a
 * form snapshot of the current values and reading them back through Collect. Changed compares the
 * collected form with that snapshot, and Apply checks it, shows the fault on the matching box and
 * refuses, or else stores the outcome in result_. Run creates the dialog on the stack, runs it
 * modally and returns Result, which stays empty unless Apply accepted the form. The tracked-tag
 * list is a RowList that opens TrackedTagEditor::Run to add or edit a row and asks for
 * confirmation before removing one.
 */
#include "gui/config/tags_settings_dialog.h"

#include "gui/ui/message_dialog.h"
#include "session/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// QString::toStdString yields UTF-8, so the forms receive the box text as UTF-8 bytes.
std::string Bytes(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

// ---- The tracked-tag editor ---------------------------------------------------------------

TrackedTagEditor::TrackedTagEditor(const std::vector<WatchedTag>& rows, int editedRow,
                                   QWidget* parent)
    : ApplyingDialog(parent), rows_(rows), editedRow_(editedRow),
      opened_(
          TrackedTagFormOf(editedRow >= 0 ? &rows[static_cast<std::size_t>(editedRow)] : nullptr)) {
    // opened_ comes from the edited row, or from a null row when editedRow is -1, and every box
    // starts from it so that Changed measures edits against what was first shown.
    setWindowTitle(editedRow >= 0 ? "Edit Tag" : "Add New Tag");
    name_ = new QLineEdit(Text(opened_.Name));
    start_ = new QLineEdit(Text(opened_.Start));
    stop_ = new QLineEdit(Text(opened_.Stop));
    cocoa_ = new QCheckBox("&COCOA Format");
    auto* nameLabel = new QLabel("Tag &Name:");
    startLabel_ = new QLabel("&Tag Start:");
    stopLabel_ = new QLabel("Tag &Stop:");
    nameLabel->setBuddy(name_);
    startLabel_->setBuddy(start_);
    stopLabel_->setBuddy(stop_);
    auto* form = new QFormLayout;
    form->addRow(nameLabel, name_);
    form->addRow(startLabel_, start_);
    form->addRow(stopLabel_, stop_);
    form->addRow(cocoa_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons());
    connect(cocoa_, &QCheckBox::toggled, this, &TrackedTagEditor::ShowCocoa);
    // The connection is made first so that an opened COCOA tag fires toggled and relabels the
    // start box and disables the stop box; an unchecked start fires no signal, and the boxes keep
    // their non-COCOA setup.
    cocoa_->setChecked(opened_.Cocoa);
}

std::optional<WatchedTag> TrackedTagEditor::Run(const std::vector<WatchedTag>& rows, int editedRow,
                                                QWidget* parent) {
    TrackedTagEditor editor(rows, editedRow, parent);
    editor.exec();
    return editor.Result();
}

void TrackedTagEditor::ShowCocoa(bool on) {
    startLabel_->setText(on ? "&Tag:" : "&Tag Start:");
    stopLabel_->setEnabled(!on);
    stop_->setEnabled(!on);
    // Turning COCOA off restores the stop text the editor opened with, not whatever the box held
    // before it was blanked.
    stop_->setText(on ? QString() : Text(opened_.Stop));
}

TrackedTagForm TrackedTagEditor::Collect() const {
    return {Bytes(name_), Bytes(start_), Bytes(stop_), cocoa_->isChecked()};
}

bool TrackedTagEditor::Changed() const {
    return TrackedTagChanged(opened_, Collect());
}

bool TrackedTagEditor::Apply() {
    const TrackedTagForm form = Collect();
    if (auto fault = CheckTrackedTag(form, rows_, editedRow_)) {
        QLineEdit* boxes[] = {name_, start_, stop_};
        // Fault->Focus is used as an index into boxes, so the name, start and stop order here must
        // match the numeric values of the focus kinds (0, 1 and 2).
        ShowFault(*fault, boxes[static_cast<int>(fault->Focus)]);
        return false;
    }
    // This is the only place result_ is set, so a cancelled editor or a refused Apply leaves Run
    // returning nothing.
    result_ = TrackedTagOf(form);
    return true;
}

// ---- Tags Settings ------------------------------------------------------------------------

TagsSettingsDialog::TagsSettingsDialog(Session& session, QWidget* parent)
    : ApplyingDialog(parent), session_(session),
      tracked_(
          session.WatchedTags, " Tracked Tags ", {"Name", "Start", "Stop"},
          {"&Add...", "&Edit...", "Re&move"},
          [](const WatchedTag& tag) {
              // Each tracked tag is shown as three columns, in the same order as the header
              // captions.
              return QStringList{Text(tag.Name), Text(tag.StartTag), Text(tag.StopTag)};
          },
          &TrackedTagEditor::Run,
          [this](const WatchedTag& tag) {
              return AskYesNo(this, MessageKind::Warning, Text(RemoveTrackedTagQuestion(tag.Name)),
                              false);
          },
          this) {
    setWindowTitle("Tags Settings");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TagsGroup());
    top->addWidget(OptionsGroup());
    layout->addLayout(top);
    // The three columns share the list's width equally.
    tracked_.List()->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Stretch factor 1 gives the tracked list all extra height while the groups above and the
    // buttons keep their size.
    layout->addWidget(tracked_.Group(), 1);
    layout->addWidget(OkCancelButtons());
}

QWidget* TagsSettingsDialog::TagsGroup() {
    const TagsForm current = CurrentTagsForm(session_);
    tagStart_ = CharacterBox(current.TagStart);
    tagStop_ = CharacterBox(current.TagStop);
    pageDelimiter_ = new QLineEdit(Text(current.PageSeparator));
    auto* group = new QGroupBox(" Tags Settings ");
    auto* form = new QFormLayout(group);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Tag &Start:", tagStart_}, {"Tag S&top:", tagStop_}, {"&Page Delimiter:", pageDelimiter_}};
    for (auto [caption, box] : rows) {
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        form->addRow(label, box);
    }
    return group;
}

QWidget* TagsSettingsDialog::OptionsGroup() {
    const TagsForm current = CurrentTagsForm(session_);
    lineNumbers_ = new QCheckBox("Display &Line Numbers");
    pageNumbers_ = new QCheckBox("Display Page &Numbers");
    relativeLines_ = new QCheckBox("&Relative Lines");
    lineNumbers_->setChecked(current.ShowLines);
    pageNumbers_->setChecked(current.ShowPages);
    // Relative lines open checked only when page numbers are on, so ShowPages false with
    // RelativeLines true opens unchecked and disabled.
    relativeLines_->setChecked(current.ShowPages && current.RelativeLines);
    relativeLines_->setEnabled(current.ShowPages);
    // Unchecking page numbers also clears relative lines, so Collect never reports relative lines
    // without page numbers.
    connect(pageNumbers_, &QCheckBox::toggled, this, [this](bool on) {
        relativeLines_->setEnabled(on);
        if (!on)
            relativeLines_->setChecked(false);
    });
    auto* group = new QGroupBox(" Options ");
    auto* column = new QVBoxLayout(group);
    for (QCheckBox* box : {lineNumbers_, pageNumbers_, relativeLines_})
        column->addWidget(box);
    column->addStretch();
    return group;
}

TagsForm TagsSettingsDialog::Collect() const {
    return {Bytes(tagStart_),
            Bytes(tagStop_),
            Bytes(pageDelimiter_),
            lineNumbers_->isChecked(),
            pageNumbers_->isChecked(),
            relativeLines_->isChecked(),
            tracked_.Rows()};
}

bool TagsSettingsDialog::Changed() const {
    return TagsFormChanged(session_, Collect());
}

bool TagsSettingsDialog::Apply() {
    const TagsForm form = Collect();
    if (auto fault = CheckTagsForm(form)) {
        // Only a TagStart fault focuses the start box; every other fault focus goes to the tag
        // stop box.
        ShowFault(*fault, fault->Focus == TagsField::TagStart ? tagStart_ : tagStop_);
        return false;
    }
    result_ = ApplyTagsForm(session_, form);
    return true;
}

std::optional<TagChanges> TagsSettingsDialog::Run(Session& session, QWidget* parent) {
    TagsSettingsDialog dialog(session, parent);
    dialog.exec();
    return dialog.Result();
}

} // namespace tavrinel::gui
