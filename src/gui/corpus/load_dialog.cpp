/*
 * The dialog builds one column per language from `plan_`, each with a language box, a font button
 * and sample, a format button, a tristate UTF-8 box and a reorderable file list. Every user action
 * edits the plan first, then refills the affected widgets from it with `FillList` or `ShowFont`,
 * and finally calls `RefreshStates` to recompute button enablement and UTF-8 box states from the
 * current selections. Changing the language count or importing a TMX discards and rebuilds every
 * column. `Run` snapshots the align tag names before showing the dialog, applies the plan on OK
 * and restores the snapshot on any other close.
 */
#include "gui/corpus/load_dialog.h"

#include "align/align_tag_names.h"
#include "gui/align/align_settings_dialogs.h"
#include "gui/config/text_format_dialog.h"
#include "gui/ui/fonts.h"
#include "platform/ui.h"
#include "scan/tmx_import.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

constexpr int kColumnWidth = 164;
// The count box's first item is "2", so its index is the count minus this: a plan of 3 languages
// selects index 1 and choosing index 2 sets 4 languages.
constexpr int kMinCount = 2;
/// The text format dialog opens this far above and left of the load dialog.
constexpr int kFormatDialogOffset = 20;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Grayed maps to Qt's partially checked state; Unchecked and any other value fall through to
// Qt::Unchecked.
Qt::CheckState ToCheckState(Utf8BoxState state) {
    switch (state) {
    case Utf8BoxState::Checked:
        return Qt::Checked;
    case Utf8BoxState::Grayed:
        return Qt::PartiallyChecked;
    case Utf8BoxState::Unchecked:
        break;
    }
    return Qt::Unchecked;
}

} // namespace

// Extended selection lets several files be picked with Shift or Ctrl, and InternalMove limits
// dragging to reordering inside this list.
FileListWidget::FileListWidget(std::function<void(int)> dropped) : dropped_(std::move(dropped)) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
}

// A drop on an item reports that item's row; a drop on empty space below the items reports
// count(), so in a list of 4 files the selection moves to the end with row 4.
void FileListWidget::dropEvent(QDropEvent* event) {
    QModelIndex at = indexAt(event->position().toPoint());
    // The list is refilled from the plan; Qt must not move or remove items itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    dropped_(at.isValid() ? at.row() : count());
}

