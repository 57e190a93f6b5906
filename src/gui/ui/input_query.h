#pragma once
/// \file
/// The one-line input dialog: a prompt, an edit box, "OK" and "Cancel".

#include <QDialog>
#include <optional>

class QLineEdit;

namespace tavrinel::gui {

class InputQueryForm : public QDialog {
    Q_OBJECT
public:
    InputQueryForm(const QString& title, const QString& prompt, const QFont& font,
                   const QString& initial, QWidget* parent = nullptr);
    QLineEdit* Edit() const { return edit_; }

private:
    QLineEdit* edit_;
};

/// The edit box's text when "OK" closed the dialog; nothing when it was cancelled.
std::optional<QString> InputQuery(QWidget* parent, const QString& title, const QString& prompt,
                                  const QFont& font, const QString& initial = {});

} // namespace tavrinel::gui
