#pragma once
/// \file
/// A window that reacts to the notifications windows send each other, and the hub that
/// delivers them.

#include "platform/notification.h"

#include <QString>

namespace tavrinel::gui {

class NotificationTarget {
public:
    virtual ~NotificationTarget() = default;
    /// Handles a notification it knows and ignores the others.
    virtual void Notify(const Notification& note) = 0;
};

/// Delivers notifications: to the main window, to every child window (most recently opened
/// first), and the posted status text.
class NotificationHub {
public:
    virtual ~NotificationHub() = default;
    virtual void NotifyMain(const Notification& note) = 0;
    virtual void NotifyChildren(const Notification& note) = 0;
    virtual void PostStatusText(const QString* text) = 0;
};

} // namespace tavrinel::gui
