/*
 * Holds three alignment settings dialogs. AlignMarkersDialog shows one group per language with a
 * "Hilite Numbers" box and an editable marker list. It converts markers from the language's code
 * page to UTF-8 for display and back when storing. AlignTagDialog edits either the delimiter tag
 * or the start, attribute and stop tags. A validator and a key filter refuse blanks, and OK needs
 * a required name in the first field. ChooseAlignmentPair lists language 0 against each editable
 * language and returns the language chosen.
 */
#include "gui/align/align_settings_dialogs.h"

#include "align/align_editor.h"
#include "align/align_tag_names.h"
#include "gui/align/marked_text.h"
#include "platform/code_page.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace tavrinel::gui {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

/// Refuses any text with a blank, so that pasted blanks are refused like typed ones.
class TagNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid rejects the whole change, so a pasted text with a blank never enters the field.
    State validate(QString& input, int&) const override {
        return TagNameTextAllowed(input.toStdString()) ? Acceptable : Invalid;
    }
};

/// A tab or space key in a tag name field is refused with a beep.
bool RefusedBlankKey(QEvent* event) {
    // Only key presses are inspected; all other events pass through.
    if (event->type() != QEvent::KeyPress)
        return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Space && key != Qt::Key_Tab)
        return false;
    // Returning true consumes the key, so the field never sees it.
    QApplication::beep();
    return true;
}

} // namespace

AlignMarkersDialog::AlignMarkersDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), ok_(new QPushButton("OK")) {
    setWindowTitle("Alignment Markers Settings");
    auto* boxesRow = new QHBoxLayout;
    boxesRow->setSpacing(2);
    // Groups follow the session's language order, so the index in boxes_ is the language number
    // that Store relies on.
    for (int language = 0; language < session.LanguagesCount; ++language) {
        const ConcordConfig& config = session.Language(language);
        auto* group = new QGroupBox(Q(" " + config.LanguageName + " "));
        LanguageBox box{new QCheckBox("Hilite Numbers"), new QListWidget, new QPushButton("&Add"),
                        new QPushButton("&Remove")};
        box.Numbers->setChecked(config.HiliteNumbers);
        box.Markers->setFont(MarkedTextFont(session, language));
        // Markers are kept in the language's code page and shown converted to UTF-8.
        const CodePage& page = LanguageCodePageTable(config.Language);
        for (const std::string& marker : config.Markers) {
            auto* item = new QListWidgetItem(Q(page.ToUtf8(marker)), box.Markers);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        // Both the list and its viewport are watched, since mouse events arrive at the viewport.
        // Their releases refresh the Remove buttons.
        box.Markers->installEventFilter(this);
        box.Markers->viewport()->installEventFilter(this);
        connect(box.Markers, &QListWidget::itemSelectionChanged, this,
                &AlignMarkersDialog::UpdateRemove);
        // When an item editor closes, OK becomes the default again.
        connect(box.Markers->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                [this] { SetEditing(false); });
        connect(box.Add, &QPushButton::clicked, this, [this, language] { AddMarker(language); });
        connect(box.Remove, &QPushButton::clicked, this, [this, language] {
            // With no current item this deletes a null pointer, which does nothing.
            delete boxes_[static_cast<std::size_t>(language)].Markers->currentItem();
            UpdateRemove();
        });
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(box.Add);
        buttons->addWidget(box.Remove);
        auto* column = new QVBoxLayout(group);
        column->addWidget(box.Numbers);
        column->addWidget(box.Markers);
        column->addLayout(buttons);
        boxesRow->addWidget(group);
        boxes_.push_back(box);
    }
    auto* buttonBox = new QDialogButtonBox;
    buttonBox->addButton(ok_, QDialogButtonBox::AcceptRole);
    buttonBox->addButton(QDialogButtonBox::Cancel);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxesRow);
    layout->addWidget(buttonBox);
    SetEditing(false);
    UpdateRemove();
}

