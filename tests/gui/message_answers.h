#pragma once
/// \file
/// Answers to the program's message dialogs in widget tests.

#include "gui/ui/message_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tavrinel::gui {

/// Presses `button` of the next message dialog once it is shown, and keeps its text in `text`
/// when given.
inline void AnswerNextMessage(Button button, QString* text = nullptr) {
    QTimer::singleShot(0, [button, text] {
        auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (text && !label->text().isEmpty())
                *text = label->text();
        dialog->ButtonWidget(button)->click();
    });
}

} // namespace tavrinel::gui
