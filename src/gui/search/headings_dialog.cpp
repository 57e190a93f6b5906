/*
 * Manages one language's heading definitions in a list whose row is the definition's index in
 * HeadingDefinitions. Add, Edit, double click and Remove all work on that row. Adding and editing
 * go through HeadingEditor, which writes into the session's config. Reload then rebuilds the list
 * from the config and selects a given row. Edit and Remove are enabled only while a row is
 * selected.
 */
#include "gui/search/headings_dialog.h"

#include "gui/search/heading_editor.h"
#include "gui/ui/display_line.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "platform/ui.h"
#include "search/heading_definitions.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {

HeadingsDialog::HeadingsDialog(Session& session, int language, QWidget* parent)
    : QDialog(parent), session_(session), language_(language) {
    setWindowTitle("Headings Configuration");
    names_ = new QListWidget;
    names_->setFont(ToQFont(session.Language(language).Fonts[Index(FontSlot::System)]));
    add_ = new QPushButton("&Add...");
    edit_ = new QPushButton("&Edit");
    remove_ = new QPushButton("&Remove");
    auto* close = new QPushButton("Close");
    // -1 tells HeadingEditor to create a new definition.
    connect(add_, &QPushButton::clicked, this, [this] { Edit(-1); });
    connect(edit_, &QPushButton::clicked, this, [this] { Edit(names_->currentRow()); });
    connect(names_, &QListWidget::itemDoubleClicked, this, [this] { Edit(names_->currentRow()); });
    connect(remove_, &QPushButton::clicked, this, &HeadingsDialog::RemoveSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(names_, &QListWidget::itemSelectionChanged, this, [this] {
        bool selected = !names_->selectedItems().isEmpty();
        edit_->setEnabled(selected);
        remove_->setEnabled(selected);
    });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add_, edit_, remove_})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(names_);
    layout->addLayout(buttons);
    Reload(-1);
}

void HeadingsDialog::Reload(int select) {
    const ConcordConfig& config = session_.Language(language_);
    const CodePage& page = LanguageCodePageTable(config.Language);
    names_->clear();
    for (const auto& [name, markers] : config.HeadingDefinitions)
        names_->addItem(ToDisplayText(page, name));
    // For -1 there is no current row and clearSelection drops any leftover selection. Edit and
    // Remove are enabled from select here rather than waiting for the selection signal.
    names_->setCurrentRow(select);
    if (select < 0)
        names_->clearSelection();
    bool selected = select >= 0;
    edit_->setEnabled(selected);
    remove_->setEnabled(selected);
}

void HeadingsDialog::Edit(int index) {
    if (!HeadingEditor::Run(session_, language_, index, this))
        return;
    // A new definition is taken to be the last one, so after adding a third definition row 2 is
    // selected; an edited one keeps its row.
    int count = static_cast<int>(session_.Language(language_).HeadingDefinitions.size());
    Reload(index < 0 ? count - 1 : index);
}

void HeadingsDialog::RemoveSelected() {
    int row = names_->currentRow();
    auto& definitions = session_.Language(language_).HeadingDefinitions;
    // Rejects an absent or out-of-range row before it indexes the definitions.
    if (row < 0 || row >= static_cast<int>(definitions.size()))
        return;
    const CodePage& page = LanguageCodePageTable(session_.Language(language_).Language);
    // The confirmation question is built from the definition's name in code page bytes and
    // converted to UTF-8 for display; declining leaves everything as it was.
    if (!session_.ui().AskYesNo(MessageKind::Warning,
                                page.ToUtf8(RemoveHeadingQuestion(definitions[row].first)), true))
        return;
    // Erasing shifts every later definition up one index, so the list is rebuilt with no
    // selection.
    definitions.erase(definitions.begin() + row);
    Reload(-1);
}

void HeadingsDialog::Run(Session& session, int language, QWidget* parent) {
    HeadingsDialog dialog(session, language, parent);
    dialog.exec();
}

} // namespace tavrinel::gui
