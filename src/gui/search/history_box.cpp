/*
 * Wraps an editable combo box around a history of byte strings in one code page. SetEntries stores
 * the list and shows it decoded. Bytes and SetBytes convert the edit text to and from the code
 * page. Remember runs when editing finishes: it passes the current text to RememberInHistory and
 * shows the updated list.
 */
#include "gui/search/history_box.h"

#include "gui/ui/display_line.h"
#include "platform/code_page.h"
#include "search/query_defaults.h"

#include <QLabel>
#include <QLineEdit>

namespace tavrinel::gui {

HistoryBox::HistoryBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // NoInsert stops Qt from adding typed text to the list by itself; entries_ is the only source
    // of items, changed through Remember.
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &HistoryBox::Remember);
}

void HistoryBox::SetEntries(const std::vector<std::string>& entries, const CodePage& page) {
    page_ = &page;
    entries_ = entries;
    clear();
    for (const std::string& entry : entries_)
        addItem(ToDisplayText(page, entry));
    // An empty history leaves no current item and clears the edit text explicitly.
    setCurrentIndex(entries_.empty() ? -1 : 0);
    if (entries_.empty())
        setEditText({});
}

std::vector<std::string> HistoryBox::Entries() const {
    return entries_;
}

std::string HistoryBox::Bytes() const {
    std::string utf8 = currentText().toStdString();
    // Before SetEntries has given a code page, the UTF-8 text is returned as it is.
    return page_ ? page_->FromUtf8(utf8) : utf8;
}

void HistoryBox::SetBytes(const std::string& bytes) {
    setEditText(page_ ? ToDisplayText(*page_, bytes) : QString::fromStdString(bytes));
}

void HistoryBox::Remember() {
    // A box that was never given entries has no code page and keeps no history.
    if (!page_)
        return;
    // RememberInHistory updates entries_ and returns the text to show. SetEntries resets the edit
    // field to the first entry, so SetBytes must follow it to put that text back.
    std::string text = RememberInHistory(entries_, Bytes());
    SetEntries(entries_, *page_);
    SetBytes(text);
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace tavrinel::gui
