#pragma once
/// \file
/// "Tags Settings" (tag characters, page delimiter, line and page numbers, tracked tags) and
/// its tracked-tag editor ("Add New Tag" / "Edit Tag").

#include "gui/ui/applying_dialog.h"
#include "gui/ui/row_list.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tavrinel {
class Session;
namespace gui {

class TrackedTagEditor : public ApplyingDialog {
    Q_OBJECT
public:
    /// Edits row `editedRow` of `rows`, or a new tag for -1.
    TrackedTagEditor(const std::vector<WatchedTag>& rows, int editedRow, QWidget* parent = nullptr);

    /// The tag as edited, or nothing when the editor closed without change.
    static std::optional<WatchedTag> Run(const std::vector<WatchedTag>& rows, int editedRow,
                                         QWidget* parent);
    const std::optional<WatchedTag>& Result() const { return result_; }

    QLineEdit* NameBox() const { return name_; }
    QLineEdit* StartBox() const { return start_; }
    QLineEdit* StopBox() const { return stop_; }
    QLabel* StartLabel() const { return startLabel_; }
    QCheckBox* CocoaBox() const { return cocoa_; }

protected:
    bool Changed() const override;
    bool Apply() override;

private:
    TrackedTagForm Collect() const;
    void ShowCocoa(bool on);

    std::vector<WatchedTag> rows_;
    int editedRow_;
    TrackedTagForm opened_;
    std::optional<WatchedTag> result_;
    QLineEdit *name_, *start_, *stop_;
    QLabel *startLabel_, *stopLabel_;
    QCheckBox* cocoa_;
};

class TagsSettingsDialog : public ApplyingDialog {
    Q_OBJECT
public:
    explicit TagsSettingsDialog(Session& session, QWidget* parent = nullptr);

    /// Shows the dialog; what OK changed of the tags, or nothing when it closed without change.
    static std::optional<TagChanges> Run(Session& session, QWidget* parent);
    const std::optional<TagChanges>& Result() const { return result_; }

    QLineEdit* TagStartBox() const { return tagStart_; }
    QLineEdit* TagStopBox() const { return tagStop_; }
    QLineEdit* PageDelimiterBox() const { return pageDelimiter_; }
    QCheckBox* LineNumbersBox() const { return lineNumbers_; }
    QCheckBox* PageNumbersBox() const { return pageNumbers_; }
    QCheckBox* RelativeLinesBox() const { return relativeLines_; }
    /// The tracked tags as the dialog shows them.
    RowList<WatchedTag>& Tracked() { return tracked_; }

protected:
    bool Changed() const override;
    bool Apply() override;

private:
    QWidget* TagsGroup();
    QWidget* OptionsGroup();
    TagsForm Collect() const;

    Session& session_;
    std::optional<TagChanges> result_;
    QLineEdit *tagStart_, *tagStop_, *pageDelimiter_;
    QCheckBox *lineNumbers_, *pageNumbers_, *relativeLines_;
    RowList<WatchedTag> tracked_;
};

} // namespace gui
} // namespace tavrinel
