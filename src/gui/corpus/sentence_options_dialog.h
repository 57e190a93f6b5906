#pragma once
/// \file
/// The "Sentence Options" dialog: the sentence delimiters of one language, smart abbreviation
/// detection, trailing quotes, and the way to the exception list.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavrinel {
class ConcordConfig;
namespace gui {

class SentenceOptionsDialog : public QDialog {
    Q_OBJECT
public:
    SentenceOptionsDialog(ConcordConfig& language, QWidget* parent = nullptr);

    /// Shows the dialog for a language; true when OK stored the options.
    static bool Run(ConcordConfig& language, QWidget* parent);

    QLineEdit* Delimiters() const { return delimiters_; }
    QCheckBox* SmartAbbreviations() const { return smart_; }
    QCheckBox* TrailingQuotes() const { return quotes_; }
    QPushButton* ExceptionsButton() const { return exceptions_; }

    /// OK: the delimiters without spaces and both check boxes go to the language.
    void accept() override;

private:
    ConcordConfig& language_;
    QLineEdit* delimiters_;
    QCheckBox* smart_;
    QCheckBox* quotes_;
    QPushButton* exceptions_;
};

} // namespace gui
} // namespace tavrinel
