#pragma once
/// \file
/// The alignment mismatch dialog: the automatic alignment shows which two files do not
/// correspond and why, and offers two ways on (fix the place in the alignment editor, or
/// ignore or cancel).

#include <QDialog>

class QPushButton;

namespace tavrinel::gui {

class AlignErrorDialog : public QDialog {
public:
    AlignErrorDialog(const QString& pivotFile, const QString& otherFile, const QString& message,
                     const QString& secondButton, const QString& firstButton,
                     QWidget* parent = nullptr);

    QPushButton* FirstButton() const { return first_; }
    QPushButton* SecondButton() const { return second_; }
    /// Shows the dialog modally with the arrow cursor: 1 when the first button was pressed,
    /// 2 for the second (also when the dialog was closed otherwise).
    int Run();

private:
    QPushButton* first_;
    QPushButton* second_;
    int pressed_ = 2;
};

} // namespace tavrinel::gui
