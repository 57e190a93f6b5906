#pragma once
/// \file
/// "View Stop List": the words of one language's stop list, added, removed, cleared, loaded
/// and saved on a copy that OK hands back.

#include "freq/stop_list_edit.h"
#include "gui/ui/applying_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tavrinel {
class Session;
namespace gui {

class StopListDialog : public ApplyingDialog {
    Q_OBJECT
public:
    /// Edits a copy of `edit` for `language`; OK copies it back into `edit`.
    StopListDialog(Session& session, int language, StopListEdit& edit, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QLabel* FileLabel() const { return file_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* ClearButton() const { return clear_; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* SaveButton() const { return save_; }

    /// Adds the words of `text` as "&Add..." does with the typed text.
    void AddWords(const QString& text);
    /// Loads `path` as "&Load..." does with the chosen file.
    void LoadFrom(const QString& path);
    /// Saves into `path` as "&Save..." does once it has a name.
    void SaveTo(const QString& path);

protected:
    /// The copy differs from what the dialog opened with.
    bool Changed() const override;
    /// Hands the copy back.
    bool Apply() override;

private:
    void Add();
    void Remove();
    void Load();
    void Save();
    /// The list, the file label and the buttons after a change of the copy.
    void ShowWords();
    /// "&Remove" only with a current word, "&Save..." only with words.
    void EnableButtons();
    /// The chosen file's name, completed with "TXT", its folder kept as `StopListPath`.
    QString Chosen(const QString& path);

    Session& session_;
    int language_;
    StopListEdit& target_;
    StopListEdit edit_;
    QListWidget* list_;
    QLabel* file_;
    QPushButton *add_, *remove_, *clear_, *load_, *save_;
};

} // namespace gui
} // namespace tavrinel
