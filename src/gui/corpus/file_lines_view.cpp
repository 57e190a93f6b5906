#include "gui/corpus/file_lines_view.h"

#include "gui/ui/fonts.h"
#include "session/session.h"

#include <QAction>
#include <QMenu>

namespace tavrinel::gui {

FileLinesView::FileLinesView(const Session& session, int language, int file, QWidget* parent)
    : StringsView(parent) {
    lines_ = OpenFileStrings(session, language, file, [this] {
        // Called on the counting thread: one update at a time travels to the interface thread.
        if (!updatePosted_.exchange(true))
            QMetaObject::invokeMethod(this, &FileLinesView::FollowCount, Qt::QueuedConnection);
    });
    lines_->SetMaxLineBytes(kMaxShownLineBytes);
    SetWordWrap(false);
    setFont(ToQFont(session.Language(language).Fonts[Index(FontSlot::Corpus)]));
    SetSource(lines_.get());
}

FileLinesView::~FileLinesView() {
    SetSource(nullptr);
    lines_.reset();
}

bool FileLinesView::SetSuppression(Suppress which, bool on) {
    if (!lines_->SetSuppression(which, on))
        return false;
    Refresh();
    return true;
}

void FileLinesView::ApplyLanguageSettings(const Session& session, int language) {
    const ConcordConfig& config = session.Language(language);
    setFont(ToQFont(config.Fonts[Index(FontSlot::Corpus)]));
    lines_->ConfigureReader(session.CommonConfig, config.NonWordChars);
    Refresh();
}

void FileLinesView::FollowCount() {
    updatePosted_ = false;
    if (countedShown_)
        return;
    const int before = Count();
    // Read before the count: a count that ends after this read posts one more update, which
    // shows the final count. Read after, the end could be taken for shown with a stale count.
    const bool counted = lines_->Counted();
    CountChanged();
    // The last line seen so far reads empty until the next line start is known: redraw it.
    const int lastBefore = before - 1;
    countedShown_ = counted;
    if (countedShown_ || (lastBefore >= TopIndex() && lastBefore <= TopIndex() + LinesPerPage()))
        Refresh();
}

SuppressActions AddSuppressMenu(QMenu* menu, const std::function<void(Suppress)>& toggle) {
    QMenu* suppress = menu->addMenu("&Suppress");
    const std::array<std::pair<Suppress, const char*>, 3> items = {
        {{Suppress::Tags, "&Normal Tags"},
         {Suppress::WordTags, "&Special Tags"},
         {Suppress::Words, "&Words"}}};
    SuppressActions actions{};
    for (auto [which, caption] : items) {
        QAction* action = suppress->addAction(caption);
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, menu,
                         [toggle, which = which] { toggle(which); });
        actions[static_cast<std::size_t>(which)] = action;
    }
    return actions;
}

void ShowSuppression(const SuppressActions& actions, const ExtractOptions& flags) {
    for (Suppress which : {Suppress::Tags, Suppress::WordTags, Suppress::Words})
        actions[static_cast<std::size_t>(which)]->setChecked(IsSuppressed(flags, which));
}

} // namespace tavrinel::gui
