/*
 * Builds a modal error box with the critical icon, three plain-text lines (the pivot file, the
 * other file and the message) and two centred buttons. Each button stores its answer, 1 for the
 * first and 2 for the second, then accepts the dialog. Run resets the answer to 2 before showing,
 * so Escape or closing the window counts as the second button. The constructor takes the second
 * button's caption before the first's.
 */
#include "gui/align/align_error_dialog.h"

#include "gui/ui/fonts.h"
#include "platform/ui.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tavrinel::gui {

AlignErrorDialog::AlignErrorDialog(const QString& pivotFile, const QString& otherFile,
                                   const QString& message, const QString& secondButton,
                                   const QString& firstButton, QWidget* parent)
    : QDialog(parent), first_(new QPushButton(firstButton)),
      second_(new QPushButton(secondButton)) {
    setWindowTitle(MessageTitle(MessageKind::Error));
    setFont(DialogFont());
    // Removes the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel;
    int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
    auto* text = new QVBoxLayout;
    for (const QString& line : {pivotFile, otherFile, message}) {
        auto* label = new QLabel(line);
        // Plain text shows file names and messages exactly as written, even when they look like
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        text->addWidget(label);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The first button is added first, so it sits on the left.
    for (auto [button, answer] : {std::pair{first_, 1}, std::pair{second_, 2}}) {
        button->setAutoDefault(true);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, answer = answer] {
            pressed_ = answer;
            accept();
        });
    }
    buttons->addStretch();
    // The first button is the default, so Enter answers 1.
    first_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // The dialog keeps the size of its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int AlignErrorDialog::Run() {
    pressed_ = 2;
    // The arrow cursor replaces any override cursor while the dialog is open; it is restored once
    // exec returns.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
    return pressed_;
}

} // namespace tavrinel::gui
