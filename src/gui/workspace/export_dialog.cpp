/*
 * Collects the options for exporting the session's corpus. The controls start from the options
 * stored for the session's workspace. UpdateControls shows either the folder-and-prefix box or the
 * single-output-file box, depending on whether the chosen format is a row format, and enables OK
 * only while the options are complete. Accepting passes the options to AcceptExportOptions, and
 * the dialog closes only if that returns true. ExportCorpusCommand runs the dialog first, then
 * ExportCorpus with an overwrite prompt, then a completion message.
 */
#include "gui/workspace/export_dialog.h"

#include "gui/ui/message_dialog.h"
#include "platform/ui.h"
#include "session/session.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrinel::gui {

ExportDialog::ExportDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), folder_(new QLineEdit), prefix_(new QLineEdit),
      tag_(new QLineEdit), attribute_(new QLineEdit), file_(new QLineEdit),
      tagLabel_(new QLabel("Tag:")), attributeLabel_(new QLabel("Attribute:")),
      newLines_(new QRadioButton("New Lines")), tags_(new QRadioButton("Tags")),
      tmx_(new QRadioButton("TMX")), tsv_(new QRadioButton("Tab-separated")),
      keepEmpty_(new QCheckBox("Keep rows with an empty side")),
      keepLineBreaks_(new QCheckBox("Keep line breaks")),
      keepTags_(new QCheckBox("Keep tags as text")),
      header_(new QCheckBox("Language tags as header")), filesBox_(new QWidget),
      rowsBox_(new QWidget),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
    setWindowTitle(kExportProgressTitle);
    ExportOptions stored = StoredExportOptions(session.CommonConfig, session.WorkspacePath);
    folder_->setText(QString::fromStdString(stored.Dir));
    prefix_->setText(QString::fromStdString(stored.Prefix));
    tag_->setText(QString::fromStdString(stored.Tag));
    attribute_->setText(QString::fromStdString(stored.Attribute));
    file_->setText(QString::fromStdString(stored.File));
    keepEmpty_->setChecked(stored.KeepEmpty);
    keepLineBreaks_->setChecked(stored.KeepLineBreaks);
    keepTags_->setChecked(stored.KeepTags);
    header_->setChecked(stored.Header);
    // Each button is checked only when the stored format equals its value. A stored format
    // matching none of the four leaves every button unchecked, and Format() then reports
    // kExportNewLines.
    const std::pair<int, QRadioButton*> formats[] = {
        {kExportNewLines, newLines_}, {kExportTags, tags_}, {kExportTmx, tmx_}, {kExportTsv, tsv_}};
    for (auto [format, button] : formats)
        button->setChecked(stored.Format == format);

    // The prefix row joins the folder form, so filesBox_ shows or hides the folder and the prefix
    // together.
    QFormLayout* form = PathForm(filesBox_, "Export Folder:", folder_, &ExportDialog::Browse);
    form->addRow("Files Prefix:", prefix_);
    QFormLayout* rowsForm = PathForm(rowsBox_, "Output File:", file_, &ExportDialog::BrowseFile);
    // These check boxes live in rowsBox_, so they appear only for row formats. UpdateControls
    // narrows line breaks to TMX and the header to tab-separated.
    for (QCheckBox* box : {keepEmpty_, keepLineBreaks_, keepTags_, header_})
        rowsForm->addRow(box);

    auto* style = new QGroupBox(" Alignment Style ");
    auto* styleLayout = new QFormLayout(style);
    styleLayout->addRow(newLines_);
    styleLayout->addRow(tags_);
    styleLayout->addRow(tagLabel_, tag_);
    styleLayout->addRow(attributeLabel_, attribute_);
    styleLayout->addRow(tmx_);
    styleLayout->addRow(tsv_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filesBox_);
    layout->addWidget(rowsBox_);
    layout->addWidget(style);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only the folder, tag and file edits and the format buttons re-run UpdateControls.
    for (QLineEdit* edit : {folder_, tag_, file_})
        connect(edit, &QLineEdit::textChanged, this, &ExportDialog::UpdateControls);
    for (QRadioButton* button : {newLines_, tags_, tmx_, tsv_})
        connect(button, &QRadioButton::toggled, this, &ExportDialog::UpdateControls);
    // Sets visibility and the OK state for the stored options before the dialog is shown.
    UpdateControls();
}

