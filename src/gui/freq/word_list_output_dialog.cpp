/*
 * Builds the save or print options dialog of a word list window and reads its controls back as a
 * WordListOutputChoice. A window of every language gets a combo box whose first entry is "All". A
 * single-language window gets only a label, and language_ stays null, which Choice checks for.
 * Printing adds a "Printer..." button that runs the caller's setup callback.
 */
#include "gui/freq/word_list_output_dialog.h"

#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace tavrinel::gui {

WordListOutputDialog::WordListOutputDialog(const Session& session, int language,
                                           const WordListOutputChoice& choice, bool printing,
                                           const std::function<void()>& printerSetup,
                                           QWidget* parent)
    : QDialog(parent), lines_(new QSpinBox),
      pct_(new QCheckBox("Include &frequencies with words")) {
    setWindowTitle(printing ? "Frequency - Print Options" : "Frequency - Save as File Options");
    auto* form = new QFormLayout(this);
    if (language < 0) {
        language_ = new QComboBox;
        language_->addItem("All");
        for (int lang = 0; lang < session.LanguagesCount; ++lang)
            language_->addItem(QString::fromStdString(session.Language(lang).LanguageName));
        // Entry 0 is "All", so a stored language -1 selects index 0 and language n selects index
        // n+1; language 2 selects the fourth entry.
        language_->setCurrentIndex(choice.Output.Language + 1);
        form->addRow("&Language:", language_);
    } else {
        form->addRow(
            new QLabel(QString("Language: %1")
                           .arg(QString::fromStdString(session.Language(language).LanguageName))));
    }
    lines_->setRange(0, 32767);
    lines_->setSingleStep(25);
    lines_->setValue(choice.Output.LineLimit);
    form->addRow("&Maximum number of lines to save:", lines_);
    form->addRow(new QLabel("(0 indicates no limit)"));
    pct_->setChecked(choice.WithPct);
    form->addRow(pct_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    if (printing) {
        QPushButton* printer = buttons->addButton("Printer...", QDialogButtonBox::ActionRole);
        // The lambda holds its own copy of the callback, so it does not depend on the caller's
        // reference staying alive.
        connect(printer, &QPushButton::clicked, this, [printerSetup] { printerSetup(); });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

WordListOutputChoice WordListOutputDialog::Choice() const {
    WordListOutputChoice choice;
    // This undoes the +1 offset, so "All" gives -1. Without a combo box the language is 0, the
    // only list of a single-language window.
    choice.Output.Language = language_ ? language_->currentIndex() - 1 : 0;
    choice.Output.LineLimit = lines_->value();
    choice.WithPct = pct_->isChecked();
    return choice;
}

} // namespace tavrinel::gui
