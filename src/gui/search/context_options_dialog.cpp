/*
 * A modal form for choosing a context type and its size. Picking a type in the combo box runs
 * ShowType, which sets the spin box's range and step from that type's limits and shows the size
 * for sized types and the options button for sentences only. Accepting stores the spin box value
 * into the form's copy of the sizes, at the current type's index. ContextOptionsDialog runs the
 * form and writes the type and sizes back to the caller only when it is accepted.
 */
#include "gui/search/context_options_dialog.h"

#include "gui/corpus/sentence_options_dialog.h"
#include "settings/common_config.h"
#include "settings/languages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavrinel::gui {

ContextOptionsForm::ContextOptionsForm(ConcordConfig& language, ContextKind type,
                                       const std::array<std::int32_t, 5>& sizes, QWidget* parent)
    : QDialog(parent), language_(language), sizes_(sizes), type_(new QComboBox),
      sizeLabel_(new QLabel("&Size:")), size_(new QSpinBox),
      options_(new QPushButton("&Options..")) {
    setWindowTitle("Context Options");
    for (const std::string& name : ContextTypeNames())
        type_->addItem(QString::fromStdString(name));
    // A kind ordered after Segments is shown as Segments.
    type_->setCurrentIndex(Underlying(std::min(type, ContextKind::Segments)));
    auto* typeLabel = new QLabel("&Type:");
    typeLabel->setBuddy(type_);
    sizeLabel_->setBuddy(size_);
    connect(type_, &QComboBox::currentIndexChanged, this, &ContextOptionsForm::ShowType);
    connect(options_, &QPushButton::clicked, this,
            [this] { SentenceOptionsDialog::Run(language_, this); });

    auto* grid = new QGridLayout;
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(type_, 0, 1);
    grid->addWidget(sizeLabel_, 1, 0);
    grid->addWidget(size_, 1, 1);
    // The options button shares the size cell; ShowType never shows both, since the size is hidden
    // for sentences, where the button appears.
    grid->addWidget(options_, 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // The fixed size lets the dialog resize as rows are shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Applies the initial type's range and visibility, since no index change has fired yet.
    ShowType();
}

ContextKind ContextOptionsForm::Type() const {
    // With no item selected the index is -1, which maps to kind 0.
    return static_cast<ContextKind>(std::max(0, type_->currentIndex()));
}

void ContextOptionsForm::ShowType() {
    const ContextKind type = Type();
    const ContextSizeLimit& limit = kContextSizeLimits[Index(type)];
    size_->setRange(limit.Minimum, limit.Maximum);
    size_->setSingleStep(limit.Step);
    // The range is set first, so the stored size is clamped to the new type's limits rather than
    // the previous type's.
    size_->setValue(std::clamp(sizes_[Index(type)], limit.Minimum, limit.Maximum));
    const bool sized = type != ContextKind::Sentences && type != ContextKind::Segments;
    sizeLabel_->setVisible(sized);
    size_->setVisible(sized);
    options_->setVisible(type == ContextKind::Sentences);
}

void ContextOptionsForm::accept() {
    // Commits text typed but not yet taken as the value.
    size_->interpretText();
    sizes_[Index(Type())] = size_->value();
    QDialog::accept();
}

bool ContextOptionsDialog(QWidget* parent, ConcordConfig& language, ContextKind& type,
                          std::array<std::int32_t, 5>& sizes) {
    ContextOptionsForm form(language, type, sizes, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    type = form.Type();
    sizes = form.Sizes();
    return true;
}

} // namespace tavrinel::gui
