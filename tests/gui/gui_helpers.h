#pragma once
/// \file
/// Small helpers of the widget tests: a hub that delivers no notification, and the text of a
/// printed PDF file.

#include "gui/ui/notification_target.h"

#include <QProcess>
#include <QString>

namespace tavrinel::test {

/// Delivers nothing: a window under test talks to no other window.
struct QuietHub : gui::NotificationHub {
    void NotifyMain(const Notification&) override {}
    void NotifyChildren(const Notification&) override {}
    void PostStatusText(const QString*) override {}
};

/// The text of a PDF file as pdftotext reads it.
inline QString PdfText(const QString& pdf) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", pdf, "-"});
    reader.waitForFinished(-1);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace tavrinel::test
