#pragma once
/// \file
/// "Frequency and Collocation Options": the frequency settings of each language, its stop
/// list's use and editor, and the collocate span and highlighting.

#include "freq/stop_list_edit.h"
#include "gui/ui/applying_dialog.h"
#include "scan/freq_options.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrinel {
class Session;
namespace gui {

class FreqOptionsDialog : public ApplyingDialog {
    Q_OBJECT
public:
    /// Shows `language`'s settings; the language list is disabled when `fixedLanguage`.
    FreqOptionsDialog(Session& session, int language, bool fixedLanguage,
                      QWidget* parent = nullptr);

    /// Shows the dialog; true when OK changed a language's settings.
    static bool Run(Session& session, int language, bool fixedLanguage, QWidget* parent);

    QComboBox* LanguageBox() const { return language_; }
    QLineEdit* MinimumBox() const { return minimum_; }
    QLineEdit* MaximumBox() const { return maximum_; }
    QLabel* MaximumLabel() const { return maximumLabel_; }
    QLineEdit* LinesBox() const { return lines_; }
    QRadioButton* AllWordsButton() const { return allWords_; }
    QRadioButton* ContentWordsButton() const { return contentWords_; }
    QPushButton* EditButton() const { return edit_; }
    QCheckBox* IgnoreCaseBox() const { return ignoreCase_; }
    QCheckBox* SkipTagsBox() const { return skipTags_; }
    QComboBox* SpanBox() const { return span_; }
    QLineEdit* HighlightBox() const { return highlight_; }
    /// The stop list being edited for `language`, made from its stop list on first use.
    StopListEdit& StopListCopy(int language);

protected:
    bool Changed() const override;
    bool Apply() override;

private:
    /// Puts the form of `language` into the controls.
    void ShowForm(int language);
    /// Reads the controls into the form of the language shown.
    void StoreForm();
    /// The controls as a form.
    FreqOptionsForm Collected() const;
    /// Opens the stop list editor of the language shown.
    void EditStopList();
    /// The stop list of `language` differs from what the dialog opened with.
    bool StopListEdited(int language) const;

    Session& session_;
    std::vector<FreqOptionsForm> forms_;
    std::vector<std::optional<StopListEdit>> stopLists_;
    int shown_ = 0;
    QComboBox* language_;
    QLineEdit *minimum_, *maximum_, *lines_, *highlight_;
    QLabel* maximumLabel_;
    QRadioButton *allWords_, *contentWords_;
    QPushButton* edit_;
    QCheckBox *ignoreCase_, *skipTags_;
    QComboBox* span_;
};

} // namespace gui
} // namespace tavrinel
