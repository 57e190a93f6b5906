#pragma once
/// \file
/// The "Load Corpus Files" dialog. This first form chooses how many languages take part and
/// which language each one is; adding files comes with the corpus loader.

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace tavrinel {
class Session;
namespace gui {

class LoadDialog : public QDialog {
    Q_OBJECT
public:
    /// In first-run mode the dialog starts with two languages, language 1 being the user's.
    LoadDialog(Session& session, bool firstRun, QWidget* parent = nullptr);

    /// Shows the dialog; on OK applies the languages to the session and returns true.
    static bool Run(Session& session, bool firstRun, QWidget* parent);

    QSpinBox* LanguageCount() const { return count_; }
    QComboBox* LanguageBox(int i) const { return boxes_[i]; }
    /// Applies the chosen number of languages and their locales to the session.
    void Apply();

private:
    void ShowBoxes(int count);

    Session& session_;
    QSpinBox* count_;
    QList<QComboBox*> boxes_;
};

} // namespace gui
} // namespace tavrinel
