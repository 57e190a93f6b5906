/*
 * Shows candidate words with a formatted rank in a chooser, taking them from the fill callback
 * when the chooser is built and again each time the options callback reports an accepted edit.
 * Selected maps selected rows back to the stored candidates by row position, so items_ and the
 * rows must stay in the same order. The options form builds spin boxes and threshold edits from a
 * HotWordsOptionsValues, Values reads them back over a copy of the opening values, and Changed
 * compares the two. accept and reject use Changed to decide whether to store defaults, to close as
 * accepted or rejected, or to ask first.
 */
#include "gui/results/hot_words_dialogs.h"

#include "gui/ui/message_dialog.h"
#include "platform/code_page.h"
#include "session/session.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <limits>

namespace tavrinel::gui {
namespace {

constexpr int kRankColumn = 0;
constexpr int kWordColumn = 1;

// Two decimals in a field at least four characters wide, e.g. 3.14159 gives "3.14" and 0.5 gives
// "0.50".
QString Rank(long double score) {
    char text[64];
    std::snprintf(text, sizeof text, "%4.2Lf", score);
    return QString::fromLatin1(text);
}

QSpinBox* SpinBox(int minimum, int maximum, int value) {
    auto* box = new QSpinBox;
    // The range is set before the value because a QSpinBox starts with the range 0 to 99 and would
    // clamp a larger value to 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

HotWordsChooser::HotWordsChooser(const QString& caption, const QString& label, const QFont& font,
                                 const CodePage& page, std::function<CandidateList()> fill,
                                 std::function<bool()> options, QWidget* parent)
    : QDialog(parent), page_(page), fill_(std::move(fill)), options_(std::move(options)),
      list_(new QTreeWidget), message_(new QLabel), optionsButton_(new QPushButton("Options...")) {
    setWindowTitle(caption);
    auto* title = new QLabel(label);
    title->setBuddy(list_);
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Rank", "Word"});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFont(font);
    list_->headerItem()->setTextAlignment(kRankColumn, Qt::AlignRight);
    message_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->addButton(optionsButton_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The list is refilled only after an accepted options dialog; a rejected one leaves the rows
    // and their selection as they are.
    connect(optionsButton_, &QPushButton::clicked, this, [this] {
        if (options_())
            Fill();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(message_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    // Filling here sets Cancelled before the caller decides whether to show the chooser.
    Fill();
}

// Replaces the stored candidates and the rows together, adding one row per candidate in items_
// order, which is what Selected relies on.
void HotWordsChooser::Fill() {
    const CandidateList filled = fill_();
    cancelled_ = filled.Cancelled;
    items_ = filled.Items;
    list_->clear();
    message_->setText(QString::fromStdString(filled.Message));
    // An empty message hides the label, so no blank line sits above the list.
    message_->setVisible(!filled.Message.empty());
    for (const FreqItem& candidate : items_) {
        auto* row = new QTreeWidgetItem(
            list_, {Rank(candidate.Score), QString::fromStdString(page_.ToUtf8(candidate.Word))});
        row->setTextAlignment(kRankColumn, Qt::AlignRight | Qt::AlignVCenter);
        if (candidate.Flagged)
            for (int column : {kRankColumn, kWordColumn})
                row->setForeground(column, Qt::red);
        // Checked candidates start selected; the extended selection mode lets several rows be
        // preselected at once.
        row->setSelected(candidate.Checked);
    }
    list_->resizeColumnToContents(kRankColumn);
}

// Row i stands for items_[i], because Fill adds the rows in items_ order; the result keeps list
// order.
std::vector<FreqItem> HotWordsChooser::Selected() const {
    std::vector<FreqItem> selected;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->isSelected())
            selected.push_back(items_[static_cast<std::size_t>(i)]);
    return selected;
}

// ---- Options ------------------------------------------------------------------------------

HotWordsOptionsForm::HotWordsOptionsForm(Session& session, int language, HotWordsOptionsMode mode,
                                         const HotWordsOptionsValues& values, QWidget* parent)
    : QDialog(parent), session_(session), language_(language), mode_(mode), initial_(values) {
    setWindowTitle(QString::fromStdString(HotWordsOptionsCaption(mode)));
    const bool hotWords = mode == HotWordsOptionsMode::HotWords;
    const int maximum = std::numeric_limits<int>::max();
    minHits_ = SpinBox(1, maximum, values.MinHitsForHotWords);
    // One spin box serves two values: in HotWords mode it edits MaxHotWordsCandidates, otherwise
    // TranslationPasses, capped at kMaxTranslationPasses; Values reads it back under the same
    // rule.
    maxCandidates_ = hotWords ? SpinBox(1, maximum, values.MaxHotWordsCandidates)
                              : SpinBox(1, kMaxTranslationPasses, values.TranslationPasses);
    auto* global = new QGroupBox(" Global Options ");
    auto* globalForm = new QFormLayout(global);
    if (hotWords)
        globalForm->addRow("Min &hits:", minHits_);
    else
        minHits_->hide();
    globalForm->addRow("Max &candidates:", maxCandidates_);

    const HotWordOptions& options = values.Language;
    threshold_ = ThresholdEditFor(options.RankFunctionThreshold);
    paradigm_ = new QCheckBox("&Paradigm option");
    paradigm_->setChecked(options.ParadigmOption);
    paradigmThreshold_ = ThresholdEditFor(options.ParadigmThreshold);
    temporaryThreshold_ = ThresholdEditFor(options.ParadigmRankThreshold);
    setDefault_ = new QCheckBox("Set as &default");
    languageGroup_ = new QGroupBox(
        QString::fromStdString(LanguageOptionsCaption(session.Language(language).LanguageName)));
    auto* languageForm = new QFormLayout(languageGroup_);
    languageForm->addRow("Rank function &threshold:", threshold_);
    languageForm->addRow(paradigm_);
    languageForm->addRow("P&aradigm threshold:", paradigmThreshold_);
    languageForm->addRow("Te&mporarily threshold:", temporaryThreshold_);
    // The two paradigm thresholds can be edited only while the paradigm box is checked.
    auto enableParadigm = [this](bool on) {
        paradigmThreshold_->setEnabled(on);
        temporaryThreshold_->setEnabled(on);
    };
    connect(paradigm_, &QCheckBox::toggled, this, enableParadigm);
    // Called once by hand because toggled fires only on a change, not for the opening state.
    enableParadigm(options.ParadigmOption);
    // In TranslationsOnly mode the language group and the default box are hidden; Values then
    // returns before reading thresholds and Changed ignores the language values.
    const bool languageShown = mode != HotWordsOptionsMode::TranslationsOnly;
    languageGroup_->setVisible(languageShown);
    setDefault_->setVisible(languageShown);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(global);
    layout->addWidget(languageGroup_);
    layout->addWidget(setDefault_);
    layout->addWidget(buttons);
    // The dialog takes the layout's size, so hidden groups leave no empty space.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit* HotWordsOptionsForm::ThresholdEditFor(long double value) {
    auto* edit = new QLineEdit(QString::fromStdString(FormatThreshold(value)));
    // The validator admits only digits, dots, e, E, plus and minus in any order, so text such as
    // "1e-" can still be typed; conversion happens later in Values.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.eE+-]*"), edit));
    return edit;
}

HotWordsOptionsValues HotWordsOptionsForm::Values() const {
    // Starting from initial_ keeps the values the mode does not show, e.g. TranslationPasses stays
    // untouched in HotWords mode.
    HotWordsOptionsValues values = initial_;
    // interpretText commits any half-typed spin box text, so value() returns what the user sees.
    minHits_->interpretText();
    maxCandidates_->interpretText();
    if (mode_ == HotWordsOptionsMode::HotWords) {
        values.MinHitsForHotWords = minHits_->value();
        values.MaxHotWordsCandidates = maxCandidates_->value();
    } else {
        values.TranslationPasses = maxCandidates_->value();
    }
    if (mode_ == HotWordsOptionsMode::TranslationsOnly)
        return values;
    HotWordOptions& options = values.Language;
    const auto parse = [](const QLineEdit* edit, long double old) {
        return ParseThreshold(edit->text().trimmed().toStdString(), old);
    };
    options.RankFunctionThreshold = parse(threshold_, options.RankFunctionThreshold);
    options.ParadigmOption = paradigm_->isChecked();
    options.ParadigmThreshold = parse(paradigmThreshold_, options.ParadigmThreshold);
    options.ParadigmRankThreshold = parse(temporaryThreshold_, options.ParadigmRankThreshold);
    return values;
}

bool HotWordsOptionsForm::Changed() const {
    const HotWordsOptionsValues values = Values();
    return GlobalValuesChanged(mode_, initial_, values) ||
           (mode_ != HotWordsOptionsMode::TranslationsOnly &&
            LanguageValuesChanged(initial_.Language, values.Language));
}

// With "Set as default" checked and something changed, a No answer returns and leaves the dialog
// open; otherwise the defaults are stored with a flag telling whether the global values changed
// too.
void HotWordsOptionsForm::accept() {
    const HotWordsOptionsValues values = Values();
    const bool changed = Changed();
    if (setDefault_->isChecked() && changed) {
        if (!AskYesNo(this, MessageKind::Confirmation, kSetAsDefaultQuestion, true))
            return;
        StoreHotWordDefaults(session_, language_, mode_, values,
                             GlobalValuesChanged(mode_, initial_, values));
    }
    // Unchanged values close as rejected, so the caller sees no accepted edit; TranslationsOnly
    // mode always closes as accepted.
    if (changed || mode_ == HotWordsOptionsMode::TranslationsOnly)
        QDialog::accept();
    else
        QDialog::reject();
}

// Only changed values ask: Cancel keeps the dialog open, Yes goes through accept, which may itself
// stay open, and No closes without applying.
void HotWordsOptionsForm::reject() {
    if (Changed()) {
        const Answer answer = AskYesNoCancel(this, kApplyOptionsQuestion, true);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            accept();
            return;
        }
    }
    QDialog::reject();
}

} // namespace tavrinel::gui
