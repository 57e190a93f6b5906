#pragma once
/// \file
/// A window that reacts to the numbered notifications windows send each other.

#include <QString>
#include <cstdint>

namespace tavrinel::gui {

class NotificationTarget {
public:
    virtual ~NotificationTarget() = default;
    /// Handles a notification it knows and returns its answer; 0 for the others.
    virtual std::intptr_t Notify(int message, std::intptr_t w, std::intptr_t l) = 0;
};

/// Delivers notifications: to the main window, to every child window (most recently opened
/// first), and the posted status text.
class NotificationHub {
public:
    virtual ~NotificationHub() = default;
    virtual std::intptr_t NotifyMain(int message, std::intptr_t w, std::intptr_t l) = 0;
    virtual void NotifyChildren(int message, std::intptr_t w, std::intptr_t l) = 0;
    virtual void PostStatusText(const QString* text) = 0;
};

} // namespace tavrinel::gui
