/*
 * Edits frequency and collocation options for every language while showing one at a time: forms_
 * holds one form per language, loaded from ShownFreqOptions. Switching the language combo first
 * stores the widgets into the form being left, then shows the new one. Stop lists are copied per
 * language on first use into stopLists_ and edited through StopListDialog. Changed compares every
 * form and edited stop list with the session, and Apply stores the visible form before applying
 * each language.
 */
#include "gui/freq/freq_options_dialog.h"

#include "gui/freq/stop_list_dialog.h"
#include "session/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

/// A number edit: digits and backspace only, any other key beeps and is dropped.
class DigitsEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Keys with no printable text, such as backspace, arrows and shortcuts, pass through; a
    // printable character that is not a digit is beeped at and swallowed.
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        const bool typed = !text.isEmpty() && text.front().isPrint();
        if (typed && !text.front().isDigit()) {
            QApplication::beep();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

QString Number(std::int32_t value) {
    return QString::number(value);
}

// The text is parsed under the field's NumberEditRule.
std::int32_t Read(const QLineEdit* box, const NumberEditRule& rule) {
    return ReadNumberEdit(box->text().toStdString(), rule);
}

} // namespace

FreqOptionsDialog::FreqOptionsDialog(Session& session, int language, bool fixedLanguage,
                                     QWidget* parent)
    : ApplyingDialog(parent), session_(session), stopLists_(session.LanguagesCount),
      shown_(language), language_(new QComboBox), minimum_(new DigitsEdit),
      maximum_(new DigitsEdit), lines_(new DigitsEdit), highlight_(new DigitsEdit),
      maximumLabel_(new QLabel("Ma&ximum Frequency:")),
      allWords_(new QRadioButton("Count &all words")),
      contentWords_(new QRadioButton("&Content words only")), edit_(new QPushButton("&Edit...")),
      ignoreCase_(new QCheckBox("&Ignore case of letters")), skipTags_(new QCheckBox("Skip &tags")),
      span_(new QComboBox) {
    setWindowTitle("Frequency and Collocation Options");
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        forms_.push_back(ShownFreqOptions(session, lang));
        language_->addItem(QString::fromStdString(session.Language(lang).LanguageName));
    }
    // The index is set before the currentIndexChanged connection below exists, so this does not
    // store a form.
    language_->setCurrentIndex(language);
    language_->setEnabled(!fixedLanguage);
    // The four entries give spans 1 to 4 at indexes 0 to 3.
    span_->addItems({"1L-1R", "2L-2R", "3L-3R", "4L-4R"});
    maximumLabel_->setBuddy(maximum_);

    auto* numbers = new QFormLayout;
    numbers->addRow("Lan&guage:", language_);
    numbers->addRow("Mi&nimum Frequency:", minimum_);
    numbers->addRow(maximumLabel_, maximum_);
    numbers->addRow("Maximum &Lines:", lines_);
    auto* stopGroup = new QGroupBox(" Stop List Options ");
    auto* stopLayout = new QVBoxLayout(stopGroup);
    auto* contentRow = new QHBoxLayout;
    contentRow->addWidget(contentWords_);
    contentRow->addWidget(edit_);
    stopLayout->addWidget(allWords_);
    stopLayout->addLayout(contentRow);
    auto* collocGroup = new QGroupBox(" Collocate ");
    auto* collocLayout = new QFormLayout(collocGroup);
    collocLayout->addRow("Collocate Span:", span_);
    auto* highlightRow = new QHBoxLayout;
    highlightRow->addWidget(highlight_);
    highlightRow->addWidget(new QLabel("Collocates"));
    collocLayout->addRow("Highlight top:", highlightRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addWidget(stopGroup);
    layout->addWidget(ignoreCase_);
    layout->addWidget(skipTags_);
    layout->addWidget(collocGroup);
    layout->addWidget(OkCancelButtons());

    connect(language_, &QComboBox::currentIndexChanged, this, [this](int lang) {
        // The form being left must be stored before ShowForm changes shown_, or its edits would go
        // into the new language's form.
        StoreForm();
        ShowForm(lang);
    });
    connect(maximum_, &QLineEdit::textChanged, this,
            [this] { maximumLabel_->setEnabled(Read(maximum_, kMaximumFrequencyRule) != 0); });
    connect(contentWords_, &QRadioButton::clicked, this, [this] {
        // Picking content words with an empty stop list moves focus to Edit; this also makes the
        // language's stop list copy.
        if (StopListCopy(shown_).Words().empty())
            edit_->setFocus();
    });
    connect(edit_, &QPushButton::clicked, this, &FreqOptionsDialog::EditStopList);
    ShowForm(language);
}

