/*
 * Edits one language's search options: hit limit and frequency, context type and size, wildcard
 * and separator characters, a word span, and three history boxes for delimiter, skipping and equal
 * characters. Show loads a SearchOptionsForm into the widgets, and Collect reads them back,
 * converting character boxes through the language's code page. Context sizes are kept per type in
 * sizes_, and shownType_ marks which entry the size box is editing. OK hands the collected form to
 * ApplySearchOptions, which either stores it or names a box to focus.
 */
#include "gui/search/search_options_dialog.h"

#include "gui/corpus/sentence_options_dialog.h"
#include "gui/search/headings_dialog.h"
#include "gui/search/history_box.h"
#include "gui/ui/display_line.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

/// The hit limit box takes up to ten digits.
constexpr int kMaxHitsDigits = 10;

// Indices into chars_: the first three boxes sit in the Wildcards group, Span and Separator in the
// Special Characters group.
enum class CharBoxIndex : int { ZeroOrMore, ZeroOrOne, ExactlyOne, Span, Separator };

// A one-character box about three wide letters wide.
QLineEdit* OneCharBox() {
    auto* box = new QLineEdit;
    box->setMaxLength(1);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance("MMM"));
    return box;
}

QSpinBox* UpDown(int minimum, int maximum) {
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

SearchOptionsDialog::SearchOptionsDialog(Session& session, bool languageFixed, int language,
                                         QWidget* parent)
    : QDialog(parent), session_(session) {
    setWindowTitle("Search Options");
    language_ = new QComboBox;
    // A list index is a language index, which Language() returns.
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        language_->addItem(QString::fromStdString(session.Language(lang).LanguageName));
    language_->setCurrentIndex(language);
    // With a fixed language the list is shown but cannot be changed.
    language_->setEnabled(!languageFixed);

    auto* languageRow = new QFormLayout;
    languageRow->addRow("&Language:", language_);
    headings_ = new QPushButton("&Headings...");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->addButton(headings_, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(languageRow);
    auto* groups = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(HitsGroup());
    leftColumn->addWidget(WildcardsGroup());
    leftColumn->addStretch();
    groups->addLayout(leftColumn);
    groups->addWidget(SpecialGroup());
    layout->addLayout(groups);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Headings edits the language currently chosen in the list.
    connect(headings_, &QPushButton::clicked, this,
            [this] { HeadingsDialog::Run(session_, Language(), this); });
    // Collect runs first so values typed in the other boxes survive. LoadLanguageOptions fills the
    // form from the newly chosen language, and only the three history boxes are redrawn, decoded
    // in that language's code page.
    connect(language_, &QComboBox::currentIndexChanged, this, [this] {
        SearchOptionsForm form = Collect();
        LoadLanguageOptions(session_, Language(), form);
        ShowLanguageBoxes(form);
    });
    // revert_ is created by SpecialGroup, so this connect must come after the groups are built.
    connect(revert_, &QPushButton::clicked, this, [this] {
        SearchOptionsForm form = Collect();
        RevertSearchOptions(form);
        Show(form);
    });
    // Starts from the stored options of the starting language.
    Show(CurrentSearchOptions(session, language));
}

QWidget* SearchOptionsDialog::HitsGroup() {
    maxHits_ = new QLineEdit;
    maxHits_->setMaxLength(kMaxHitsDigits);
    // Digits only, up to ten of them; an empty text also passes the validator and goes into
    // MaximumHits as it is.
    maxHits_->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), maxHits_));
    frequency_ = UpDown(1, kFrequencyOfHitsMax);
    contextType_ = new QComboBox;
    // Item order must follow the ContextKind values, since Collect and ShowContextType cast the
    // item index to ContextKind.
    contextType_->addItems({"Characters", "Words", "Lines", "Sentence", "Segment"});
    size_ = new QSpinBox;
    sentenceOptions_ = new QPushButton("&Options..");
    connect(contextType_, &QComboBox::currentIndexChanged, this,
            &SearchOptionsDialog::ShowContextType);
    connect(sentenceOptions_, &QPushButton::clicked, this,
            [this] { SentenceOptionsDialog::Run(session_.Language(Language()), this); });
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(size_);
    sizeRow->addWidget(sentenceOptions_);
    auto* group = new QGroupBox(" Hits/Context ");
    auto* form = new QFormLayout(group);
    form->addRow("&Max Search Hits:", maxHits_);
    form->addRow("&Frequency of Hits:", frequency_);
    form->addRow("&Context type:", contextType_);
    form->addRow(BuddyLabel("Si&ze:", size_), sizeRow);
    return group;
}

