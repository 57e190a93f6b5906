#pragma once
/// \file
/// The two small workspace dialogs: "Save Workspace Options" (what the workspace keeps) and
/// "Recently Used Workspaces" (a workspace to open again).

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace tavrinel {
class Session;
namespace gui {

class WorkspaceOptionsDialog : public QDialog {
    Q_OBJECT
public:
    /// For Save Workspace As the first four boxes start checked, else with the session's
    /// values; "&Word index" always starts with the session's value.
    WorkspaceOptionsDialog(Session& session, bool saveAs, QWidget* parent = nullptr);

    /// Shows the dialog; on OK the five values are stored in the session and the result is
    /// true.
    static bool Run(Session& session, bool saveAs, QWidget* parent);

    QCheckBox* LinesPages() const { return linesPages_; }
    QCheckBox* WatchedTags() const { return watchedTags_; }
    QCheckBox* Frequency() const { return frequency_; }
    QCheckBox* SegmentIndexes() const { return segmentIndexes_; }
    QCheckBox* WordIndex() const { return wordIndex_; }

    void accept() override;

private:
    Session& session_;
    QCheckBox *linesPages_, *watchedTags_, *frequency_, *segmentIndexes_, *wordIndex_;
};

class RecentWorkspacesDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecentWorkspacesDialog(const Session& session, QWidget* parent = nullptr);

    /// Shows the dialog; the chosen workspace's full path, or empty.
    static QString Run(const Session& session, QWidget* parent);

    QListWidget* List() const { return list_; }
    QCheckBox* FullPath() const { return fullPath_; }
    /// The full path of the selected entry (empty when none).
    QString Chosen() const;

private:
    void Fill();

    QListWidget* list_;
    QCheckBox* fullPath_;
    std::vector<std::string> paths_;
};

} // namespace gui
} // namespace tavrinel
