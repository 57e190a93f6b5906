#pragma once
/// \file
/// A settings dialog that edits a copy and stores it only on OK: OK without a change closes it
/// as cancelled, and closing it with changes asks whether to apply them.

#include "session/tag_settings.h"

#include <QDialog>

class QLineEdit;

namespace tavrinel::gui {

class ApplyingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    /// OK: closes as cancelled when nothing changed; otherwise closes only when `Apply`
    /// succeeded.
    void accept() override;
    /// Closing with changes asks "You have made changes. Apply them now?": Yes applies as OK,
    /// No closes, Cancel keeps the dialog open.
    void reject() override;

protected:
    /// "OK" and "Cancel", wired to accept and reject.
    QWidget* OkCancelButtons();
    /// The boxes differ from what the dialog opened with.
    virtual bool Changed() const = 0;
    /// Checks and stores the boxes; false (the refusal shown) keeps the dialog open.
    virtual bool Apply() = 0;
    /// Shows a refusal of OK (a beep for one without message) and focuses its box.
    template <class Field> void ShowFault(const FormFault<Field>& fault, QWidget* box) {
        ShowFault(fault.Message, fault.Kind, box);
    }

private:
    void ShowFault(const std::string& message, MessageKind kind, QWidget* box);
};

/// A box for one character (a tag or word-tag character), showing `text`.
QLineEdit* CharacterBox(const std::string& text);

} // namespace tavrinel::gui
