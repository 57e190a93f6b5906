/*
 * Reads a stretch of the corpus around one item's hit and shows it in a read-only text edit, with
 * the hit in the highlight font, selected and scrolled into view. Rebuild does the reading and
 * drawing; the constructor calls it and so does every menu change of font, size or suppress flags.
 * Font and size changes are written into the session and announced through the hub to the other
 * windows. While the window is active, changeEvent posts the item's status text; once CloseForGood
 * sets closing_, it stops. ShowMatchInfo is a separate modal dialog listing a match, its position
 * fields and its tags.
 */
#include "gui/results/larger_context_window.h"

#include "gui/ui/fonts.h"
#include "gui/ui/message_dialog.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "results/match_info.h"
#include "results/result_window_rules.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

// The context sizes the menu offers; sizes_ holds one checkable action for each, at the same
// index.
constexpr std::array<std::int32_t, 3> kSizes = {10, 20, 30};

QTextCharFormat FormatOf(const FontSpec& font) {
    QTextCharFormat format;
    format.setFont(ToQFont(font));
    format.setForeground(ToQColor(font.Color));
    return format;
}

} // namespace

LargerContextWindow::LargerContextWindow(Session& session, NotificationHub& hub,
                                         const ConcordItem& item,
                                         const std::array<bool, 3>& suppress, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), hub_(hub), item_(item), suppress_(suppress),
      text_(new QTextEdit) {
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Larger Context");
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    text_->setLineWrapMode(QTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // CreateMenu calls layout(), so the layout must already be installed on the window.
    CreateMenu();
    layout->addWidget(text_);
    resize(640, 400);
    // Rebuild checks the size actions, so it can run only after CreateMenu has created them.
    Rebuild();
}

void LargerContextWindow::CreateMenu() {
    auto* bar = new QMenuBar;
    QMenu* display = bar->addMenu("&Display");
    connect(display->addAction("Change &Font..."), &QAction::triggered, this,
            [this] { ChangeFont(FontSlot::Context); });
    connect(display->addAction("Change &Highlight Font...."), &QAction::triggered, this,
            [this] { ChangeFont(FontSlot::ContextHilite); });
    QMenu* size = display->addMenu("Co&ntext Window Size");
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        sizes_[i] = size->addAction(QString("&%1K").arg(kSizes[i]));
        sizes_[i]->setCheckable(true);
        connect(sizes_[i], &QAction::triggered, this, [this, i] { ChooseSize(kSizes[i]); });
    }
    QMenu* suppress = display->addMenu("&Suppress");
    const std::array<const char*, 3> captions = {"&Normal Tags", "&Special Tags", "&Words"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        QAction* action = suppress->addAction(captions[i]);
        action->setCheckable(true);
        action->setChecked(suppress_[i]);
        // Qt has already flipped the action's check mark when this runs. If all three flags would
        // then be on, the mark is undone and nothing changes: with Normal Tags and Words on,
        // clicking Special Tags just unchecks itself. Otherwise the flags are stored and the
        // context is read again.
        connect(action, &QAction::triggered, this, [this, action, i] {
            std::array<bool, 3> next = suppress_;
            next[i] = !next[i];
            if (next[0] && next[1] && next[2]) {
                action->setChecked(false);
                return;
            }
            suppress_ = next;
            Rebuild();
        });
    }
    QAction* wrap = display->addAction("&Word Wrap");
    wrap->setCheckable(true);
    connect(wrap, &QAction::triggered, this, [this](bool on) {
        text_->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        // Keeps the cursor, which Rebuild leaves at the end of the hit, in view after the lines
        // reflow.
        text_->ensureCursorVisible();
    });
    connect(display->addAction("&Copy to Clipboard"), &QAction::triggered, text_, &QTextEdit::copy);
    layout()->setMenuBar(bar);
}

void LargerContextWindow::Rebuild() {
    const ConcordConfig& language = session_.Language(item_.LangIndex);
    const std::int32_t size = LargerContextSize(session_.BigContextSize);
    // The size check marks are set from the session on every rebuild, so a size chosen in another
    // window shows here too.
    for (std::size_t i = 0; i < kSizes.size(); ++i)
        sizes_[i]->setChecked(kSizes[i] == size);
    try {
        context_ = ReadLargerContext(language, session_.CommonConfig, item_, size,
                                     AdmittedUnless(suppress_[0], suppress_[1], suppress_[2]));
    } catch (const Error& e) {
        ShowMessage(this, MessageKind::Error, QString::fromStdString(e.what()));
        return;
    }
    const CodePage& page = LanguageCodePageTable(language.Language);
    auto text = [&](std::size_t from, std::size_t count) {
        // Converts corpus bytes through the language's code page; a count of npos takes the rest
        // of the text.
        return QString::fromStdString(page.ToUtf8(context_.Text.substr(from, count)));
    };
    // A negative HitStart means there is no hit: with start and length 0, the first two pieces are
    // empty and the whole text is drawn in the normal format.
    const bool hit = context_.HitStart >= 0;
    const auto hitStart = static_cast<std::size_t>(hit ? context_.HitStart : 0);
    const auto hitLength = static_cast<std::size_t>(hit ? context_.HitLength : 0);
    const QTextCharFormat normal = FormatOf(language.Fonts[Index(FontSlot::Context)]);
    text_->clear();
    QTextCursor cursor(text_->document());
    cursor.insertText(text(0, hitStart), normal);
    // start and end are character positions in the converted document, not byte offsets into
    // context_.Text.
    const int start = cursor.position();
    cursor.insertText(text(hitStart, hitLength),
                      FormatOf(language.Fonts[Index(FontSlot::ContextHilite)]));
    const int end = cursor.position();
    cursor.insertText(text(hitStart + hitLength, std::string::npos), normal);
    // The hit is selected and scrolled into view.
    cursor.setPosition(end);
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
    // With the anchor at start and the position at end, the selection covers exactly the
    // highlighted text.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
}