QWidget* SearchOptionsDialog::WildcardsGroup() {
    for (QLineEdit*& box : chars_)
        box = OneCharBox();
    auto* group = new QGroupBox(" Wildcards ");
    auto* form = new QFormLayout(group);
    form->addRow("&0 or more:", chars_[Index(CharBoxIndex::ZeroOrMore)]);
    form->addRow("0 or &1:", chars_[Index(CharBoxIndex::ZeroOrOne)]);
    form->addRow("e&xactly 1:", chars_[Index(CharBoxIndex::ExactlyOne)]);
    return group;
}

QWidget* SearchOptionsDialog::SpecialGroup() {
    spanLo_ = UpDown(0, kMatchWordsLoMax);
    spanHi_ = UpDown(1, kMatchWordsHiMax);
    delimiters_ = new HistoryBox;
    skipping_ = new HistoryBox;
    equal_ = new HistoryBox;
    revert_ = new QPushButton("&Revert to default");
    auto* span = new QHBoxLayout;
    span->addWidget(chars_[Index(CharBoxIndex::Span)]);
    span->addWidget(new QLabel("matches between"));
    span->addWidget(spanLo_);
    span->addWidget(new QLabel("and"));
    span->addWidget(spanHi_);
    span->addWidget(new QLabel("words"));
    span->addStretch();
    auto* group = new QGroupBox(" Special Characters ");
    auto* form = new QFormLayout(group);
    form->addRow(span);
    form->addRow("&Tag search separator:", chars_[Index(CharBoxIndex::Separator)]);
    form->addRow(BuddyLabel("Characters to treat as &delimiters:", delimiters_));
    form->addRow(delimiters_);
    form->addRow(BuddyLabel("&Skipping characters:", skipping_));
    form->addRow(skipping_);
    form->addRow(BuddyLabel("&Equal characters:", equal_));
    form->addRow(equal_);
    form->addRow(revert_);
    return group;
}

int SearchOptionsDialog::Language() const {
    return language_->currentIndex();
}

void SearchOptionsDialog::Show(const SearchOptionsForm& form) {
    const CodePage& page = LanguageCodePageTable(session_.Language(Language()).Language);
    maxHits_->setText(QString::fromStdString(form.MaximumHits));
    frequency_->setValue(form.FrequencyOfHits);
    // sizes_ is replaced before the type is set so ShowSize reads the newly loaded sizes.
    sizes_ = form.ContextSizes;
    {
        // Blocks currentIndexChanged so that ShowContextType does not write the old size box value
        // into the new sizes_ under the previously shown type.
        QSignalBlocker keepSizes(contextType_);
        contextType_->setCurrentIndex(Underlying(form.ContextType));
    }
    ShowSize(form.ContextType);
    const std::string* chars[] = {&form.WildCard0orMore, &form.WildCard0or1, &form.WildCardExactly1,
                                  &form.WildCardMatchWords, &form.TagSearchSeparator};
    // The pointer order matches CharBoxIndex, so each value lands in the box of the same index.
    for (int i = 0; i < 5; ++i)
        chars_[i]->setText(ToDisplayText(page, *chars[i]));
    spanLo_->setValue(form.MatchWordsLo);
    spanHi_->setValue(form.MatchWordsHi);
    ShowLanguageBoxes(form);
}

