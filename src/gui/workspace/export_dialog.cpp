#include "gui/workspace/export_dialog.h"

#include "gui/ui/message_dialog.h"
#include "platform/ui.h"
#include "session/session.h"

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
      tag_(new QLineEdit), attribute_(new QLineEdit), tagLabel_(new QLabel("Tag:")),
      attributeLabel_(new QLabel("Attribute:")), newLines_(new QRadioButton("New Lines")),
      tags_(new QRadioButton("Tags")),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
    setWindowTitle(kExportProgressTitle);
    ExportOptions stored = StoredExportOptions(session.CommonConfig, session.WorkspacePath);
    folder_->setText(QString::fromStdString(stored.Dir));
    prefix_->setText(QString::fromStdString(stored.Prefix));
    tag_->setText(QString::fromStdString(stored.Tag));
    attribute_->setText(QString::fromStdString(stored.Attribute));
    (stored.Format == kExportTags ? tags_ : newLines_)->setChecked(true);

    auto* browse = new QPushButton("...");
    connect(browse, &QPushButton::clicked, this, &ExportDialog::Browse);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow("Export Folder:", folderRow);
    form->addRow("Files Prefix:", prefix_);

    auto* style = new QGroupBox(" Alignment Style ");
    auto* styleLayout = new QFormLayout(style);
    styleLayout->addRow(newLines_);
    styleLayout->addRow(tags_);
    styleLayout->addRow(tagLabel_, tag_);
    styleLayout->addRow(attributeLabel_, attribute_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(style);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QLineEdit* edit : {folder_, tag_})
        connect(edit, &QLineEdit::textChanged, this, &ExportDialog::UpdateControls);
    connect(tags_, &QRadioButton::toggled, this, &ExportDialog::UpdateControls);
    UpdateControls();
}

QPushButton* ExportDialog::OkButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

ExportOptions ExportDialog::Options() const {
    return {folder_->text().toStdString(), prefix_->text().toStdString(),
            tags_->isChecked() ? kExportTags : kExportNewLines, tag_->text().toStdString(),
            attribute_->text().toStdString()};
}

void ExportDialog::UpdateControls() {
    bool tags = tags_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{tagLabel_, tag_, attributeLabel_, attribute_})
        w->setVisible(tags);
    OkButton()->setEnabled(ExportOptionsComplete(Options()));
}

void ExportDialog::Browse() {
    QString folder =
        QFileDialog::getExistingDirectory(this, "Select export directory", folder_->text());
    if (!folder.isEmpty())
        folder_->setText(folder);
}

void ExportDialog::accept() {
    if (AcceptExportOptions(session_, Options()))
        QDialog::accept();
}

bool ExportDialog::Run(Session& session, QWidget* parent) {
    ExportDialog dialog(session, parent);
    return dialog.exec() == QDialog::Accepted;
}

OverwriteAnswer AskOverwrite(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Question, MessageTitle(MessageKind::Confirmation),
                    QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::Cancel | QMessageBox::YesToAll, parent);
    box.setDefaultButton(QMessageBox::Yes);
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
    if (ExportDialog::Run(session, parent) &&
        ExportCorpus(session,
                     [parent](const std::string& text) { return AskOverwrite(parent, text); }))
        ShowMessage(parent, MessageKind::Information,
                    QString::fromStdString(ExportDoneText(session)));
}

} // namespace tavrinel::gui