// Builds a form for the box with a path edit and a "..." button that calls `browse`. The zero
// margins line the box up with the rest of the dialog.
QFormLayout* ExportDialog::PathForm(QWidget* box, const char* label, QLineEdit* path,
                                    void (ExportDialog::*browse)()) {
    auto* button = new QPushButton("...");
    connect(button, &QPushButton::clicked, this, browse);
    auto* row = new QHBoxLayout;
    row->addWidget(path);
    row->addWidget(button);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(label, row);
    return form;
}

QPushButton* ExportDialog::OkButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

// TMX wins over tab-separated, which wins over Tags. Anything else, including no button checked,
// counts as New Lines.
int ExportDialog::Format() const {
    if (tmx_->isChecked())
        return kExportTmx;
    if (tsv_->isChecked())
        return kExportTsv;
    return tags_->isChecked() ? kExportTags : kExportNewLines;
}

ExportOptions ExportDialog::Options() const {
    // Brace initialisation fills the ExportOptions members in declaration order, so this list must
    // keep that order.
    return {folder_->text().toStdString(),
            prefix_->text().toStdString(),
            Format(),
            tag_->text().toStdString(),
            attribute_->text().toStdString(),
            file_->text().toStdString(),
            keepEmpty_->isChecked(),
            keepLineBreaks_->isChecked(),
            keepTags_->isChecked(),
            header_->isChecked()};
}

void ExportDialog::UpdateControls() {
    bool tags = tags_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{tagLabel_, tag_, attributeLabel_, attribute_})
        w->setVisible(tags);
    // A row format writes one output file, so only the file box is shown; other formats use a
    // folder and a prefix.
    bool rows = IsRowFormat(Format());
    filesBox_->setVisible(!rows);
    rowsBox_->setVisible(rows);
    keepLineBreaks_->setVisible(tmx_->isChecked());
    header_->setVisible(tsv_->isChecked());
    // The completeness check runs on the full current option set, so hidden fields can still
    // affect it.
    OkButton()->setEnabled(ExportOptionsComplete(Options()));
}

void ExportDialog::Browse() {
    QString folder =
        QFileDialog::getExistingDirectory(this, "Select export directory", folder_->text());
    // An empty result means the picker was cancelled, so the current path is kept.
    if (!folder.isEmpty())
        folder_->setText(folder);
}

void ExportDialog::BrowseFile() {
    QString file =
        QFileDialog::getSaveFileName(this, kExportProgressTitle, file_->text(),
                                     "TMX (*.tmx);;Tab-separated (*.tsv *.txt);;All files (*)",
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        file_->setText(file);
}

void ExportDialog::accept() {
    // If AcceptExportOptions refuses the options, the dialog stays open so the user can correct
    // them.
    if (AcceptExportOptions(session_, Options()))
        QDialog::accept();
}

bool ExportDialog::Run(Session& session, QWidget* parent) {
    ExportDialog dialog(session, parent);
    // Modal: returns true only when the dialog was closed through accept.
    return dialog.exec() == QDialog::Accepted;
}

OverwriteAnswer AskOverwrite(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Question, MessageTitle(MessageKind::Confirmation),
                    QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::Cancel | QMessageBox::YesToAll, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Yes and Yes to All map to their answers. Cancel, and any other way of closing the box, gives
    // OverwriteAnswer::Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return OverwriteAnswer::Yes;
    case QMessageBox::YesToAll:
        return OverwriteAnswer::YesToAll;
    default:
        return OverwriteAnswer::Cancel;
    }
}

void ExportCorpusCommand(Session& session, QWidget* parent) {
    // Short-circuit order: ExportCorpus runs only after the dialog was accepted, and the done
    // message appears only when ExportCorpus returns true. Each overwrite question is shown over
    // `parent`.
    if (ExportDialog::Run(session, parent) &&
        ExportCorpus(session,
                     [parent](const std::string& text) { return AskOverwrite(parent, text); }))
        ShowMessage(parent, MessageKind::Information,
                    QString::fromStdString(ExportDoneText(session)));
}

} // namespace tavrinel::gui