void SearchOptionsDialog::ShowLanguageBoxes(const SearchOptionsForm& form) {
    const ConcordConfig& config = session_.Language(Language());
    const CodePage& page = LanguageCodePageTable(config.Language);
    QFont font = ToQFont(config.Fonts[Index(FontSlot::System)]);
    const std::pair<HistoryBox*, const std::vector<std::string>*> histories[] = {
        {delimiters_, &form.DelimiterHistory},
        {skipping_, &form.SkippingHistory},
        {equal_, &form.EqualHistory}};
    for (auto [box, history] : histories) {
        box->setFont(font);
        // SetEntries shows the first history entry; SetBytes below then replaces it with the
        // form's current value.
        box->SetEntries(*history, page);
    }
    delimiters_->SetBytes(form.Delimiters);
    skipping_->SetBytes(form.Skipping);
    equal_->SetBytes(form.Equal);
}

void SearchOptionsDialog::ShowContextType(int type) {
    // Saves the value being edited under the type shown before the switch. Example: typing 40
    // under Words and then choosing Lines stores 40 in the Words slot and shows the Lines slot.
    sizes_[Index(shownType_)] = size_->value();
    ShowSize(static_cast<ContextKind>(type));
}

void SearchOptionsDialog::ShowSize(ContextKind type) {
    shownType_ = type;
    const ContextSizeLimit& limit = kContextSizeLimits[Index(type)];
    // Range and step come from kContextSizeLimits for the type; with the range set first, the
    // stored size is clamped only to this type's limits.
    size_->setRange(limit.Minimum, limit.Maximum);
    size_->setSingleStep(limit.Step);
    size_->setValue(sizes_[Index(type)]);
    // Sentences and segments hide the size box, but their stored size is still loaded into it and
    // collected from it.
    size_->setVisible(type != ContextKind::Sentences && type != ContextKind::Segments);
    sentenceOptions_->setVisible(type == ContextKind::Sentences);
}

SearchOptionsForm SearchOptionsDialog::Collect() const {
    const CodePage& page = LanguageCodePageTable(session_.Language(Language()).Language);
    auto bytes = [&page](const QLineEdit* box) { return page.FromUtf8(box->text().toStdString()); };
    SearchOptionsForm form;
    form.MaximumHits = maxHits_->text().toStdString();
    form.FrequencyOfHits = frequency_->value();
    form.ContextType = static_cast<ContextKind>(contextType_->currentIndex());
    form.ContextSizes = sizes_;
    // sizes_ holds the shown type's size only as of the last switch, so the live box value is
    // written over it here.
    form.ContextSizes[Index(shownType_)] = size_->value();
    form.WildCard0orMore = bytes(chars_[Index(CharBoxIndex::ZeroOrMore)]);
    form.WildCard0or1 = bytes(chars_[Index(CharBoxIndex::ZeroOrOne)]);
    form.WildCardExactly1 = bytes(chars_[Index(CharBoxIndex::ExactlyOne)]);
    form.WildCardMatchWords = bytes(chars_[Index(CharBoxIndex::Span)]);
    form.TagSearchSeparator = bytes(chars_[Index(CharBoxIndex::Separator)]);
    form.MatchWordsLo = spanLo_->value();
    form.MatchWordsHi = spanHi_->value();
    form.Delimiters = delimiters_->Bytes();
    form.Skipping = skipping_->Bytes();
    form.Equal = equal_->Bytes();
    form.DelimiterHistory = delimiters_->Entries();
    form.SkippingHistory = skipping_->Entries();
    form.EqualHistory = equal_->Entries();
    return form;
}

void SearchOptionsDialog::accept() {
    // Stored closes the dialog; the other outcomes keep it open and focus the box concerned: equal
    // characters or delimiters.
    switch (ApplySearchOptions(session_, Language(), Collect(), session_.ui())) {
    case OptionsOutcome::Stored:
        QDialog::accept();
        break;
    case OptionsOutcome::EqualCharsWrong:
        equal_->setFocus();
        break;
    case OptionsOutcome::Declined:
        delimiters_->setFocus();
        break;
    }
}

// True only when OK stored the options.
bool SearchOptionsDialog::Run(Session& session, bool languageFixed, int language, QWidget* parent) {
    SearchOptionsDialog dialog(session, languageFixed, language, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tavrinel::gui
