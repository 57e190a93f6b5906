#pragma once
/// \file
/// A text-lines view over one corpus file as plain lines, however large: the lines show at
/// once while a background thread still counts them, and the view follows the count.

#include "gui/ui/strings_view.h"
#include "results/file_strings.h"

#include <atomic>
#include <memory>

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

} // namespace gui
} // namespace tavrinel
