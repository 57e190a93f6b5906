#pragma once
/// \file
/// The "Select Files to View" dialog: the loaded files side by side, one column per language,
/// one row per parallel text. A row opens in the parallel view or the alignment editor.

#include <QDialog>

#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace tavrinel {
class Session;
namespace gui {

class SelectFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectFilesDialog(const Session& session, QWidget* parent = nullptr);

    QListWidget* FileList(int language) const { return lists_[language]; }
    QCheckBox* FullPathsBox() const { return fullPaths_; }
    QPushButton* ShowButton() const { return show_; }
    QPushButton* AlignmentButton() const { return alignment_; }
    /// The selected row, -1 for none.
    int Row() const;

signals:
    /// "&Show": open the parallel view of the row.
    void showRequested(int row);
    /// "&Alignment": open the alignment editor for the row.
    void alignmentRequested(int row);

private:
    void Fill();
    /// Selects the row in every list and enables the buttons for it.
    void SelectRow(int row);

    const Session& session_;
    std::vector<QListWidget*> lists_;
    QCheckBox* fullPaths_;
    QPushButton *show_, *alignment_;
};

} // namespace gui
} // namespace tavrinel
