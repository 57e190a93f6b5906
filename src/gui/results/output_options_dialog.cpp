/*
 * Edits OutputOptions for saving or printing. It works on a copy in options_, made by
 * DialogOptions with the session's ShowPages flag, and shows a language list, a line limit and
 * check boxes built from that copy. Options lays the control states over the copy. The Suppress
 * button edits the copy through SuppressOptionsDialog, so the suppress flags reach Options through
 * options_ and not through a control.
 */
#include "gui/results/output_options_dialog.h"

#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavrinel::gui {

OutputOptionsDialog::OutputOptionsDialog(const Session& session, const OutputOptions& options,
                                         int languageCount, bool printing,
                                         std::function<void()> printerSetup, QWidget* parent)
    : QDialog(parent), options_(DialogOptions(options, session.CommonConfig.ShowPages)),
      language_(new QComboBox), maxLines_(new QSpinBox) {
    setWindowTitle(printing ? kPrintOptionsCaption : kSaveOptionsCaption);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    language_->addItem("All");
    for (int language = 0; language < languageCount; ++language)
        language_->addItem(QString::fromStdString(session.Language(language).LanguageName));
    // Item 0 is "All" for a negative Language, and language n sits at index n + 1, e.g. Language 2
    // is item 3; Options subtracts 1, so "All" gives -1.
    language_->setCurrentIndex(options_.Language < 0 ? 0 : options_.Language + 1);
    form->addRow("L&anguage:", language_);
    // A value of 0 means no limit, as the label below says.
    maxLines_->setRange(0, kMaxOutputLines);
    maxLines_->setSingleStep(kOutputLinesStep);
    maxLines_->setValue(options_.MaxLines);
    form->addRow("&Maximum number of lines to save:", maxLines_);
    form->addRow("", new QLabel("(0 indicates no limit)"));
    layout->addLayout(form);
    fileNames_ = AddCheck("&File names in each line", options_.FileNames);
    sequenceNumbers_ = AddCheck("Sequential &number in each line", options_.SequenceNumbers);
    concealHits_ = AddCheck("&Conceal hits", options_.ConcealHits);
    concealCollocates_ = AddCheck("Conceal Collocates", options_.ConcealCollocates);
    lineNumbers_ = AddCheck("&Line numbers", options_.LineNumbers);
    segments_ = AddCheck("Se&gments", options_.Segments);
    pageNumbers_ = AddCheck("&Page numbers", options_.PageNumbers);
    relativeLines_ = AddCheck("&Relative lines", options_.RelativeLines);
    tagValues_ = AddCheck("Normal &Tags", options_.TagValues);
    sortLabels_ = AddCheck("Defined Sort Labels", options_.SortLabels);
    // Page numbers can be chosen only when the session shows pages. Relative lines are enabled
    // only while page numbers are checked, and unchecking page numbers clears them.
    pageNumbers_->setEnabled(session.CommonConfig.ShowPages);
    relativeLines_->setEnabled(options_.PageNumbers);
    connect(pageNumbers_, &QCheckBox::toggled, relativeLines_, [this](bool on) {
        relativeLines_->setEnabled(on);
        if (!on)
            relativeLines_->setChecked(false);
    });
    for (QWidget* box :
         {fileNames_, sequenceNumbers_, concealHits_, concealCollocates_, lineNumbers_, segments_,
          pageNumbers_, relativeLines_, tagValues_, sortLabels_})
        layout->addWidget(box);
    // The print form gets a "Printer..." button that calls printerSetup; only the save form gets
    // the HTML box.
    if (printing) {
        auto* printer = new QPushButton("Printer...");
        connect(printer, &QPushButton::clicked, this, [printerSetup] { printerSetup(); });
        layout->addWidget(printer);
    } else {
        html_ = AddCheck("Save As HTML", options_.Html);
        layout->addWidget(html_);
    }
    auto* suppress = new QPushButton("&Suppress...");
    // An accepted suppress dialog replaces the whole copy; a rejected one leaves it unchanged.
    connect(suppress, &QPushButton::clicked, this, [this] {
        SuppressOptionsDialog dialog(options_, this);
        if (dialog.exec() == QDialog::Accepted)
            options_ = dialog.Options();
    });
    layout->addWidget(suppress);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The box is created without a parent and gets one when the constructor adds it to the layout.
QCheckBox* OutputOptionsDialog::AddCheck(const char* caption, bool checked) {
    auto* box = new QCheckBox(caption);
    box->setChecked(checked);
    return box;
}

OutputOptions OutputOptionsDialog::Options() const {
    // Fields with no control here, such as the suppress flags, come from the copy in options_.
    OutputOptions o = options_;
    o.Language = language_->currentIndex() - 1;
    o.MaxLines = maxLines_->value();
    o.FileNames = fileNames_->isChecked();
    o.SequenceNumbers = sequenceNumbers_->isChecked();
    o.ConcealHits = concealHits_->isChecked();
    o.ConcealCollocates = concealCollocates_->isChecked();
    o.LineNumbers = lineNumbers_->isChecked();
    o.Segments = segments_->isChecked();
    o.PageNumbers = pageNumbers_->isChecked();
    o.RelativeLines = relativeLines_->isChecked();
    o.TagValues = tagValues_->isChecked();
    o.Html = html_ && html_->isChecked();
    o.SortLabels = sortLabels_->isChecked();
    return o;
}

SuppressOptionsDialog::SuppressOptionsDialog(const OutputOptions& options, QWidget* parent)
    : QDialog(parent), options_(options) {
    setWindowTitle("Suppress Options");
    auto* group = new QGroupBox(" Suppress ");
    auto* boxes = new QVBoxLayout(group);
    const std::array<std::pair<const char*, bool>, 3> flags = {
        {{"Normal &Tags", options_.SuppressNormalTags},
         {"&Special Tags", options_.SuppressSpecialTags},
         {"&Words", options_.SuppressWords}}};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        auto* box = new QCheckBox(flags[i].first);
        box->setChecked(flags[i].second);
        const auto kind = static_cast<SuppressKind>(i);
        // Each click goes through ToggleSuppress on the dialog's copy, and the box is then set to
        // the flag ToggleSuppress left, so it shows the stored state rather than just the click.
        // The index i becomes the SuppressKind, so the order Normal Tags, Special Tags, Words must
        // match in flags, in now and in the kind.
        connect(box, &QCheckBox::clicked, this, [this, box, kind] {
            ToggleSuppress(options_, kind);
            const std::array<bool, 3> now = {options_.SuppressNormalTags,
                                             options_.SuppressSpecialTags, options_.SuppressWords};
            box->setChecked(now[static_cast<std::size_t>(kind)]);
        });
        boxes->addWidget(box);
        boxes_[i] = box;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace tavrinel::gui
