#pragma once
/// \file
/// The "Export Corpus Files" dialog and the Export command it starts.

#include "workspace/export_corpus.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrinel {
class Session;
namespace gui {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportDialog(Session& session, QWidget* parent = nullptr);

    /// Shows the dialog; true when confirmed, after storing the settings.
    static bool Run(Session& session, QWidget* parent);

    QLineEdit* Folder() const { return folder_; }
    QLineEdit* Prefix() const { return prefix_; }
    QRadioButton* NewLines() const { return newLines_; }
    QRadioButton* Tags() const { return tags_; }
    QLineEdit* Tag() const { return tag_; }
    QLineEdit* Attribute() const { return attribute_; }
    QRadioButton* Tmx() const { return tmx_; }
    QRadioButton* Tsv() const { return tsv_; }
    QLineEdit* OutputFile() const { return file_; }
    QCheckBox* KeepEmpty() const { return keepEmpty_; }
    QCheckBox* KeepLineBreaks() const { return keepLineBreaks_; }
    QCheckBox* KeepTags() const { return keepTags_; }
    QCheckBox* Header() const { return header_; }
    QPushButton* OkButton() const;

    /// The values as typed.
    ExportOptions Options() const;
    /// OK: a missing folder is shown and the dialog stays open.
    void accept() override;

private:
    /// A form in `box` whose first row is `label`, the path and a "..." button that calls
    /// `browse`.
    QFormLayout* PathForm(QWidget* box, const char* label, QLineEdit* path,
                          void (ExportDialog::*browse)());
    void Browse();
    void BrowseFile();
    void UpdateControls();
    int Format() const;

    Session& session_;
    QLineEdit *folder_, *prefix_, *tag_, *attribute_, *file_;
    QLabel *tagLabel_, *attributeLabel_;
    QRadioButton *newLines_, *tags_, *tmx_, *tsv_;
    QCheckBox *keepEmpty_, *keepLineBreaks_, *keepTags_, *header_;
    /// The rows that belong to the per-file formats and to the row formats.
    QWidget *filesBox_, *rowsBox_;
    QDialogButtonBox* buttons_;
};

/// The question before an existing file is overwritten: Yes, Cancel and Yes to All.
OverwriteAnswer AskOverwrite(QWidget* parent, const std::string& text);

/// The Export command: the dialog, then, when confirmed, the export.
void ExportCorpusCommand(Session& session, QWidget* parent);

} // namespace gui
} // namespace tavrinel