LoadDialog::LoadDialog(Session& session, bool firstRun, QWidget* parent)
    : QDialog(parent), session_(session), plan_(session, firstRun), choices_(LanguageChoices()),
      count_(new QComboBox), columnsRow_(new QHBoxLayout),
      fullPaths_(new QCheckBox("Show full &path names")), remove_(new QPushButton("&Remove")),
      show_(new QPushButton("&Show")), options_(new QPushButton("Op&tions...")),
      importTmx_(new QPushButton("Import &TMX...")), alignFormat_(new QComboBox) {
    setWindowTitle("Load Corpus Files");
    count_->addItems({"2", "3", "4"});
    // Shows the plan's own count, which may differ from 2 on first open: 4 languages select index
    // 2.
    count_->setCurrentIndex(plan_.LanguageCount() - kMinCount);
    auto* countLabel = new QLabel("&Parallel texts:");
    countLabel->setBuddy(count_);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(count_);
    countRow->addStretch();

    for (const std::string& name : AlignFormatNames())
        alignFormat_->addItem(Q(name));
    // The format box is filled in AlignFormatNames order, so the enum's underlying value is used
    // directly as the item index.
    alignFormat_->setCurrentIndex(Underlying(plan_.AlignFormat()));
    auto* alignLabel = new QLabel("&Align format:");
    alignLabel->setBuddy(alignFormat_);
    auto* controls = new QGridLayout;
    controls->addWidget(fullPaths_, 0, 0, 1, 2);
    controls->addWidget(remove_, 0, 2);
    controls->addWidget(show_, 0, 3);
    controls->addWidget(alignLabel, 1, 0);
    controls->addWidget(alignFormat_, 1, 1);
    controls->addWidget(options_, 1, 2);
    controls->addWidget(importTmx_, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(countRow);
    layout->addLayout(columnsRow_);
    layout->addLayout(controls);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LoadDialog::reject);
    // Qt's activated fires only on a user choice, not on setCurrentIndex, so the syncing done in
    // ImportTmx does not come back here; a new count rebuilds all columns.
    connect(count_, &QComboBox::activated, this, [this](int index) {
        plan_.SetLanguageCount(index + kMinCount);
        BuildColumns();
    });
    // Only the display of names changes, so each list is refilled with the same rows reselected.
    connect(fullPaths_, &QCheckBox::toggled, this, [this] {
        for (int lang = 0; lang < plan_.LanguageCount(); ++lang)
            FillList(lang, SelectedRows(lang));
    });
    // Remove acts on the selections of every language at once; lists are refilled with nothing
    // selected, so the refresh disables Remove again.
    connect(remove_, &QPushButton::clicked, this, [this] {
        plan_.RemoveFiles(Selection());
        for (int lang = 0; lang < plan_.LanguageCount(); ++lang)
            FillList(lang);
        RefreshStates();
    });
    connect(show_, &QPushButton::clicked, this, [this] { plan_.ShowFiles(Selection()); });
    connect(alignFormat_, &QComboBox::activated, this, [this](int format) {
        plan_.SetAlignFormat(static_cast<AlignFormatKind>(format));
        RefreshStates();
    });
    connect(options_, &QPushButton::clicked, this, &LoadDialog::alignOptionsRequested);
    // A TMX file is chosen first, then a folder for the languages' files starting at the TMX's own
    // folder; cancelling either step does nothing.
    connect(importTmx_, &QPushButton::clicked, this, [this] {
        QString path = QFileDialog::getOpenFileName(this, kTmxImportTitle, QString(),
                                                    "TMX (*.tmx);;All files (*)");
        if (path.isEmpty())
            return;
        QString folder = QFileDialog::getExistingDirectory(this, "Folder for the languages' files",
                                                           QFileInfo(path).absolutePath());
        if (!folder.isEmpty())
            ImportTmx(path, folder);
    });
    BuildColumns();
}

void LoadDialog::ImportTmx(const QString& path, const QString& folder) {
    // A refused import leaves the boxes and columns untouched; otherwise the count and format
    // boxes take the plan's new values before the columns are rebuilt.
    if (!plan_.ImportTmxFile(path.toStdString(), folder.toStdString()))
        return;
    count_->setCurrentIndex(plan_.LanguageCount() - kMinCount);
    alignFormat_->setCurrentIndex(Underlying(plan_.AlignFormat()));
    BuildColumns();
}

void LoadDialog::BuildColumns() {
    // Deleting a column's Box also deletes its child widgets and takes it out of columnsRow_,
    // since Qt parents own their children.
    for (Column& column : columns_)
        delete column.Box;
    columns_.clear();
    for (int lang = 0; lang < plan_.LanguageCount(); ++lang) {
        // Columns are appended in language order so columns_[lang] matches plan language lang;
        // FillList and ShowFont index columns_ and must follow the push_back.
        columns_.push_back(MakeColumn(lang));
        columnsRow_->addWidget(columns_.back().Box);
        FillList(lang);
        ShowFont(lang);
    }
    RefreshStates();
}

