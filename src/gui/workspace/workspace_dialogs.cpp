/*
 * Builds the two small workspace dialogs over a Session. The options dialog seeds five check boxes
 * from the session's Keep flags and writes all five back only in accept, so Cancel leaves the
 * session untouched. The recent-workspaces dialog lists the paths from RecentWorkspaceChoices,
 * shown short or full as the check box says, and reports the full path of the selected row. Each
 * dialog is run by a static Run that builds it on the stack and executes it modally.
 */
#include "gui/workspace/workspace_dialogs.h"

#include "scan/load_plan.h"
#include "session/session.h"
#include "workspace/workspace_file.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

// Cancel goes to reject, and OK goes to accept through a virtual call, so a dialog that overrides
// accept gets its own version.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

WorkspaceOptionsDialog::WorkspaceOptionsDialog(Session& session, bool saveAs, QWidget* parent)
    : QDialog(parent), session_(session), linesPages_(new QCheckBox("&Line and Page numbers info")),
      watchedTags_(new QCheckBox("&Tags info")), frequency_(new QCheckBox("&Frequency info")),
      segmentIndexes_(new QCheckBox("&Format and Alignment info")),
      wordIndex_(new QCheckBox("&Word index")) {
    setWindowTitle("Save Workspace Options");
    // With saveAs true each of the first four boxes starts checked whatever the session holds;
    // with false it shows the stored flag.
    linesPages_->setChecked(saveAs || session.KeepLinesPages);
    watchedTags_->setChecked(saveAs || session.KeepWatchedTags);
    frequency_->setChecked(saveAs || session.KeepFrequency);
    segmentIndexes_->setChecked(saveAs || session.KeepSegmentIndexes);
    // The word index is large: it is kept only when asked for, also by Save Workspace As.
    wordIndex_->setChecked(session.KeepWordIndex);
    // The layout is given the dialog as parent, so every widget added below is reparented to the
    // dialog and deleted with it.
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {linesPages_, watchedTags_, frequency_, segmentIndexes_, wordIndex_})
        layout->addWidget(box);
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    layout->addWidget(separator);
    layout->addWidget(OkCancel(this));
}

bool WorkspaceOptionsDialog::Run(Session& session, bool saveAs, QWidget* parent) {
    WorkspaceOptionsDialog dialog(session, saveAs, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The flags are written before QDialog::accept closes the dialog, so Run sees them stored when it
// returns true.
void WorkspaceOptionsDialog::accept() {
    session_.KeepLinesPages = linesPages_->isChecked();
    session_.KeepWatchedTags = watchedTags_->isChecked();
    session_.KeepFrequency = frequency_->isChecked();
    session_.KeepSegmentIndexes = segmentIndexes_->isChecked();
    session_.KeepWordIndex = wordIndex_->isChecked();
    QDialog::accept();
}

RecentWorkspacesDialog::RecentWorkspacesDialog(const Session& session, QWidget* parent)
    : QDialog(parent), list_(new QListWidget), fullPath_(new QCheckBox("&Show full pathname")),
      paths_(RecentWorkspaceChoices(session)) {
    setWindowTitle("Recently Used Workspaces");
    auto* label = new QLabel("&Workspaces:");
    label->setBuddy(list_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(fullPath_);
    layout->addWidget(OkCancel(this));
    // Fill rebuilds the list from paths_ each time the box is toggled, keeping the selected row.
    connect(fullPath_, &QCheckBox::toggled, this, &RecentWorkspacesDialog::Fill);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    Fill();
}

void RecentWorkspacesDialog::Fill() {
    // A current row of -1, as on the first fill, becomes 0. After refilling, the row is clamped to
    // the last entry: a saved row 3 with two paths selects row 1. An empty list keeps no current
    // row, so Chosen returns an empty string.
    int selected = std::max(list_->currentRow(), 0);
    list_->clear();
    for (const std::string& path : paths_)
        list_->addItem(QString::fromStdString(FileDisplayName(path, fullPath_->isChecked())));
    if (list_->count() > 0)
        list_->setCurrentRow(std::min(selected, list_->count() - 1));
}

QString RecentWorkspacesDialog::Chosen() const {
    int row = list_->currentRow();
    // Rows match paths_ one to one, because Fill adds the entries in paths_ order.
    return row < 0 ? QString() : QString::fromStdString(paths_[static_cast<std::size_t>(row)]);
}

QString RecentWorkspacesDialog::Run(const Session& session, QWidget* parent) {
    RecentWorkspacesDialog dialog(session, parent);
    // Cancel or closing the dialog gives an empty string, the same as an empty list.
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : QString();
}

} // namespace tavrinel::gui
