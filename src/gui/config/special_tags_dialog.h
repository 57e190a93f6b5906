#pragma once
/// \file
/// "Special Tags Settings" (word tags embedded in words or standing outside them, and the
/// meta-tags of tag search) and its meta-tag editor ("Add New Meta-Tag" / "Edit Meta Tag").

#include "gui/ui/applying_dialog.h"
#include "gui/ui/row_list.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrinel::gui {
class StartStringList;
}

namespace tavrinel {
class Session;
namespace gui {

class MetaTagEditor : public ApplyingDialog {
    Q_OBJECT
public:
    /// Edits row `editedRow` of `rows`, or a new meta-tag for -1.
    MetaTagEditor(const std::vector<MetaTagRow>& rows, int editedRow, QWidget* parent = nullptr);

    /// The meta-tag as edited, or nothing when the editor closed without change.
    static std::optional<MetaTagRow> Run(const std::vector<MetaTagRow>& rows, int editedRow,
                                         QWidget* parent);
    const std::optional<MetaTagRow>& Result() const { return result_; }

    QLineEdit* NameBox() const { return name_; }
    QLineEdit* ContentsBox() const { return contents_; }

protected:
    bool Changed() const override;
    bool Apply() override;

private:
    MetaTagRow Collect() const;

    std::vector<MetaTagRow> rows_;
    int editedRow_;
    MetaTagRow opened_;
    std::optional<MetaTagRow> result_;
    QLineEdit *name_, *contents_;
};

class SpecialTagsDialog : public ApplyingDialog {
    Q_OBJECT
public:
    explicit SpecialTagsDialog(Session& session, QWidget* parent = nullptr);

    /// Shows the dialog; true when OK changed the word-tag settings (meta-tags alone do not
    /// count).
    static bool Run(Session& session, QWidget* parent);
    bool WordTagsChanged() const { return wordTagsChanged_; }

    QCheckBox* EmbeddedBox() const { return embedded_; }
    QCheckBox* OutsideBox() const { return outside_; }
    QGroupBox* EmbeddedGroup() const { return embeddedGroup_; }
    QGroupBox* OutsideGroup() const { return outsideGroup_; }
    QLineEdit* DelimiterBox() const { return delimiter_; }
    QListWidget* StartList() const;
    QPushButton* AddStartButton() const { return addStart_; }
    QPushButton* RemoveStartButton() const { return removeStart_; }
    QLineEdit* StopBox() const { return stop_; }
    QCheckBox* BeforeBox() const { return before_; }
    /// The meta-tags as the dialog shows them.
    RowList<MetaTagRow>& MetaTags() { return metaTags_; }

protected:
    bool Changed() const override;
    bool Apply() override;
    /// Enter while a start string is edited ends the editing, not the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* FormatGroup(const SpecialTagsForm& current);
    WordTagMode Mode() const;
    /// A mode box was clicked: checking selects its mode, unchecking selects none.
    void ModeClicked(QCheckBox* box);
    void ShowMode();
    void AddStart();
    void RemoveStart();
    void UpdateButtons();
    SpecialTagsForm Collect() const;

    Session& session_;
    bool wordTagsChanged_ = false;
    QCheckBox *embedded_, *outside_;
    QGroupBox *embeddedGroup_, *outsideGroup_;
    QLineEdit* delimiter_;
    StartStringList* starts_;
    QPushButton *addStart_, *removeStart_;
    QLineEdit* stop_;
    QCheckBox* before_;
    RowList<MetaTagRow> metaTags_;
};

} // namespace gui
} // namespace tavrinel
