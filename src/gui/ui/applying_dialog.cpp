/*
 * Runs the OK/Cancel flow of dialogs that edit a copy of settings, with the subclass's Changed and
 * Apply deciding the outcome. A Yes answer in reject goes back through accept, so applying happens
 * in one place. ShowFault reports a refusal from Apply and puts focus back on the box it concerns.
 */
#include "gui/ui/applying_dialog.h"

#include "gui/ui/message_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>

namespace tavrinel::gui {

void ApplyingDialog::accept() {
    if (!Changed())
        QDialog::reject();
    else if (Apply())
        QDialog::accept();
}

void ApplyingDialog::reject() {
    if (!Changed()) {
        QDialog::reject();
        return;
    }
    switch (AskYesNoCancel(this, kApplyChangesQuestion, true)) {
    case Answer::Yes:
        // Calls accept rather than QDialog::accept, so a failed Apply keeps the dialog open even
        // after Yes.
        accept();
        break;
    case Answer::No:
        QDialog::reject();
        break;
    case Answer::Cancel:
        break;
    }
}

QWidget* ApplyingDialog::OkCancelButtons() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void ApplyingDialog::ShowFault(const std::string& message, MessageKind kind, QWidget* box) {
    if (message.empty())
        QApplication::beep();
    else
        ShowMessage(this, kind, QString::fromStdString(message));
    box->setFocus();
}

QLineEdit* CharacterBox(const std::string& text) {
    auto* box = new QLineEdit(QString::fromStdString(text));
    box->setMaxLength(1);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("WW") + 12);
    return box;
}

} // namespace tavrinel::gui
