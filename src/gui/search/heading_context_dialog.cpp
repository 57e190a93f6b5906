/*
 * Lets the user narrow a search request to headings whose header matches a pattern and to text
 * between a left and a right context pattern, for one language. The constructor fills three
 * history boxes from the language's histories for the current syntax. Patterns the request already
 * has go into those boxes. ReloadDefinitions lists the language's heading definitions, and
 * UpdateEnabled greys out whatever the two check boxes turn off. Every way of closing goes through
 * done, which commits the box texts to their histories, applies the choice to the request and
 * writes the histories back into the language's config.
 */
#include "gui/search/heading_context_dialog.h"

#include "gui/search/headings_dialog.h"
#include "gui/search/history_box.h"
#include "gui/ui/display_line.h"
#include "gui/ui/fonts.h"
#include "search/heading_definitions.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

// Builds a history box in the language's system font, filled with the given history decoded
// through the language's code page table; the box keeps a pointer to that table for its later
// conversions.
HistoryBox* PatternBox(const ConcordConfig& config, const std::vector<std::string>& history) {
    auto* box = new HistoryBox;
    box->setFont(ToQFont(config.Fonts[Index(FontSlot::System)]));
    box->SetEntries(history, LanguageCodePageTable(config.Language));
    return box;
}

} // namespace

HeadingContextDialog::HeadingContextDialog(Session& session, SearchRec& request, int language,
                                           SearchSyntax syntax, PatternPlace focus, QWidget* parent)
    : QDialog(parent), session_(session), request_(request), language_(language), syntax_(syntax) {
    setWindowTitle("Headings/Contexts Search");
    const ConcordConfig& config = session.Language(language);
    headingCheck_ = new QCheckBox("&Heading search:");
    contextCheck_ = new QCheckBox("&Context search:");
    definitions_ = new QListWidget;
    definitions_->setFont(ToQFont(config.Fonts[Index(FontSlot::System)]));
    edit_ = new QPushButton("&Edit...");
    // Each pattern box takes the history of the current syntax only, so histories kept for
    // different syntaxes stay apart.
    heading_ = PatternBox(config, config.HeadingHistory[Index(syntax)]);
    left_ = PatternBox(config, config.LeftHistory[Index(syntax)]);
    right_ = PatternBox(config, config.RightHistory[Index(syntax)]);
    // Only a restriction the request already has replaces the text in the box; otherwise the box
    // shows the first history entry that SetEntries put there.
    if (request.Has(SearchOption::Heading)) {
        headingCheck_->setChecked(true);
        heading_->SetBytes(request.HeadingPattern);
    }
    if (request.Has(SearchOption::Context)) {
        contextCheck_->setChecked(true);
        left_->SetBytes(request.LeftContext);
        right_->SetBytes(request.RightContext);
    }
    auto* close = new QPushButton("Close");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The list is rebuilt after the headings configuration closes, because definitions may have
    // been added, renamed or removed there.
    connect(edit_, &QPushButton::clicked, this, [this] {
        HeadingsDialog::Run(session_, language_, this);
        ReloadDefinitions();
    });
    // Both checks feed the same enabling logic, since the heading check's enabled state also
    // matters to it.
    connect(headingCheck_, &QCheckBox::toggled, this, &HeadingContextDialog::UpdateEnabled);
    connect(contextCheck_, &QCheckBox::toggled, this, &HeadingContextDialog::UpdateEnabled);

    // Caps the definitions list at about six text lines of its own font.
    definitions_->setMaximumHeight(definitions_->fontMetrics().height() * 6);
    auto* headingSide = new QVBoxLayout;
    headingSide->addWidget(edit_);
    headingSide->addWidget(BuddyLabel("Pattern:", heading_));
    headingSide->addWidget(heading_);
    headingSide->addStretch();
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(definitions_);
    headingRow->addLayout(headingSide);
    auto* contexts = new QFormLayout;
    contexts->addRow(BuddyLabel("&Left:", left_), left_);
    contexts->addRow(BuddyLabel("&Right:", right_), right_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingCheck_);
    layout->addLayout(headingRow);
    layout->addWidget(contextCheck_);
    layout->addLayout(contexts);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Runs before PlaceFocus because it may clear and disable the heading check, which changes
    // where PlaceFocus sends the cursor when no pattern place is named.
    ReloadDefinitions();
    PlaceFocus(focus);
}

void HeadingContextDialog::ReloadDefinitions() {
    const ConcordConfig& config = session_.Language(language_);
    const CodePage& page = LanguageCodePageTable(config.Language);
    definitions_->clear();
    for (const auto& [name, markers] : config.HeadingDefinitions)
        definitions_->addItem(ToDisplayText(page, name));
    // The current row set here is what done later passes on as the chosen definition; it matches
    // the definition's index because the loop above adds them in HeadingDefinitions order.
    definitions_->setCurrentRow(PreselectedHeading(config));
    // With no definitions a heading search cannot be on, so the check is cleared and disabled;
    // UpdateEnabled then greys its list and pattern box.
    bool any = !config.HeadingDefinitions.empty();
    if (!any)
        headingCheck_->setChecked(false);
    headingCheck_->setEnabled(any);
    UpdateEnabled();
}

void HeadingContextDialog::UpdateEnabled() {
    // A disabled heading check counts as off, so its list and pattern box stay greyed whatever the
    // check shows.
    bool heading = headingCheck_->isEnabled() && headingCheck_->isChecked();
    definitions_->setEnabled(heading);
    heading_->setEnabled(heading);
    left_->setEnabled(contextCheck_->isChecked());
    right_->setEnabled(contextCheck_->isChecked());
}

void HeadingContextDialog::PlaceFocus(PatternPlace focus) {
    // A named heading or context place wins. Otherwise the cursor goes to the first active
    // restriction, then to the heading check if it is usable, else to the context check. Example:
    // with the default Term place, only the context check on and the heading check disabled, the
    // left box gets the focus.
    QWidget* target = focus == PatternPlace::Heading        ? heading_
                      : focus == PatternPlace::LeftContext  ? left_
                      : focus == PatternPlace::RightContext ? right_
                      : headingCheck_->isChecked()          ? heading_
                      : contextCheck_->isChecked()          ? left_
                      : headingCheck_->isEnabled()          ? static_cast<QWidget*>(headingCheck_)
                                                            : contextCheck_;
    target->setFocus();
}

// Runs for Close, accept and the cancel key alike, so even a cancelled dialog applies the
// restriction. Remember runs first so each box's current text is in its history before Entries is
// read.
void HeadingContextDialog::done(int result) {
    for (HistoryBox* box : {heading_, left_, right_})
        box->Remember();
    ConcordConfig& config = session_.Language(language_);
    // The definition is given by its list row, or -1 when no row is current.
    RestrictionChoice choice{
        headingCheck_->isChecked(), heading_->Bytes(), definitions_->currentRow(),
        contextCheck_->isChecked(), left_->Bytes(),    right_->Bytes()};
    ApplyRestrictions(config, request_, choice);
    config.HeadingHistory[Index(syntax_)] = heading_->Entries();
    config.LeftHistory[Index(syntax_)] = left_->Entries();
    config.RightHistory[Index(syntax_)] = right_->Entries();
    QDialog::done(result);
}

// Nothing is returned: done has already written the choice into the request and the language's
// config.
void HeadingContextDialog::Run(Session& session, SearchRec& request, int language,
                               SearchSyntax syntax, PatternPlace focus, QWidget* parent) {
    HeadingContextDialog dialog(session, request, language, syntax, focus, parent);
    dialog.exec();
}

} // namespace tavrinel::gui