QString LargerContextWindow::StatusText() const {
    return QString::fromStdString(CurrentLineStatus(session_, item_));
}

// The base class runs first. Only activation changes matter, and none after CloseForGood, because
// StatusText reads the item. Deactivation posts null to clear the status; activation posts a
// pointer to a local string that lives only for this call.
void LargerContextWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || closing_)
        return;
    if (!isActiveWindow()) {
        hub_.PostStatusText(nullptr);
        return;
    }
    const QString status = StatusText();
    hub_.PostStatusText(&status);
}

void LargerContextWindow::CloseForGood() {
    // closing_ is set before hide because hiding can change the activation and call changeEvent,
    // which would read an item that may already be gone.
    closing_ = true;
    hide();
    deleteLater();
}

// Writes the chosen family and size into the language's shared font setting and leaves its colour
// alone. A font without a point size, where pointSize is -1, keeps the old size. Other windows are
// notified before this one rebuilds.
void LargerContextWindow::ChangeFont(FontSlot slot) {
    FontSpec& setting = session_.Language(item_.LangIndex).Fonts[Index(slot)];
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(setting), this);
    if (!ok)
        return;
    setting.Name = chosen.family().toStdString();
    setting.Size = chosen.pointSize() > 0 ? chosen.pointSize() : setting.Size;
    hub_.NotifyChildren(FontChanged{item_.LangIndex, Underlying(slot)});
    Rebuild();
}

void LargerContextWindow::ChooseSize(std::int32_t size) {
    // Choosing the current size only rebuilds; this is still needed, because Qt unchecked the
    // clicked action, e.g. clicking the checked 20K entry clears its mark and Rebuild sets it
    // again.
    if (size == LargerContextSize(session_.BigContextSize)) {
        Rebuild();
        return;
    }
    session_.BigContextSize = size;
    hub_.NotifyChildren(LargerContextSizeChanged{});
    Rebuild();
}

// Runs a modal dialog on the stack; its widgets belong to it through their layouts. Match and tag
// texts are corpus bytes converted through the language's code page, while the position fields are
// read as UTF-8.
void ShowMatchInfo(const Session& session, ConcordItem& item, QWidget* parent) {
    const MatchInfo info = MatchInfoOf(session, item);
    const CodePage& page = LanguageCodePageTable(session.Language(item.LangIndex).Language);
    auto corpus = [&](const std::string& bytes) {
        return QString::fromStdString(page.ToUtf8(bytes));
    };
    QDialog dialog(parent);
    dialog.setWindowTitle("Info");
    auto* layout = new QVBoxLayout(&dialog);
    auto* match = new QGroupBox(" Match ");
    (new QVBoxLayout(match))->addWidget(new QLabel(corpus(info.Match)));
    auto* position = new QGroupBox(" Position Information ");
    auto* rows = new QFormLayout(position);
    const std::array<std::pair<const char*, std::string>, 5> fields = {
        {{"File:", info.File},
         {"Absolute Line:", info.AbsoluteLine},
         {"Page:", info.Page},
         {"Line:", info.Line},
         {"Segment:", info.Segment}}};
    for (const auto& [name, value] : fields)
        rows->addRow(name, new QLabel(QString::fromStdString(value)));
    auto* tags = new QGroupBox(" Normal Tags ");
    // One table row per tag, holding the name and the value.
    auto* table = new QTableWidget(static_cast<int>(info.Tags.size()), 2);
    table->setHorizontalHeaderLabels({"Name", "Value"});
    table->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t t = 0; t < info.Tags.size(); ++t) {
        table->setItem(static_cast<int>(t), 0, new QTableWidgetItem(corpus(info.Tags[t].first)));
        table->setItem(static_cast<int>(t), 1, new QTableWidgetItem(corpus(info.Tags[t].second)));
    }
    (new QVBoxLayout(tags))->addWidget(table);
    // Every label, including the ones addRow made, shows plain text, so corpus text that contains
    // markup is displayed as written.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    auto* close = new QPushButton("Close");
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(match);
    layout->addWidget(position);
    layout->addWidget(tags);
    layout->addWidget(close);
    dialog.exec();
}

} // namespace tavrinel::gui
