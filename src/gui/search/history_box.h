#pragma once
/// \file
/// An editable box with a drop-down list of earlier entries, most recent first. The entries
/// are bytes of one language's code page; the box shows them as text.

#include <QComboBox>

class QLabel;

#include <string>
#include <vector>

namespace tavrinel {
class CodePage;
namespace gui {

class HistoryBox : public QComboBox {
    Q_OBJECT
public:
    explicit HistoryBox(QWidget* parent = nullptr);

    /// Shows `entries` of code page `page`, the first one in the edit field (empty when none).
    void SetEntries(const std::vector<std::string>& entries, const CodePage& page);
    /// The list as it stands, in the code page it was given.
    std::vector<std::string> Entries() const;
    /// The edit field's text in the code page.
    std::string Bytes() const;
    /// Sets the edit field from bytes of the code page.
    void SetBytes(const std::string& bytes);
    /// Leaving the box: trims the text and moves it to the top of the list.
    void Remember();

private:
    const CodePage* page_ = nullptr;
    std::vector<std::string> entries_;
};

/// A label whose shortcut key moves the focus to `buddy`.
QLabel* BuddyLabel(const QString& text, QWidget* buddy);

} // namespace gui
} // namespace tavrinel