bool AlignMarkersDialog::Edit(Session& session, QWidget* parent) {
    AlignMarkersDialog dialog(session, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Settings change only after OK; Cancel leaves the session untouched.
    dialog.Store();
    return true;
}

// Adds an empty item and starts editing it. While it is being edited, OK is not the default, so
// Enter commits the text instead of closing the dialog.
void AlignMarkersDialog::AddMarker(int language) {
    QListWidget* list = boxes_[static_cast<std::size_t>(language)].Markers;
    auto* item = new QListWidgetItem(QString(), list);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list->setCurrentItem(item);
    SetEditing(true);
    list->editItem(item);
}

void AlignMarkersDialog::UpdateRemove() {
    for (const LanguageBox& box : boxes_)
        box.Remove->setEnabled(!box.Markers->selectedItems().isEmpty());
}

void AlignMarkersDialog::SetEditing(bool editing) {
    ok_->setDefault(!editing);
    ok_->setAutoDefault(!editing);
}

bool AlignMarkersDialog::eventFilter(QObject* watched, QEvent* event) {
    // Every key or mouse release refreshes the Remove buttons. The base filter's result still
    // decides whether the event goes on.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
        UpdateRemove();
    return QDialog::eventFilter(watched, event);
}

void AlignMarkersDialog::Store() {
    for (std::size_t language = 0; language < boxes_.size(); ++language) {
        ConcordConfig& config = session_.Language(static_cast<int>(language));
        const CodePage& page = LanguageCodePageTable(config.Language);
        std::vector<std::string> typed;
        QListWidget* list = boxes_[language].Markers;
        for (int row = 0; row < list->count(); ++row)
            typed.push_back(page.FromUtf8(list->item(row)->text().toStdString()));
        config.HiliteNumbers = boxes_[language].Numbers->isChecked();
        // The typed list goes through CleanMarkers before it replaces the stored markers.
        config.Markers = CleanMarkers(typed);
    }
}

AlignTagDialog::AlignTagDialog(CommonConcordConfig& common, AlignFormatKind format, QWidget* parent)
    : QDialog(parent), common_(common), format_(format) {
    setWindowTitle("Settings");
    auto* form = new QFormLayout;
    setLayout(new QVBoxLayout);
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
    // The Delimiter format has one field; any other format has three. Their order in fields_
    // matches the indexes Store reads.
    if (format == AlignFormatKind::Delimiter) {
        form->addRow("Delimiter tag:", AddField("Delimiter tag:", common.AlignDelimiter));
    } else {
        form->addRow("Start Tag:", AddField("Start Tag:", common.AlignStart));
        form->addRow("Attribute:", AddField("Attribute:", common.AlignAttrib));
        form->addRow("Stop Tag:", AddField("Stop Tag:", common.AlignStop));
    }
    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton("&Ok", QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
    UpdateOk();
}

QLineEdit* AlignTagDialog::AddField(const QString& label, const std::string& value) {
    auto* field = new QLineEdit(Q(value));
    field->setObjectName(label);
    field->setValidator(new TagNameValidator(field));
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &AlignTagDialog::UpdateOk);
    fields_.push_back(field);
    return field;
}

void AlignTagDialog::UpdateOk() {
    // Only the first field decides OK: the delimiter tag or the start tag.
    ok_->setEnabled(RequiredTagNameGiven(fields_.front()->text().toStdString()));
}

bool AlignTagDialog::eventFilter(QObject* watched, QEvent* event) {
    // Blank keys are consumed before the field gets them.
    return RefusedBlankKey(event) || QDialog::eventFilter(watched, event);
}

void AlignTagDialog::Store() {
    // Starts from the current names, so names this format does not edit keep their values.
    AlignTagNames names = AlignTagNames::Of(common_);
    auto text = [&](std::size_t k) { return fields_[k]->text().toStdString(); };
    if (format_ == AlignFormatKind::Delimiter) {
        names.Delimiter = text(0);
    } else {
        names.Start = text(0);
        names.Attrib = text(1);
        names.Stop = text(2);
    }
    names.StoreIn(common_);
}

bool AlignTagDialog::Edit(CommonConcordConfig& common, AlignFormatKind format, QWidget* parent) {
    // Any format other than these two opens no dialog and returns false.
    if (format != AlignFormatKind::Delimiter && format != AlignFormatKind::StartStop)
        return false;
    AlignTagDialog dialog(common, format, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store();
    return true;
}

std::optional<int> ChooseAlignmentPair(const Session& session, int file, QWidget* parent) {
    std::vector<int> languages = EditableLanguages(session, file);
    // When no language can be paired, no dialog is shown.
    if (languages.empty())
        return std::nullopt;
    QDialog dialog(parent);
    dialog.setWindowTitle("Choose Alignment View");
    auto* list = new QListWidget;
    for (int language : languages)
        list->addItem(Q(session.Language(0).LanguageName + " <-> " +
                        session.Language(language).LanguageName));
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click accepts as OK does.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    // The chosen row indexes back into languages.
    return languages[static_cast<std::size_t>(list->currentRow())];
}

} // namespace tavrinel::gui
