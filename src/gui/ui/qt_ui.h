/*
 * QtUi keeps the parent widget that dialogs open over and an optional notification hub. SetParent
 * and SetHub can replace either one at any time.
 */
#pragma once
/// \file
/// The desktop implementation of core's user-interface services.

#include "platform/ui.h"

class QWidget;

namespace tavrinel::gui {

class NotificationHub;

class QtUi : public Ui {
public:
    /// Dialogs open over `parent` (may be null); notifications go through `hub` once set.
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    // Only dialogs and forms created after this call use the new parent.
    void SetParent(QWidget* parent) { parent_ = parent; }
    // While hub_ is null, NotifyMain, NotifyChildren and PostStatusText forward nothing. Passing
    // null turns forwarding off again.
    void SetHub(NotificationHub* hub) { hub_ = hub; }

    void ShowMessage(MessageKind kind, const std::string& text) override;
    bool AskYesNo(MessageKind kind, const std::string& text, bool focusYes) override;
    Answer AskYesNoCancel(const std::string& text, bool focusYes) override;
    bool AskOkCancel(const std::string& text, bool focusOk) override;
    std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;
    std::unique_ptr<Progress> CreateProgress(ProgressMode mode, const std::string& title,
                                             const std::string& text, int maximum, int minimum,
                                             const std::string& specialText) override;
    std::unique_ptr<SearchProgress> CreateSearchProgress(const SearchProgressSetup& setup) override;
    void ProcessPendingEvents() override;
    void SetWaitCursor(bool busy) override;
    void NotifyMain(const Notification& note) override;
    void NotifyChildren(const Notification& note) override;
    void PostStatusText(std::optional<std::string> text) override;
    int ShowAlignError(const std::string& pivotFile, const std::string& otherFile,
                       const std::string& message, const std::string& secondButton,
                       const std::string& firstButton) override;

    using Ui::AskYesNo;

private:
    // This may be null, in which case dialogs open without a parent.
    QWidget* parent_;
    // This stays null until SetHub is called.
    NotificationHub* hub_ = nullptr;
};

} // namespace tavrinel::gui
