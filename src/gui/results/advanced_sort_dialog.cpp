/*
 * Shows a modal form for choosing how results are sorted: three sort keys, or a customised order
 * typed as text. Outside collocation mode each key has a reverse box and the form lists the
 * session's watched tags. In collocation mode it adds a "show first" count and a span choice
 * instead. The form edits a copy of the options. On OK, accept packs the widget state into a
 * SortChoice and has CheckSortChoice judge it. Only when that passes does Store write the copy
 * back and the dialog close. ShowAdvancedSortDialog copies options and columns out only on
 * acceptance.
 */
#include "gui/results/advanced_sort_dialog.h"

#include "platform/ui.h"
#include "session/session.h"
#include "settings/custom_sort.h"
#include "settings/sort_key_names.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrinel::gui {
namespace {

// Indexed by key group 0 to 2, the same three slots as groups_, keys_ and reverse_.
constexpr std::array<const char*, 3> kGroupCaptions = {" First Sort ", " Second Sort ",
                                                       " Third Sort "};

// A negative language is the "All" entry; any other value is looked up in the session for its
// name.
QString LanguageCaption(const Session& session, int language) {
    return language < 0 ? QString("All")
                        : QString::fromStdString(session.Language(language).LanguageName);
}

// Relies on enumerator order: every key up to Right4 counts as a word key, and only those enable a
// reverse box.
bool IsWordKey(SortKey key) {
    return key <= SortKey::Right4;
}

} // namespace

// custom_ and customText_ are built in the initialiser list because UpdateEnabling reads custom_
// unconditionally, both from signal handlers and from the final call in the body.
AdvancedSortForm::AdvancedSortForm(Session& session, int language, bool collocation,
                                   const AdvancedSortColOptions& options, QWidget* parent)
    : QDialog(parent), session_(session), collocation_(collocation), options_(options),
      custom_(new QCheckBox(collocation ? "Customised Collocation:" : "Customised Sort:")),
      customText_(new QLineEdit(QString::fromStdString(options.CustomText))) {
    setWindowTitle((collocation ? "Advanced Collocation - " : "Advanced Sort - ") +
                   LanguageCaption(session, language));
    auto* layout = new QVBoxLayout(this);
    AddKeyGroups(layout);
    custom_->setChecked(options.Customised);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(custom_);
    customRow->addWidget(customText_, 1);
    layout->addLayout(customRow);
    connect(custom_, &QCheckBox::toggled, this, &AdvancedSortForm::UpdateEnabling);

    if (collocation) {
        showFirst_ = new QSpinBox;
        showFirst_->setRange(0, kMaxShowFirst);
        // Out-of-range stored values are pulled into the spin box range, so a stored -5 shows as 0
        // (unlimited).
        showFirst_->setValue(std::clamp(options.ShowFirst, 0, kMaxShowFirst));
        auto* showRow = new QHBoxLayout;
        showRow->addWidget(new QLabel("Show first:"));
        showRow->addWidget(showFirst_);
        showRow->addWidget(new QLabel("items (0 - Unlimited)"), 1);
        layout->addLayout(showRow);
        spanOn_ = new QCheckBox("Span:");
        // A customised order wins over a stored span flag, so the two checks never start out both
        // set.
        spanOn_->setChecked(options.SpanOn && !options.Customised);
        span_ = new QComboBox;
        for (int span = kMinCollocSpan; span <= kMaxCollocSpan; ++span)
            span_->addItem(QString::number(span));
        const bool known = options.Span >= kMinCollocSpan && options.Span <= kMaxCollocSpan;
        // The list holds kMinCollocSpan upward, so index = span - kMinCollocSpan; an out-of-range
        // stored span leaves no item selected (-1).
        span_->setCurrentIndex(known ? options.Span - kMinCollocSpan : -1);
        auto* spanRow = new QHBoxLayout;
        spanRow->addWidget(spanOn_);
        spanRow->addWidget(span_, 1);
        layout->addLayout(spanRow);
        // "Span:" and the customised order exclude each other.
        connect(spanOn_, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                custom_->setChecked(false);
            UpdateEnabling();
        });
        // Checking the customised box also runs UpdateEnabling through the earlier connection, and
        // unchecking spanOn_ fires its own handler.
        connect(custom_, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                spanOn_->setChecked(false);
        });
    } else {
        // One read-only row per watched tag, with single selection, so Store sees at most one
        // selected row.
        tags_ = new QTableWidget(static_cast<int>(session.WatchedTags.size()), 3);
        tags_->setHorizontalHeaderLabels({"Name", "Start", "Stop"});
        tags_->setSelectionBehavior(QAbstractItemView::SelectRows);
        tags_->setSelectionMode(QAbstractItemView::SingleSelection);
        tags_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tags_->verticalHeader()->hide();
        for (int row = 0; row < tags_->rowCount(); ++row) {
            const WatchedTag& tag = session.WatchedTags[static_cast<std::size_t>(row)];
            int column = 0;
            for (const std::string* text : {&tag.Name, &tag.StartTag, &tag.StopTag})
                tags_->setItem(row, column++, new QTableWidgetItem(QString::fromStdString(*text)));
            // Under single selection each selectRow replaces the previous one, so if names repeat
            // the last matching row stays selected.
            if (tag.Name == options.TrackedTagName)
                tags_->selectRow(row);
        }
        layout->addWidget(new QLabel("Defined Tracked Tags:"));
        layout->addWidget(tags_);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Sets the initial enabled state once every widget, including the collocation ones, exists.
    UpdateEnabling();
}

