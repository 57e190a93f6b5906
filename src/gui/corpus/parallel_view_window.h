#pragma once
/// \file
/// The parallel view ("Corpus Text Parallel View"): file k of every language side by side, one
/// column per language, each the file's lines as plain text, optionally scrolled together.

#include "gui/corpus/file_lines_view.h"
#include "gui/ui/notification_target.h"

#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QSplitter;

namespace tavrinel {
class Session;
namespace gui {

class ParallelViewWindow : public QWidget, public NotificationTarget {
    Q_OBJECT
public:
    /// Opens file `file` of every language; raises the message of a file that cannot be opened.
    ParallelViewWindow(Session& session, NotificationHub& hub, int file, QWidget* parent = nullptr);
    ~ParallelViewWindow() override;

    int Columns() const { return static_cast<int>(views_.size()); }
    /// The file shown for `language`.
    int ShownFile(int language) const { return files_[language]; }
    FileLinesView* View(int language) const { return views_[language]; }
    /// The column header: the language's name, below it the file's name.
    QLabel* Header(int language) const { return headers_[language]; }
    QSplitter* Splitter() const { return splitter_; }
    QMenu* Menu() const { return menu_; }
    QAction* FontAction(int language) const { return fontActions_[language]; }
    QAction* EqualWidthsAction() const { return equalWidths_; }
    QAction* SynchronizeAction() const { return synchronize_; }
    QAction* WordWrapAction() const { return wordWrap_; }
    QAction* SuppressAction(Suppress which) const { return suppress_[Index(which)]; }

    void Notify(const Notification& note) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static std::size_t Index(Suppress which) { return static_cast<std::size_t>(which); }
    void AddColumn(int language);
    void CreateMenu();
    void ShowHeader(int language);
    /// "&Equal Widths": every column as wide as the others.
    void EqualizeWidths();
    /// "Synchronize &Texts": the other views scroll to the top line of `language`'s view.
    void Synchronize(int language);
    void ToggleWordWrap();
    void ToggleSuppression(Suppress which);

    Session& session_;
    NotificationHub& hub_;
    std::vector<int> files_;
    std::vector<FileLinesView*> views_;
    std::vector<QLabel*> headers_;
    QSplitter* splitter_;
    /// A synchronizing scroll is under way: the views it moves do not echo it.
    bool synchronizing_ = false;
    QMenu* menu_ = nullptr;
    std::vector<QAction*> fontActions_;
    QAction* equalWidths_ = nullptr;
    QAction* synchronize_ = nullptr;
    QAction* wordWrap_ = nullptr;
    SuppressActions suppress_{};
};

} // namespace gui
} // namespace tavrinel
