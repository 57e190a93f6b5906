/*
 * Builds the Text format dialog for one language's ConcordConfig, with heading, paragraph and
 * sentence boxes that each pair a list of format names with a stack of pages following the chosen
 * index. Choice reads every control into a TextFormatChoice and Apply passes it to
 * ApplyTextFormat, while Run calls Apply only after the dialog was accepted. The Options button
 * edits sentence delimiters and abbreviation detection in the config at once, so the constructor
 * remembers those two values and reject writes them back.
 */
#include "gui/config/text_format_dialog.h"

#include "gui/corpus/sentence_options_dialog.h"
#include "session/concord_config.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

QComboBox* FormatList(const std::vector<std::string>& names, int current) {
    auto* list = new QComboBox;
    for (const auto& name : names)
        list->addItem(QString::fromStdString(name));
    // A format without a page of its own leaves the list at its first entry.
    list->setCurrentIndex(current < list->count() ? current : 0);
    return list;
}

QLineEdit* Edit(const std::string& text) {
    return new QLineEdit(QString::fromStdString(text));
}

/// A page with a "Start tag:" and a "Stop tag:" edit.
QWidget* MarkersPage(QLineEdit* start, QLineEdit* stop) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow("Start tag:", start);
    form->addRow("Stop tag:", stop);
    return page;
}

QWidget* SingleEditPage(const QString& caption, QLineEdit* edit) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(caption, edit);
    return page;
}

/// A group box whose page follows the choice in its list.
QGroupBox* FormatBox(const QString& title, QComboBox* list, const QList<QWidget*>& pages) {
    auto* box = new QGroupBox(title);
    auto* stack = new QStackedWidget;
    for (QWidget* page : pages)
        stack->addWidget(page);
    // The stack is set to the list's index before connecting, so the page shown on opening matches
    // the stored format; page order must follow list order.
    stack->setCurrentIndex(list->currentIndex());
    QObject::connect(list, &QComboBox::currentIndexChanged, stack,
                     &QStackedWidget::setCurrentIndex);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list);
    layout->addWidget(stack);
    return box;
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

} // namespace

TextFormatDialog::TextFormatDialog(ConcordConfig& language, bool sentencesOnly, QWidget* parent)
    : QDialog(parent), language_(language), sentencesOnly_(sentencesOnly),
      rememberedDelimiters_(language.SentDelimiters),
      rememberedSmartAbbr_(language.SmartAbbrDetect) {
    setWindowTitle("Text format");
    auto* layout = new QVBoxLayout(this);
    QGroupBox* headings = HeadingBox();
    QGroupBox* paragraphs = ParagraphBox();
    layout->addWidget(headings);
    layout->addWidget(paragraphs);
    layout->addWidget(SentenceBox());
    // The heading and paragraph boxes are still built when hidden, so Choice reads their unchanged
    // values in sentence-only mode.
    headings->setVisible(!sentencesOnly);
    paragraphs->setVisible(!sentencesOnly);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A fixed-size constraint makes the dialog resize to its contents as pages switch and boxes
    // are hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* TextFormatDialog::HeadingBox() {
    const ConcordConfig& c = language_;
    headingList_ = FormatList(HeadingFormatNames(), c.HeadingFormat);
    hStart_ = Edit(c.HStart);
    hStop_ = Edit(c.HStop);
    hPattern_ = Edit(c.HPattern);
    // Both pattern boxes start from the same stored pattern; Choice keeps only the one that
    // belongs to the chosen heading format.
    hRegExp_ = Edit(c.HPattern);
    return FormatBox(" Headings ", headingList_,
                     {MarkersPage(hStart_, hStop_), SingleEditPage("Pattern:", hPattern_),
                      SingleEditPage("RegExp:", hRegExp_)});
}

QGroupBox* TextFormatDialog::ParagraphBox() {
    const ConcordConfig& c = language_;
    paragraphList_ = FormatList(ParagraphFormatNames(), c.ParagraphFormat);
    pStart_ = Edit(c.PStart);
    pStop_ = Edit(c.PStop);
    return FormatBox(" Paragraphs ", paragraphList_,
                     {MarkersPage(pStart_, pStop_), new QWidget, new QWidget, new QWidget});
}

QGroupBox* TextFormatDialog::SentenceBox() {
    const ConcordConfig& c = language_;
    sentenceList_ = FormatList(SentenceFormatNames(), c.SentenceFormat);
    sStart_ = Edit(c.SStart);
    sStop_ = Edit(c.SStop);
    options_ = new QPushButton("&Options");
    connect(options_, &QPushButton::clicked, this,
            [this] { SentenceOptionsDialog::Run(language_, this); });
    auto* automatic = new QWidget;
    (new QVBoxLayout(automatic))->addWidget(options_, 0, Qt::AlignLeft);
    return FormatBox(" Sentences ", sentenceList_, {MarkersPage(sStart_, sStop_), automatic});
}

TextFormatChoice TextFormatDialog::Choice() const {
    TextFormatChoice choice;
    choice.HeadingFormat = static_cast<std::uint8_t>(headingList_->currentIndex());
    choice.HStart = Text(hStart_);
    choice.HStop = Text(hStop_);
    // With hfRegExp chosen, the pattern is taken from the RegExp box; for any other heading format
    // it comes from the Pattern box.
    choice.HPattern = Text(choice.HeadingFormat == hfRegExp ? hRegExp_ : hPattern_);
    choice.ParagraphFormat = static_cast<std::uint8_t>(paragraphList_->currentIndex());
    choice.PStart = Text(pStart_);
    choice.PStop = Text(pStop_);
    choice.SentenceFormat = static_cast<std::uint8_t>(sentenceList_->currentIndex());
    choice.SStart = Text(sStart_);
    choice.SStop = Text(sStop_);
    return choice;
}

bool TextFormatDialog::Apply() {
    return ApplyTextFormat(language_, Choice(), sentencesOnly_);
}

void TextFormatDialog::reject() {
    // Sentence options edited through Options take effect at once; Cancel undoes these two.
    language_.SentDelimiters = rememberedDelimiters_;
    language_.SmartAbbrDetect = rememberedSmartAbbr_;
    QDialog::reject();
}

bool TextFormatDialog::Run(ConcordConfig& language, bool sentencesOnly, QPoint position,
                           QWidget* parent) {
    TextFormatDialog dialog(language, sentencesOnly, parent);
    // The position is applied before exec so the dialog opens where the caller asked.
    dialog.move(position);
    // Short-circuiting means a rejected dialog never reaches Apply, and a confirmed dialog still
    // returns false when Apply found nothing changed.
    return dialog.exec() == QDialog::Accepted && dialog.Apply();
}

} // namespace tavrinel::gui