LoadDialog::Column LoadDialog::MakeColumn(int lang) {
    Column c;
    c.Box = new QWidget;
    c.Box->setFixedWidth(kColumnWidth);
    c.Language = new QComboBox;
    for (const InstalledLanguage& choice : choices_)
        c.Language->addItem(Q(choice.Name));
    const WorkingLanguage& working = plan_.Language(lang);
    // Selects the installed language matching the plan's locale and name for this column.
    c.Language->setCurrentIndex(LanguageChoiceIndex(choices_, working.Locale, working.Name));
    auto* font = new QPushButton("Font...");
    c.FontLabel = new QLabel;
    auto* format = new QPushButton("Format...");
    c.Utf8 = new QCheckBox("UTF-8");
    // Tristate lets the box show a partial state when the selected files' flags are mixed.
    c.Utf8->setTristate(true);
    c.Files = new FileListWidget([this, lang](int row) { DropSelection(lang, row); });
    auto* add = new QPushButton("Add");

    auto* layout = new QVBoxLayout(c.Box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(c.Language);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(font);
    fontRow->addWidget(c.FontLabel, 1);
    layout->addLayout(fontRow);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(format);
    formatRow->addWidget(c.Utf8);
    layout->addLayout(formatRow);
    layout->addWidget(c.Files, 1);
    layout->addWidget(add);

    connect(c.Language, &QComboBox::activated, this,
            [this, lang](int index) { plan_.ChooseLanguage(lang, choices_[index]); });
    connect(font, &QPushButton::clicked, this, [this, lang] { ChooseFont(lang); });
    connect(format, &QPushButton::clicked, this, [this, lang] { EditFormat(lang); });
    connect(c.Utf8, &QCheckBox::clicked, this, [this, lang] { ClickUtf8(lang); });
    connect(c.Files, &QListWidget::itemSelectionChanged, this, &LoadDialog::RefreshStates);
    connect(add, &QPushButton::clicked, this, [this, lang] { BrowseFiles(lang); });
    return c;
}

void LoadDialog::ShowFont(int lang) {
    const FontSpec& setting = plan_.Language(lang).Font;
    QLabel* label = columns_[lang].FontLabel;
    label->setText(Q(setting.Name));
    label->setFont(ToQFont(setting));
}

void LoadDialog::ChooseFont(int lang) {
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, ToQFont(plan_.Language(lang).Font), this);
    // Cancelling the font dialog leaves the plan's font unchanged.
    if (!ok)
        return;
    plan_.SetFont(lang, ToFontSpec(font, plan_.Language(lang).Font));
    ShowFont(lang);
}

void LoadDialog::EditFormat(int lang) {
    // The format dialog opens offset 20 pixels up and left of this dialog's frame corner.
    QPoint at = frameGeometry().topLeft() - QPoint(kFormatDialogOffset, kFormatDialogOffset);
    TextFormatDialog::Run(session_.Language(lang),
                          plan_.AlignFormat() != AlignFormatKind::TextFormat, at, this);
}

void LoadDialog::BrowseFiles(int lang) {
    // The file dialog starts in the language's corpus folder; cancelling yields an empty list,
    // passed on to AddFiles as it is.
    QStringList paths = QFileDialog::getOpenFileNames(this, "Select File(s) to Open",
                                                      Q(session_.Language(lang).CorpusPath));
    AddFiles(lang, paths);
}

void LoadDialog::AddFiles(int lang, const QStringList& paths) {
    std::vector<std::string> files;
    for (const QString& path : paths)
        files.push_back(path.toStdString());
    plan_.AddFiles(lang, files);
    // The previous selection is kept by row number after the plan takes the new files.
    FillList(lang, SelectedRows(lang));
    RefreshStates();
}

void LoadDialog::DropSelection(int lang, int row) {
    std::vector<int> rows = SelectedRows(lang);
    // A drop with nothing selected is ignored.
    if (rows.empty())
        return;
    // MoveFiles returns rows that are then selected, so the dragged files stay highlighted.
    FillList(lang, plan_.MoveFiles(lang, rows, row));
    RefreshStates();
}

void LoadDialog::ClickUtf8(int lang) {
    // The plan is given the rows the UTF-8 box governs for the current selection, then the box is
    // redrawn from the new flags.
    plan_.ClickUtf8(lang, plan_.Utf8BoxRows(lang, SelectedRows(lang)));
    RefreshStates();
}

