#pragma once
/// \file
/// The "Load Corpus Files" dialog: how many languages take part, which language each one is,
/// its display font and text format, its files in corpus order with their UTF-8 flags, and how
/// the files mark their alignment. The dialog shows and edits a `LoadPlan`, which holds every
/// rule; on OK the plan is applied to the session.

#include "scan/load_plan.h"
#include "settings/languages.h"

#include <QDialog>
#include <QListWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tavrinel {
class Session;
namespace gui {

/// How the load dialog ended.
enum class LoadOutcome : std::uint8_t { Confirmed, Closed, ExitProgram };

/// A multi-selection file list whose selected items are reordered by dragging: a drop tells
/// the owner the row it happened on (the row count below the last item).
class FileListWidget : public QListWidget {
public:
    explicit FileListWidget(std::function<void(int)> dropped);

protected:
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void(int)> dropped_;
};

class LoadDialog : public QDialog {
    Q_OBJECT
public:
    LoadDialog(Session& session, bool firstRun, QWidget* parent = nullptr);

    /// Shows the dialog; when it is confirmed the working copies are applied to the session.
    static LoadOutcome Run(Session& session, bool firstRun, QWidget* parent);

    LoadPlan& Plan() { return plan_; }
    QComboBox* CountBox() const { return count_; }
    QComboBox* LanguageBox(int language) const { return columns_[language].Language; }
    QListWidget* FileList(int language) const { return columns_[language].Files; }
    QCheckBox* Utf8Box(int language) const { return columns_[language].Utf8; }
    QCheckBox* FullPathsBox() const { return fullPaths_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* ShowButton() const { return show_; }
    QComboBox* AlignFormatBox() const { return alignFormat_; }
    QPushButton* OptionsButton() const { return options_; }
    QPushButton* ImportTmxButton() const { return importTmx_; }

    /// What "Import TMX..." does with the file and folder chosen: the plan takes the TMX's
    /// languages and the dialog shows them.
    void ImportTmx(const QString& path, const QString& folder);

    /// What "Add" does with the files chosen in the open dialog.
    void AddFiles(int language, const QStringList& paths);
    /// What a drop does: the language's selected files move before `row`.
    void DropSelection(int language, int row);
    /// The program must end (first run left with undefined languages).
    bool ExitRequested() const { return exitRequested_; }

    /// Closing without OK: the plan decides whether the dialog really closes.
    void reject() override;

signals:
    /// "Op&tions..." asks for the tag names of the alignment marks.
    void alignOptionsRequested();

private:
    struct Column {
        QWidget* Box = nullptr;
        QComboBox* Language = nullptr;
        QLabel* FontLabel = nullptr;
        QCheckBox* Utf8 = nullptr;
        FileListWidget* Files = nullptr;
    };

    void BuildColumns();
    Column MakeColumn(int language);
    void ChooseFont(int language);
    void EditFormat(int language);
    void BrowseFiles(int language);
    void ClickUtf8(int language);
    /// Fills a file list from the plan and selects `rows`.
    void FillList(int language, const std::vector<int>& rows = {});
    void ShowFont(int language);
    std::vector<int> SelectedRows(int language) const;
    FileSelection Selection() const;
    /// Enables the buttons and sets the UTF-8 boxes from the selections.
    void RefreshStates();

    Session& session_;
    LoadPlan plan_;
    std::vector<InstalledLanguage> choices_;
    bool exitRequested_ = false;
    QComboBox* count_;
    QHBoxLayout* columnsRow_;
    std::vector<Column> columns_;
    QCheckBox* fullPaths_;
    QPushButton *remove_, *show_, *options_, *importTmx_;
    QComboBox* alignFormat_;
};

} // namespace gui
} // namespace tavrinel
