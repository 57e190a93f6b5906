/*
 * Edits a working copy of one language's sentence-delimiter exceptions held in words_, showing
 * each word converted through the language's code page. Nothing reaches the language until
 * accept() or a Yes in reject() calls Apply(); OK with no modification closes as rejected. Button
 * states come from UpdateButtons, which runs after every Show, on selection changes and, through
 * the event filter, after key and mouse releases in the list. Save and Load use file dialogs
 * opened in the language's SentDelimitersPath.
 */
#include "gui/corpus/sentence_exceptions_dialog.h"

#include "gui/ui/display_line.h"
#include "gui/ui/fonts.h"
#include "gui/ui/input_query.h"
#include "gui/ui/message_dialog.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "session/concord_config.h"
#include "settings/languages.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

constexpr const char* kWordFileFilter = "Text Files (*.TXT);;All Files (*)";

} // namespace

SentenceExceptionsDialog::SentenceExceptionsDialog(ConcordConfig& language, QWidget* parent)
    : QDialog(parent), language_(language), page_(LanguageCodePageTable(language.Language)),
      words_(language) {
    setWindowTitle("Sentence Delimiters Exceptions List");
    auto* caption = new QLabel("&Words in file:");
    fileLabel_ = new QLabel;
    list_ = new QListWidget;
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFont(ToQFont(language.Fonts[Index(FontSlot::System)]));
    // Filtering both the list and its viewport is needed because mouse releases are delivered to
    // the viewport, key releases to the list itself.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    caption->setBuddy(list_);

    auto* side = new QVBoxLayout;
    add_ = new QPushButton("&Add...");
    remove_ = new QPushButton("&Remove");
    clear_ = new QPushButton("&Clear");
    save_ = new QPushButton("&Save...");
    load_ = new QPushButton("&Load...");
    for (QPushButton* b : {add_, remove_, clear_, save_, load_})
        side->addWidget(b);
    side->addStretch();
    connect(add_, &QPushButton::clicked, this, &SentenceExceptionsDialog::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &SentenceExceptionsDialog::OnRemove);
    connect(clear_, &QPushButton::clicked, this, &SentenceExceptionsDialog::OnClear);
    connect(save_, &QPushButton::clicked, this, &SentenceExceptionsDialog::OnSave);
    connect(load_, &QPushButton::clicked, this, &SentenceExceptionsDialog::OnLoad);
    connect(list_, &QListWidget::itemSelectionChanged, this,
            &SentenceExceptionsDialog::UpdateButtons);

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(fileLabel_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(list_, 1);
    middle->addLayout(side);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    // -1 fills the list without selecting anything.
    Show(-1);
}

bool SentenceExceptionsDialog::Run(ConcordConfig& language, QWidget* parent) {
    SentenceExceptionsDialog dialog(language, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SentenceExceptionsDialog::Show(int selected) {
    list_->clear();
    for (const std::string& word : words_.Words())
        list_->addItem(ToDisplayText(page_, word));
    // An index outside the list is ignored, so Show(0) on an empty list selects nothing.
    if (selected >= 0 && selected < list_->count()) {
        list_->setCurrentRow(selected);
        // Marks the item selected as well, since UpdateButtons enables Remove from
        // selectedItems(), not from the current row.
        list_->item(selected)->setSelected(true);
    }
    fileLabel_->setText(QString::fromStdString(words_.FileName()));
    UpdateButtons();
}

void SentenceExceptionsDialog::UpdateButtons() {
    bool any = list_->count() > 0;
    // Remove needs both a non-empty list and at least one selected item; Clear and Save only need
    // a non-empty list.
    remove_->setEnabled(any && !list_->selectedItems().isEmpty());
    clear_->setEnabled(any);
    save_->setEnabled(any);
}

bool SentenceExceptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
        UpdateButtons();
    // The filter only observes: the event always continues to the base handler.
    return QDialog::eventFilter(watched, event);
}

void SentenceExceptionsDialog::AddWord(const QString& typed) {
    try {
        // The typed UTF-8 text is converted into the language's code page before it is added; a
        // negative index leaves the display as it is.
        int index = words_.Add(page_.FromUtf8(typed.toStdString()));
        if (index >= 0)
            Show(index);
    } catch (const Error& e) {
        // A failing Add shows a warning and leaves the list unchanged.
        ShowMessage(this, MessageKind::Warning, QString::fromStdString(e.what()));
    }
}

void SentenceExceptionsDialog::OnAdd() {
    if (auto typed = InputQuery(this, "Add to List", "Enter word to add:", list_->font()))
        AddWord(*typed);
}

void SentenceExceptionsDialog::OnRemove() {
    std::vector<int> rows;
    for (QListWidgetItem* item : list_->selectedItems())
        rows.push_back(list_->row(item));
    words_.Remove(rows);
    Show(-1);
}

void SentenceExceptionsDialog::OnClear() {
    // Clearing asks first; declining leaves the words untouched.
    if (!AskOkCancel(this, kClearExceptionsQuestion, true))
        return;
    words_.Clear();
    Show(-1);
}

QString SentenceExceptionsDialog::FileDialogFolder() const {
    return QString::fromStdString(language_.SentDelimitersPath);
}

void SentenceExceptionsDialog::SaveTo(const QString& path) {
    try {
        words_.Save(path.toStdString());
    } catch (const Error& e) {
        ShowMessage(this, MessageKind::Error, QString::fromStdString(e.what()));
    }
    // The label is refreshed even after a failed save, showing whatever file name words_ reports
    // then.
    fileLabel_->setText(QString::fromStdString(words_.FileName()));
}

void SentenceExceptionsDialog::LoadFrom(const QString& path) {
    try {
        words_.Load(path.toStdString());
        // After a successful load the first word is selected; on failure the list is not redrawn.
        Show(0);
    } catch (const Error& e) {
        ShowMessage(this, MessageKind::Error, QString::fromStdString(e.what()));
    }
}

void SentenceExceptionsDialog::OnSave() {
    QString path = QString::fromStdString(words_.FileName());
    // With a known file name Save writes straight to it; only without one does it ask, and a
    // cancelled file dialog returns an empty path, so nothing is saved.
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(this, "Save Sentence Delimiters Exceptions",
                                            FileDialogFolder(), kWordFileFilter);
    if (!path.isEmpty())
        SaveTo(path);
}

void SentenceExceptionsDialog::OnLoad() {
    QString path = QFileDialog::getOpenFileName(this, "Load New Sentence Delimiters Exceptions",
                                                FileDialogFolder(), kWordFileFilter);
    if (!path.isEmpty())
        LoadFrom(path);
}

void SentenceExceptionsDialog::accept() {
    // Closing through reject() makes Run return false when nothing was changed.
    if (!words_.Modified()) {
        QDialog::reject();
        return;
    }
    words_.Apply();
    QDialog::accept();
}

void SentenceExceptionsDialog::reject() {
    if (words_.Modified()) {
        // Yes applies and closes as accepted, No closes as rejected without applying, Cancel keeps
        // the dialog open.
        Answer answer = AskYesNoCancel(this, kApplyChangesQuestion, true);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            words_.Apply();
            QDialog::accept();
            return;
        }
    }
    QDialog::reject();
}

} // namespace tavrinel::gui
