/*
 * A dialog that edits a working copy of one language's stop list. Add, Remove, Clear, Load and
 * Save each change only the copy and then redraw the list, file label and buttons through
 * ShowWords. Changed compares the copy with the caller's list, and Apply assigns the copy back, so
 * leaving without Apply leaves the caller's list as it was. Load and Save also store the chosen
 * folder in the session as the language's StopListPath.
 */
#include "gui/freq/stop_list_dialog.h"

#include "gui/ui/fonts.h"
#include "gui/ui/input_query.h"
#include "platform/code_page.h"
#include "session/session.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tavrinel::gui {
namespace {

constexpr const char* kFilter = "Text Files (*.TXT *.txt);;All Files (*)";

/// Where the words typed into "Add to Stop List" are cut: the language's non-word characters
/// and the blanks.
std::string WordDelimiters(const ConcordConfig& language) {
    // Blanks are appended to the language's own non-word characters; with NonWordChars holding
    // ",", the text "a,b c" is cut into "a", "b" and "c".
    return language.NonWordChars + " \t\r\n";
}

} // namespace

StopListDialog::StopListDialog(Session& session, int language, StopListEdit& edit, QWidget* parent)
    : ApplyingDialog(parent), session_(session), language_(language), target_(edit), edit_(edit),
      list_(new QListWidget), file_(new QLabel), add_(new QPushButton("&Add...")),
      remove_(new QPushButton("&Remove")), clear_(new QPushButton("&Clear")),
      load_(new QPushButton("&Load...")), save_(new QPushButton("&Save...")) {
    const ConcordConfig& config = session.Language(language);
    setWindowTitle(QString::fromStdString("View Stop List - " + config.LanguageName));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFont(ToQFont(config.Fonts[Index(FontSlot::Corpus)]));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Words in stop list:"), 0, 0);
    layout->addWidget(file_, 0, 1);
    // The list spans rows 1 to 6 beside the five buttons in column 2, which leaves row 7 for OK
    // and Cancel across all three columns.
    layout->addWidget(list_, 1, 0, 6, 2);
    int row = 1;
    for (QPushButton* button : {add_, remove_, clear_, load_, save_})
        layout->addWidget(button, row++, 2);
    layout->addWidget(OkCancelButtons(), 7, 0, 1, 3);
    connect(add_, &QPushButton::clicked, this, &StopListDialog::Add);
    connect(remove_, &QPushButton::clicked, this, &StopListDialog::Remove);
    connect(clear_, &QPushButton::clicked, this, [this] {
        edit_.Clear(session_.ui());
        ShowWords();
    });
    connect(load_, &QPushButton::clicked, this, &StopListDialog::Load);
    connect(save_, &QPushButton::clicked, this, &StopListDialog::Save);
    // Remove is enabled or disabled whenever the current row moves, not only after a change of the
    // copy.
    connect(list_, &QListWidget::currentRowChanged, this, &StopListDialog::EnableButtons);
    ShowWords();
}

void StopListDialog::ShowWords() {
    // Words are held in the language's code page and converted to UTF-8 only for display; the
    // label shows the file name without its folder.
    const CodePage& page = LanguageCodePageTable(session_.Language(language_).Language);
    list_->clear();
    for (const std::string& word : edit_.Words())
        list_->addItem(QString::fromStdString(page.ToUtf8(word)));
    file_->setText(QFileInfo(QString::fromStdString(edit_.FileName())).fileName());
    EnableButtons();
}

void StopListDialog::EnableButtons() {
    remove_->setEnabled(list_->currentRow() >= 0);
    save_->setEnabled(!edit_.Words().empty());
}

void StopListDialog::AddWords(const QString& text) {
    const ConcordConfig& config = session_.Language(language_);
    // The typed UTF-8 text is converted to the language's code page before it is cut into words,
    // so stored words match what ShowWords converts back.
    edit_.Add(LanguageCodePageTable(config.Language).FromUtf8(text.toStdString()),
              WordDelimiters(config), session_.ui());
    ShowWords();
}

void StopListDialog::Add() {
    if (auto text = InputQuery(this, "Add to Stop List",
                               "Enter word(s) to add to stop list:", list_->font()))
        AddWords(*text);
}

void StopListDialog::Remove() {
    std::vector<int> rows;
    // Under ExtendedSelection the chosen rows may be scattered; they are passed in the order of
    // the selection.
    for (const QListWidgetItem* item : list_->selectedItems())
        rows.push_back(list_->row(item));
    edit_.Remove(rows);
    ShowWords();
}

QString StopListDialog::Chosen(const QString& path) {
    // The extension is completed first, and the absolute folder plus "/" becomes StopListPath at
    // once in the session, even if the dialog is later cancelled.
    const std::string named = WithTxtExtension(path.toStdString());
    session_.Language(language_).StopListPath =
        QFileInfo(QString::fromStdString(named)).absolutePath().toStdString() + "/";
    return QString::fromStdString(named);
}

void StopListDialog::LoadFrom(const QString& path) {
    edit_.Load(Chosen(path).toStdString(),
               &LanguageCodePageTable(session_.Language(language_).Language), session_.ui());
    ShowWords();
}

void StopListDialog::SaveTo(const QString& path) {
    edit_.Save(Chosen(path).toStdString(), session_.ui());
    ShowWords();
}

void StopListDialog::Load() {
    const QString path = QFileDialog::getOpenFileName(
        this, "Load New Stop List",
        QString::fromStdString(session_.Language(language_).StopListPath), kFilter);
    if (!path.isEmpty())
        LoadFrom(path);
}

void StopListDialog::Save() {
    QString path = QString::fromStdString(edit_.FileName());
    // A list that already has a file name is saved back to it without asking; an unnamed list
    // opens the save dialog, and cancelling it leaves the path empty so nothing is saved.
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(
            this, "Save Stop List",
            QString::fromStdString(session_.Language(language_).StopListPath), kFilter);
    if (!path.isEmpty())
        SaveTo(path);
}

bool StopListDialog::Changed() const {
    // Any of three differences counts as a change: the copy's Modified flag, its words, or its
    // file name compared with the caller's list.
    return edit_.Modified() || edit_.Words() != target_.Words() ||
           edit_.FileName() != target_.FileName();
}

bool StopListDialog::Apply() {
    // The whole copy, file name included, replaces the caller's list.
    target_ = edit_;
    return true;
}

} // namespace tavrinel::gui
