#pragma once
/// \file
/// The "Larger Context" window: several kilobytes of the corpus file around one line's hit,
/// the hit highlighted and scrolled into view, with its own fonts, size, suppressing, wrapping
/// and copying.

#include "gui/ui/notification_target.h"
#include "results/larger_context.h"
#include "session/concord_config.h"

#include <QWidget>

class QAction;
class QTextEdit;

namespace tavrinel {
class ConcordItem;
class Session;
namespace gui {

class LargerContextWindow : public QWidget {
    Q_OBJECT
public:
    /// A window over `item`, with the suppress flags of its result list.
    LargerContextWindow(Session& session, NotificationHub& hub, const ConcordItem& item,
                        const std::array<bool, 3>& suppress, QWidget* parent = nullptr);

    const ConcordItem& Item() const { return item_; }
    /// Reads the context again and shows it with the hit selected and in view.
    void Rebuild();
    QTextEdit* Text() const { return text_; }
    const LargerContext& Context() const { return context_; }
    /// The item's language and file for the main window's status bar.
    QString StatusText() const;
    /// Hides the window and deletes it later. Its item may be gone before then: from here on
    /// the window never reads it again.
    void CloseForGood();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateMenu();
    void ChangeFont(FontSlot slot);
    void ChooseSize(std::int32_t size);

    Session& session_;
    NotificationHub& hub_;
    const ConcordItem& item_;
    std::array<bool, 3> suppress_;
    QTextEdit* text_;
    std::array<QAction*, 3> sizes_{};
    LargerContext context_;
    bool closing_ = false;
};

/// The "Info" dialog of an item with a key word.
void ShowMatchInfo(const Session& session, ConcordItem& item, QWidget* parent);

} // namespace gui
} // namespace tavrinel
