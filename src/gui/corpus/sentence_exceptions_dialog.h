#pragma once
/// \file
/// The "Sentence Delimiters Exceptions List" dialog: the words of one language after which a
/// period does not end a sentence, with adding, removing and word files.

#include "corpus/sentence_exceptions.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tavrinel {
class CodePage;
class ConcordConfig;
namespace gui {

class SentenceExceptionsDialog : public QDialog {
    Q_OBJECT
public:
    SentenceExceptionsDialog(ConcordConfig& language, QWidget* parent = nullptr);

    /// Shows the dialog for a language; true when the list was stored.
    static bool Run(ConcordConfig& language, QWidget* parent);

    QListWidget* List() const { return list_; }
    QLabel* FileLabel() const { return fileLabel_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* ClearButton() const { return clear_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* LoadButton() const { return load_; }

    /// Adds a word as typed in "Add to List" and selects it.
    void AddWord(const QString& typed);
    /// Saves to, or loads from, a chosen file; a failure is shown as an error.
    void SaveTo(const QString& path);
    void LoadFrom(const QString& path);

    /// OK: stores the list when it was modified (otherwise closes as cancelled).
    void accept() override;
    /// Closing while modified asks whether to apply the changes.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAdd();
    void OnRemove();
    void OnClear();
    void OnSave();
    void OnLoad();
    /// Shows the words and file name, selecting entry `selected`, and refreshes the buttons.
    void Show(int selected);
    void UpdateButtons();
    QString FileDialogFolder() const;

    ConcordConfig& language_;
    const CodePage& page_;
    SentenceExceptionList words_;
    QListWidget* list_;
    QLabel* fileLabel_;
    QPushButton *add_, *remove_, *clear_, *save_, *load_;
};

} // namespace gui
} // namespace tavrinel
