/*
 * Builds modal message boxes with an icon for the kind, plain word-wrapped text and a row of push
 * buttons in the order given. Each button stores itself in pressed_ and closes the dialog. reject,
 * reached by Escape or the close box, stores the escape button instead, so Run reports which
 * answer ended the dialog. The free functions fix the button sets and turn the result into a bool
 * or an Answer.
 */
#include "gui/ui/message_dialog.h"

#include "gui/ui/fonts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

const char* Caption(Button b) {
    switch (b) {
    case Button::Ok:
        return "OK";
    case Button::Cancel:
        return "Cancel";
    case Button::Yes:
        return "Yes";
    case Button::No:
        return "No";
    }
    return "";
}

QStyle::StandardPixmap IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MessageKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MessageKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

/// Escape answers "Cancel" when present, else "No", else "OK".
Button EscapeOf(const QList<Button>& buttons) {
    // For example, {Yes, No} gives No and {Ok} gives Ok; any list holding Cancel gives Cancel,
    // whatever else it holds.
    for (Button b : {Button::Cancel, Button::No})
        if (buttons.contains(b))
            return b;
    return Button::Ok;
}

} // namespace

MessageDialog::MessageDialog(MessageKind kind, const QString& text, QList<Button> buttons,
                             Button focus, QWidget* parent)
    : QDialog(parent), focus_(focus), escape_(EscapeOf(buttons)), pressed_(escape_) {
    setWindowTitle(MessageTitle(kind));
    setFont(DialogFont());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel;
    int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(IconOf(kind)).pixmap(size, size));
    auto* label = new QLabel(text);
    // Plain text, so markup-like characters in the message show exactly as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (Button b : buttons) {
        auto* w = new QPushButton(Caption(b));
        // autoDefault lets whichever button has focus answer Enter.
        w->setAutoDefault(true);
        buttonRow->addWidget(w);
        buttons_.append({b, w});
        connect(w, &QPushButton::clicked, this, [this, b] {
            pressed_ = b;
            // Every button closes with Accepted; the answer lives in pressed_, not in exec's
            // return value.
            done(QDialog::Accepted);
        });
    }
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttonRow);
    // Fixed size: the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // "OK" or "Yes" is the default button; the focused button takes Enter while it has focus.
    for (Button b : {Button::Ok, Button::Yes})
        if (QPushButton* w = ButtonWidget(b))
            w->setDefault(true);
}

// A linear search that returns nullptr when `b` is not among the buttons; the callers here check
// for that.
QPushButton* MessageDialog::ButtonWidget(Button b) const {
    for (const auto& [button, widget] : buttons_)
        if (button == b)
            return widget;
    return nullptr;
}

void MessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus is set after the base showEvent, so it lands on the chosen button.
    if (QPushButton* w = ButtonWidget(focus_))
        w->setFocus(Qt::OtherFocusReason);
}

void MessageDialog::reject() {
    pressed_ = escape_;
    QDialog::reject();
}

Button MessageDialog::Run() {
    // The override cursor replaces any busy cursor while the dialog waits, and it is popped once
    // exec returns.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
    return pressed_;
}

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text) {
    MessageDialog(kind, text, {Button::Ok}, Button::Ok, parent).Run();
}

bool AskYesNo(QWidget* parent, MessageKind kind, const QString& text, bool focusYes) {
    MessageDialog d(kind, text, {Button::Yes, Button::No}, focusYes ? Button::Yes : Button::No,
                    parent);
    return d.Run() == Button::Yes;
}

Answer AskYesNoCancel(QWidget* parent, const QString& text, bool focusYes) {
    MessageDialog d(MessageKind::Confirmation, text, {Button::Yes, Button::No, Button::Cancel},
                    focusYes ? Button::Yes : Button::No, parent);
    switch (d.Run()) {
    case Button::Yes:
        return Answer::Yes;
    case Button::No:
        return Answer::No;
    default:
        // Cancel, and any other value, becomes Answer::Cancel.
        return Answer::Cancel;
    }
}

bool AskOkCancel(QWidget* parent, const QString& text, bool focusOk) {
    MessageDialog d(MessageKind::Confirmation, text, {Button::Ok, Button::Cancel},
                    focusOk ? Button::Ok : Button::Cancel, parent);
    return d.Run() == Button::Ok;
}

} // namespace tavrinel::gui