void LoadDialog::FillList(int lang, const std::vector<int>& rows) {
    QListWidget* list = columns_[lang].Files;
    // Blocking signals keeps clear() and setSelected from firing itemSelectionChanged and
    // RefreshStates per item; callers refresh once afterwards.
    QSignalBlocker quiet(list);
    list->clear();
    for (const WorkingFile& file : plan_.Language(lang).Files)
        list->addItem(Q(FileDisplayName(file.Path, fullPaths_->isChecked())));
    // Rows past the refilled list get a null item and are skipped.
    for (int row : rows)
        if (QListWidgetItem* item = list->item(row))
            item->setSelected(true);
}

std::vector<int> LoadDialog::SelectedRows(int lang) const {
    std::vector<int> rows;
    QListWidget* list = columns_[lang].Files;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

FileSelection LoadDialog::Selection() const {
    FileSelection selection;
    // One row vector per column in language order, the shape the plan's selection calls take.
    for (int lang = 0; lang < static_cast<int>(columns_.size()); ++lang)
        selection.push_back(SelectedRows(lang));
    return selection;
}

void LoadDialog::RefreshStates() {
    FileSelection selection = Selection();
    bool any = false;
    for (int lang = 0; lang < static_cast<int>(columns_.size()); ++lang) {
        any |= !selection[lang].empty();
        const std::vector<int> rows = plan_.Utf8BoxRows(lang, selection[lang]);
        QCheckBox* box = columns_[lang].Utf8;
        // With no governed rows the UTF-8 box is disabled and shown unchecked rather than
        // reflecting stale flags.
        box->setEnabled(!rows.empty());
        box->setCheckState(rows.empty() ? Qt::Unchecked
                                        : ToCheckState(plan_.Utf8State(lang, rows)));
    }
    // Remove needs a selection in any language; Show is up to the plan; Options only for formats
    // that have options.
    remove_->setEnabled(any);
    show_->setEnabled(plan_.CanShow(selection));
    options_->setEnabled(AlignFormatHasOptions(plan_.AlignFormat()));
}

void LoadDialog::reject() {
    // KeepOpen leaves the dialog showing; ExitProgram is remembered for Run before the dialog
    // closes.
    LoadCloseResult result = plan_.CloseWithoutOk();
    if (result == LoadCloseResult::KeepOpen)
        return;
    exitRequested_ = result == LoadCloseResult::ExitProgram;
    QDialog::reject();
}

LoadOutcome LoadDialog::Run(Session& session, bool firstRun, QWidget* parent) {
    LoadDialog dialog(session, firstRun, parent);
    // The tag names are saved before the dialog so that Options edits can be compared on OK and
    // undone on cancel.
    const AlignTagNames tagNames = AlignTagNames::Of(session.CommonConfig);
    // The connection and its reference captures live only as long as dialog, which is local to
    // Run.
    connect(&dialog, &LoadDialog::alignOptionsRequested, &dialog, [&] {
        AlignTagDialog::Edit(session.CommonConfig, dialog.Plan().AlignFormat(), &dialog);
    });
    if (dialog.exec() == QDialog::Accepted) {
        // The wait cursor stays up while the plan is applied and any alignment is dropped.
        WaitCursor busy(session.ui());
        dialog.Plan().Apply();
        // Other tag names mark other segments: the files are aligned again.
        if (AlignTagNames::Of(session.CommonConfig) != tagNames)
            session.DropAlignment(0);
        return LoadOutcome::Confirmed;
    }
    // Closing without OK restores the tag names saved above, undoing any Options edits.
    tagNames.StoreIn(session.CommonConfig);
    return dialog.ExitRequested() ? LoadOutcome::ExitProgram : LoadOutcome::Closed;
}

} // namespace tavrinel::gui
