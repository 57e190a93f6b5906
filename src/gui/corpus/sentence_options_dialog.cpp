/*
 * Shows one language's sentence delimiters, converted through its code page, plus the
 * smart-abbreviation and trailing-quote flags, and writes all three back only in accept(). The
 * Exceptions button runs SentenceExceptionsDialog directly on the same configuration, so a list
 * stored there stays stored even if this dialog is then cancelled.
 */
#include "gui/corpus/sentence_options_dialog.h"

#include "corpus/sentence_rules.h"
#include "gui/corpus/sentence_exceptions_dialog.h"
#include "gui/ui/display_line.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "session/concord_config.h"
#include "settings/languages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {

SentenceOptionsDialog::SentenceOptionsDialog(ConcordConfig& language, QWidget* parent)
    : QDialog(parent), language_(language) {
    setWindowTitle("Sentence Options");
    const CodePage& page = LanguageCodePageTable(language.Language);
    delimiters_ = new QLineEdit(ToDisplayText(page, language.SentDelimiters));
    delimiters_->setFont(ToQFont(language.Fonts[SystemFont]));
    smart_ = new QCheckBox("Smart &Abbreviations Detect");
    smart_->setChecked(language.SmartAbbrDetect);
    quotes_ = new QCheckBox("Include Trailing Quotes");
    quotes_->setChecked(language.IncludeTrailingQuotes);
    exceptions_ = new QPushButton("&Exceptions...");
    // The initial state must be set by hand: toggled only fires on later changes of the check box.
    exceptions_->setEnabled(!smart_->isChecked());
    // The exception list is not used while abbreviations are told by their form.
    connect(smart_, &QCheckBox::toggled, exceptions_, &QWidget::setDisabled);
    connect(exceptions_, &QPushButton::clicked, this,
            [this] { SentenceExceptionsDialog::Run(language_, this); });

    auto* form = new QFormLayout;
    form->addRow("Sentence &Delimiters:", delimiters_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(smart_);
    layout->addWidget(quotes_);
    layout->addWidget(exceptions_, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    // The dialog keeps the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SentenceOptionsDialog::accept() {
    const CodePage& page = LanguageCodePageTable(language_.Language);
    // The edited text is turned back from UTF-8 into the code page before SentDelimitersOf derives
    // the stored delimiters from it.
    language_.SentDelimiters = SentDelimitersOf(page.FromUtf8(delimiters_->text().toStdString()));
    language_.SmartAbbrDetect = smart_->isChecked();
    language_.IncludeTrailingQuotes = quotes_->isChecked();
    QDialog::accept();
}

bool SentenceOptionsDialog::Run(ConcordConfig& language, QWidget* parent) {
    SentenceOptionsDialog dialog(language, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tavrinel::gui
