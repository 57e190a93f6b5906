#pragma once
/// \file
/// The corpus text window ("Corpus Text - " and the file name): one corpus file as plain lines,
/// however large, usable at once while a background thread still counts the lines.

#include "gui/ui/notification_target.h"
#include "results/file_strings.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <memory>

class QAction;
class QMenu;

namespace tavrinel {
class Session;
namespace gui {

class StringsView;

class CorpusViewForm : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    /// Opens file `file` of `language`; raises the message of a file or index file that cannot
    /// be opened.
    CorpusViewForm(Session& session, NotificationHub& hub, int language, int file,
                   QWidget* parent = nullptr);
    /// Stops the counting thread and deletes the index file.
    ~CorpusViewForm() override;

    int Language() const { return language_; }
    int File() const { return file_; }
    StringsView* View() const { return view_; }
    const FileStrings& Lines() const { return *lines_; }
    QMenu* TextMenu() const { return menu_; }
    QAction* ChangeFontAction() const { return changeFont_; }
    QAction* SuppressAction(Suppress which) const { return suppress_[Index(which)]; }
    QAction* WordWrapAction() const { return wordWrap_; }

    /// The caption of the window of a file: "Corpus Text - " and its name without folder.
    static QString CaptionOf(const Session& session, int language, int file);

    void Notify(const Notification& note) override;

private:
    static std::size_t Index(Suppress which) { return static_cast<std::size_t>(which); }
    void CreateMenu();
    void ApplyFont();
    void ChangeFont();
    void ToggleSuppression(Suppress which);
    /// On the interface thread: the counting thread found more lines or ended.
    void CountChanged();
    void CloseWindow();

    Session& session_;
    NotificationHub& hub_;
    int language_;
    int file_;
    std::unique_ptr<FileStrings> lines_;
    StringsView* view_;
    /// A count update is on its way to the interface thread.
    std::atomic<bool> updatePosted_{false};
    bool countedShown_ = false;
    QMenu* menu_ = nullptr;
    QAction* changeFont_ = nullptr;
    std::array<QAction*, 3> suppress_{};
    QAction* wordWrap_ = nullptr;
};

} // namespace gui
} // namespace tavrinel
