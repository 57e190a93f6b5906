#pragma once
/// \file
/// The program's message dialogs: an icon for the kind, the text word-wrapped (an "&" is shown
/// as it is), and a fixed set of buttons with a chosen focus, default and Escape button.

#include "platform/ui.h"

#include <QDialog>
#include <QList>

#include <cstdint>

class QPushButton;

namespace tavrinel::gui {

enum class Button : std::uint8_t { Ok, Cancel, Yes, No };

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    /// `buttons` in display order; `focus` is the button the keyboard focus starts on.
    MessageDialog(MessageKind kind, const QString& text, QList<Button> buttons, Button focus,
                  QWidget* parent = nullptr);

    /// The button that closed the dialog; the Escape button when it was closed otherwise.
    Button Pressed() const { return pressed_; }
    QPushButton* ButtonWidget(Button b) const;
    /// Shows the dialog modally with the arrow cursor and returns the pressed button.
    Button Run();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QList<QPair<Button, QPushButton*>> buttons_;
    Button focus_;
    Button escape_;
    Button pressed_;
};

/// The message forms every window uses.
void ShowMessage(QWidget* parent, MessageKind kind, const QString& text);
bool AskYesNo(QWidget* parent, MessageKind kind, const QString& text, bool focusYes);
Answer AskYesNoCancel(QWidget* parent, const QString& text, bool focusYes);
bool AskOkCancel(QWidget* parent, const QString& text, bool focusOk);

} // namespace tavrinel::gui