bool FreqOptionsDialog::Run(Session& session, int language, bool fixedLanguage, QWidget* parent) {
    FreqOptionsDialog dialog(session, language, fixedLanguage, parent);
    return dialog.exec() == QDialog::Accepted;
}

StopListEdit& FreqOptionsDialog::StopListCopy(int language) {
    auto& copy = stopLists_[static_cast<std::size_t>(language)];
    // The copy starts from the session's stop list and lower-case map of that language.
    if (!copy)
        copy.emplace(session_.Language(language).StopList,
                     session_.Language(language).LowerCaseMap);
    return *copy;
}

void FreqOptionsDialog::ShowForm(int language) {
    shown_ = language;
    const FreqOptionsForm& form = forms_[static_cast<std::size_t>(language)];
    const FreqSettings& s = form.Settings;
    minimum_->setText(Number(s.MinimumFrequency));
    maximum_->setText(Number(s.MaximumFrequency));
    maximumLabel_->setEnabled(s.MaximumFrequency != 0);
    lines_->setText(Number(s.MaximumLines));
    (form.ContentWordsOnly ? contentWords_ : allWords_)->setChecked(true);
    ignoreCase_->setChecked(s.IgnoreCase);
    skipTags_->setChecked(s.SkipTags);
    // Out-of-range spans are clamped: 7 shows as index 3 (span 4), 0 as index 0 (span 1).
    span_->setCurrentIndex(std::clamp(s.CollocateSpan, 1, 4) - 1);
    highlight_->setText(Number(s.CollocHighLightTop));
}

FreqOptionsForm FreqOptionsDialog::Collected() const {
    // Starting from the stored form keeps any form fields these widgets do not show.
    FreqOptionsForm form = forms_[static_cast<std::size_t>(shown_)];
    FreqSettings& s = form.Settings;
    s.MinimumFrequency = Read(minimum_, kMinimumFrequencyRule);
    s.MaximumFrequency = Read(maximum_, kMaximumFrequencyRule);
    s.MaximumLines = Read(lines_, kMaximumLinesRule);
    s.IgnoreCase = ignoreCase_->isChecked();
    s.SkipTags = skipTags_->isChecked();
    // With no current item (index -1) the span becomes 1.
    s.CollocateSpan = std::max(span_->currentIndex(), 0) + 1;
    s.CollocHighLightTop = Read(highlight_, kHighlightTopRule);
    form.ContentWordsOnly = contentWords_->isChecked();
    return form;
}

void FreqOptionsDialog::StoreForm() {
    forms_[static_cast<std::size_t>(shown_)] = Collected();
}

void FreqOptionsDialog::EditStopList() {
    // Editing the stop list also selects content words.
    contentWords_->setChecked(true);
    StopListDialog dialog(session_, shown_, StopListCopy(shown_), this);
    dialog.exec();
}

bool FreqOptionsDialog::StopListEdited(int language) const {
    const auto& copy = stopLists_[static_cast<std::size_t>(language)];
    // A language whose stop list was never copied counts as unedited.
    return copy && !copy->SameAs(session_.Language(language).StopList);
}

bool FreqOptionsDialog::Changed() const {
    for (int lang = 0; lang < static_cast<int>(forms_.size()); ++lang) {
        const FreqOptionsForm form =
            lang == shown_ ? Collected() : forms_[static_cast<std::size_t>(lang)];
        if (form != ShownFreqOptions(session_, lang) || StopListEdited(lang))
            return true;
    }
    return false;
}

bool FreqOptionsDialog::Apply() {
    // Stores the visible form so that the language on screen is applied with its current values.
    StoreForm();
    for (int lang = 0; lang < static_cast<int>(forms_.size()); ++lang) {
        auto& copy = stopLists_[static_cast<std::size_t>(lang)];
        ApplyFreqOptions(session_, lang, forms_[static_cast<std::size_t>(lang)],
                         StopListEdited(lang) ? &*copy : nullptr);
    }
    // Apply has no failing case here, so it returns true every time.
    return true;
}

} // namespace tavrinel::gui
