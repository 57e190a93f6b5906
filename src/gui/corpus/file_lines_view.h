#pragma once
/// \file
/// A text-lines view over one corpus file as plain lines, however large: the lines show at
/// once while a background thread still counts them, and the view follows the count.

#include "gui/ui/strings_view.h"
#include "results/file_strings.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace tavrinel {
class Session;
namespace gui {

class FileLinesView : public StringsView {
    Q_OBJECT
public:
    /// Opens file `file` of `language`, lines cut to what a view shows, word wrap off; raises
    /// the message of a file or index file that cannot be opened.
    FileLinesView(const Session& session, int language, int file, QWidget* parent = nullptr);
    /// Detaches the lines, stops the counting thread and deletes the index file.
    ~FileLinesView() override;

    FileStrings& Lines() const { return *lines_; }
    /// Switches one suppression (the third is refused) and redraws; false when refused.
    bool SetSuppression(Suppress which, bool on);
    /// The language's corpus font, and the tag settings suppression reads with.
    void ApplyLanguageSettings(const Session& session, int language);

private:
    /// On the interface thread: the counting thread found more lines or ended.
    void FollowCount();

    std::unique_ptr<FileStrings> lines_;
    /// A count update is on its way to the interface thread.
    std::atomic<bool> updatePosted_{false};
    bool countedShown_ = false;
};

/// The check items "&Normal Tags", "&Special Tags" and "&Words", in the order of `Suppress`.
using SuppressActions = std::array<QAction*, 3>;
/// Adds the "&Suppress" submenu to `menu`; choosing an item calls `toggle` with its flag.
SuppressActions AddSuppressMenu(QMenu* menu, const std::function<void(Suppress)>& toggle);
/// Checks the items as `flags` have them.
void ShowSuppression(const SuppressActions& actions, const ExtractOptions& flags);

} // namespace gui
} // namespace tavrinel
