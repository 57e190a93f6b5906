/*
 * Edits one heading definition, a name plus header and text start and stop markers, in five line
 * edits. Each box shows its bytes decoded through the language's code page. Entry reads the boxes
 * back into code page bytes. OK stays enabled only while that entry passes HeadingEntryComplete.
 * accept checks it again, refuses a name HeadingNameProblem reports, and otherwise stores the
 * entry at the given index, or as a new definition for -1, via StoreHeading.
 */
#include "gui/search/heading_editor.h"

#include "gui/ui/display_line.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "platform/ui.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

/// Marker boxes take at most this many characters.
constexpr int kMaxMarkerLength = 255;

// Puts a start and stop marker pair into a titled frame, one form row each.
QGroupBox* MarkerGroup(const QString& title, const char* startLabel, QLineEdit* start,
                       const char* stopLabel, QLineEdit* stop) {
    auto* group = new QGroupBox(title);
    auto* form = new QFormLayout(group);
    form->addRow(startLabel, start);
    form->addRow(stopLabel, stop);
    return group;
}

} // namespace

HeadingEditor::HeadingEditor(Session& session, int language, int index, QWidget* parent)
    : QDialog(parent), session_(session), language_(language), index_(index) {
    setWindowTitle(index < 0 ? "New Heading" : "Edit Heading");
    const ConcordConfig& config = session.Language(language);
    const CodePage& page = LanguageCodePageTable(config.Language);
    HeadingEntry entry;
    // An existing definition prefills the boxes with its stored name and markers; with index -1
    // they start from a default HeadingEntry.
    if (index >= 0)
        entry = {config.HeadingDefinitions[index].first, config.HeadingDefinitions[index].second};
    // This order fixes what boxes_ indices 0 to 4 mean, which Entry and the layout below rely on.
    const std::string* values[] = {&entry.Name, &entry.Markers.HeadStart, &entry.Markers.HeadStop,
                                   &entry.Markers.TextStart, &entry.Markers.TextStop};
    for (int i = 0; i < 5; ++i) {
        boxes_[i] = new QLineEdit(ToDisplayText(page, *values[i]));
        boxes_[i]->setFont(ToQFont(config.Fonts[Index(FontSlot::System)]));
        // Only the marker boxes, indices 1 to 4, are capped at kMaxMarkerLength; the name box has
        // no limit.
        if (i > 0)
            boxes_[i]->setMaxLength(kMaxMarkerLength);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // Rechecked on every text change in any box, and once right away so OK's first state matches
    // the prefilled entry.
    auto updateOk = [this] { ok_->setEnabled(HeadingEntryComplete(Entry())); };
    for (QLineEdit* box : boxes_)
        connect(box, &QLineEdit::textChanged, this, updateOk);
    updateOk();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* name = new QFormLayout;
    name->addRow("Heading &name:", boxes_[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(MarkerGroup("Header", "&Start:", boxes_[1], "S&top:", boxes_[2]));
    layout->addWidget(MarkerGroup("Text", "St&art:", boxes_[3], "Sto&p:", boxes_[4]));
    layout->addWidget(buttons);
}

HeadingEntry HeadingEditor::Entry() const {
    const CodePage& page = LanguageCodePageTable(session_.Language(language_).Language);
    auto bytes = [&](int i) { return page.FromUtf8(boxes_[i]->text().toStdString()); };
    return {bytes(0), {bytes(1), bytes(2), bytes(3), bytes(4)}};
}

void HeadingEditor::accept() {
    HeadingEntry entry = Entry();
    // Checked again here because accept can be reached without the OK button being enabled.
    if (!HeadingEntryComplete(entry))
        return;
    ConcordConfig& config = session_.Language(language_);
    // On a name problem the message, made of code page bytes, is converted to UTF-8 for display.
    // The name box gets the focus and the dialog stays open.
    if (auto problem = HeadingNameProblem(config, entry, index_)) {
        const CodePage& page = LanguageCodePageTable(config.Language);
        session_.ui().ShowMessage(MessageKind::Warning, page.ToUtf8(*problem));
        boxes_[0]->setFocus();
        return;
    }
    StoreHeading(config, entry, index_);
    QDialog::accept();
}

bool HeadingEditor::Run(Session& session, int language, int index, QWidget* parent) {
    HeadingEditor editor(session, language, index, parent);
    return editor.exec() == QDialog::Accepted;
}

} // namespace tavrinel::gui