void AdvancedSortForm::AddKeyGroups(QVBoxLayout* layout) {
    const std::array<SortKey, 3> keys = {options_.Key1, options_.Key2, options_.Key3};
    const std::array<std::uint8_t, 3> reverse = {options_.Reverse1, options_.Reverse2,
                                                 options_.Reverse3};
    const auto table = SortKeyTable(collocation_);
    auto* row = new QHBoxLayout;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i] = new QGroupBox(kGroupCaptions[i]);
        keys_[i] = new QComboBox;
        // Each item carries its key as data, so ChosenKey reads the key rather than the display
        // text.
        for (const SortKeyName& name : table)
            keys_[i]->addItem(QString::fromStdString(std::string(name.DisplayName)),
                              static_cast<int>(name.Key));
        const std::string_view shown = SortKeyDisplayName(keys[i], collocation_);
        // On a non-editable combo a text that matches no item leaves the current item unchanged.
        keys_[i]->setCurrentText(QString::fromStdString(std::string(shown)));
        auto* group = new QVBoxLayout(groups_[i]);
        group->addWidget(keys_[i]);
        // In collocation mode reverse_ stays all null, which UpdateEnabling and the header's
        // ReverseBox callers must allow for.
        if (!collocation_) {
            reverse_[i] = new QCheckBox("Reverse");
            reverse_[i]->setChecked(reverse[i] != 0);
            group->addWidget(reverse_[i]);
        }
        connect(keys_[i], &QComboBox::currentIndexChanged, this, &AdvancedSortForm::UpdateEnabling);
        row->addWidget(groups_[i]);
    }
    layout->addLayout(row);
}

SortKey AdvancedSortForm::ChosenKey(int i) const {
    const QVariant key = KeyBox(i)->currentData();
    // With no current item the data is invalid, and the key reads as SortKey::None.
    return key.isValid() ? static_cast<SortKey>(key.toInt()) : SortKey::None;
}

void AdvancedSortForm::UpdateEnabling() {
    // spanOn_ is null outside collocation mode, so there only the customised box can disable the
    // keys.
    const bool keysUsed = !custom_->isChecked() && !(spanOn_ && spanOn_->isChecked());
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i]->setEnabled(keysUsed);
        if (reverse_[i])
            reverse_[i]->setEnabled(IsWordKey(ChosenKey(static_cast<int>(i))));
    }
}

void AdvancedSortForm::accept() {
    SortChoice choice;
    choice.Collocation = collocation_;
    choice.Customised = custom_->isChecked();
    const std::string text = customText_->text().toStdString();
    choice.CustomText = text;
    choice.SpanOn = spanOn_ && spanOn_->isChecked();
    // -1 outside collocation mode, or when no span item is selected.
    choice.SpanRow = span_ ? span_->currentIndex() : -1;
    for (int i = 0; i < 3; ++i)
        choice.Keys[static_cast<std::size_t>(i)] = ChosenKey(i);
    choice.TagSelected = tags_ && !tags_->selectionModel()->selectedRows().isEmpty();
    SortChoiceResult checked = CheckSortChoice(choice);
    // The columns are kept even when the check fails; Store and closing happen only on success.
    columns_ = std::move(checked.Columns);
    if (!checked.Ok()) {
        const SortChoiceFault& fault = *checked.Fault;
        if (fault.Beep)
            QApplication::beep();
        if (!fault.Message.empty())
            session_.ui().ShowMessage(MessageKind::Error, fault.Message);
        // Example: text "é[" with Place 2 takes the two UTF-8 bytes of "é", which make one QString
        // character, so the cursor lands at 1. The offset refers to the untrimmed text checked
        // here.
        if (fault.Place >= 0) {
            // The place is a byte offset of the UTF-8 text.
            customText_->setFocus();
            customText_->setCursorPosition(static_cast<int>(
                QString::fromStdString(text.substr(0, static_cast<std::size_t>(fault.Place)))
                    .size()));
        }
        return;
    }
    Store();
    QDialog::accept();
}

void AdvancedSortForm::Store() {
    options_.Key1 = ChosenKey(0);
    options_.Key2 = ChosenKey(1);
    options_.Key3 = ChosenKey(2);
    options_.Customised = custom_->isChecked();
    // Stored trimmed, although the check above saw the untrimmed text.
    options_.CustomText = customText_->text().trimmed().toStdString();
    if (collocation_) {
        options_.ShowFirst = showFirst_->value();
        options_.SpanOn = spanOn_->isChecked();
        // Inverse of the index mapping used in the constructor.
        options_.Span = span_->currentIndex() + kMinCollocSpan;
        return;
    }
    // A box that is checked but disabled, because a non-word key is chosen, stores 0.
    auto flag = [this](int i) {
        return static_cast<std::uint8_t>(ReverseBox(i)->isEnabled() && ReverseBox(i)->isChecked());
    };
    options_.Reverse1 = flag(0);
    options_.Reverse2 = flag(1);
    options_.Reverse3 = flag(2);
    const QModelIndexList rows = tags_->selectionModel()->selectedRows();
    options_.TrackedTagName =
        rows.isEmpty() ? std::string()
                       : session_.WatchedTags[static_cast<std::size_t>(rows.front().row())].Name;
}

bool ShowAdvancedSortDialog(QWidget* parent, Session& session, int language, bool collocation,
                            AdvancedSortColOptions& options, SortColumnList& columns) {
    AdvancedSortForm form(session, language, collocation, options, parent);
    // On cancel, options and columns are left exactly as passed in.
    if (form.exec() != QDialog::Accepted)
        return false;
    options = form.Options();
    columns = form.Columns();
    return true;
}

} // namespace tavrinel::gui
