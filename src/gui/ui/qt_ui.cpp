/*
 * Each core user-interface call is carried over to Qt here: text arguments become QStrings, every
 * dialog and progress form opens over parent_, and the notification calls go to hub_ only when one
 * has been set. The two fields are the only state the methods share, and SetParent or SetHub may
 * change them between calls.
 */
#include "gui/ui/qt_ui.h"

#include "gui/align/align_error_dialog.h"
#include "gui/search/search_progress_form.h"
#include "gui/ui/input_query.h"
#include "gui/ui/message_dialog.h"
#include "gui/ui/notification_target.h"
#include "gui/ui/progress_form.h"

#include <QApplication>

namespace tavrinel::gui {

void QtUi::ShowMessage(MessageKind kind, const std::string& text) {
    gui::ShowMessage(parent_, kind, QString::fromStdString(text));
}

bool QtUi::AskYesNo(MessageKind kind, const std::string& text, bool focusYes) {
    return gui::AskYesNo(parent_, kind, QString::fromStdString(text), focusYes);
}

Answer QtUi::AskYesNoCancel(const std::string& text, bool focusYes) {
    return gui::AskYesNoCancel(parent_, QString::fromStdString(text), focusYes);
}

bool QtUi::AskOkCancel(const std::string& text, bool focusOk) {
    return gui::AskOkCancel(parent_, QString::fromStdString(text), focusOk);
}

std::optional<std::string> QtUi::InputQuery(const std::string& title, const std::string& prompt,
                                            const std::string& initial) {
    auto text =
        gui::InputQuery(parent_, QString::fromStdString(title), QString::fromStdString(prompt),
                        QApplication::font(), QString::fromStdString(initial));
    // A dialog that was cancelled gives no text, and that becomes nullopt. Any other answer, even
    // an empty one, is converted back to a std::string.
    if (!text)
        return std::nullopt;
    return text->toStdString();
}

std::unique_ptr<Progress> QtUi::CreateProgress(ProgressMode mode, const std::string& title,
                                               const std::string& text, int maximum, int minimum,
                                               const std::string& specialText) {
    // The form is built over the parent set at this moment. Ownership passes to the caller through
    // the unique_ptr.
    return std::make_unique<ProgressForm>(mode, QString::fromStdString(title),
                                          QString::fromStdString(text), maximum, minimum,
                                          QString::fromStdString(specialText), parent_);
}

std::unique_ptr<SearchProgress> QtUi::CreateSearchProgress(const SearchProgressSetup& setup) {
    return std::make_unique<SearchProgressForm>(setup, parent_);
}

void QtUi::ProcessPendingEvents() {
    QApplication::processEvents();
}

void QtUi::SetWaitCursor(bool busy) {
    // Qt keeps override cursors on a stack, so each call with true needs a matching call with
    // false. Otherwise the wait cursor stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUi::NotifyMain(const Notification& note) {
    if (hub_)
        hub_->NotifyMain(note);
    // Pending events are processed even when no hub is set.
    QApplication::processEvents();
}

void QtUi::NotifyChildren(const Notification& note) {
    if (hub_)
        hub_->NotifyChildren(note);
}

void QtUi::PostStatusText(std::optional<std::string> text) {
    if (!hub_)
        return;
    // The hub is given a pointer: null when no text was passed, otherwise the address of this
    // local, which exists only during this call.
    QString value = text ? QString::fromStdString(*text) : QString();
    hub_->PostStatusText(text ? &value : nullptr);
}

int QtUi::ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                         const std::string& message, const std::string& secondButton,
                         const std::string& firstButton) {
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // The dialog runs modally over parent_, and its integer result is passed back unchanged.
    return AlignErrorDialog(text(pivotFile), text(otherFile), text(message), text(secondButton),
                            text(firstButton), parent_)
        .Run();
}

} // namespace tavrinel::gui
