#pragma once
/// \file
/// The "Text format" dialog: how one language's files mark headings, paragraphs and sentences.

#include "corpus/text_format.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tavrinel {
class ConcordConfig;
namespace gui {

class TextFormatDialog : public QDialog {
    Q_OBJECT
public:
    /// With `sentencesOnly` (the files carry alignment marks) only the sentence box is shown.
    TextFormatDialog(ConcordConfig& language, bool sentencesOnly, QWidget* parent = nullptr);

    /// Shows the dialog at a screen position; true when the user confirmed and changed
    /// anything.
    static bool Run(ConcordConfig& language, bool sentencesOnly, QPoint position, QWidget* parent);

    QComboBox* HeadingList() const { return headingList_; }
    QComboBox* ParagraphList() const { return paragraphList_; }
    QComboBox* SentenceList() const { return sentenceList_; }
    QLineEdit* HeadingStart() const { return hStart_; }
    QLineEdit* HeadingPattern() const { return hPattern_; }
    QPushButton* OptionsButton() const { return options_; }
    /// The choices as the controls show them.
    TextFormatChoice Choice() const;
    /// Stores the choices; returns whether anything changed.
    bool Apply();

    /// Cancel: nothing is stored, and the sentence delimiters and abbreviation detection get
    /// back the values they had when the dialog opened.
    void reject() override;

private:
    QGroupBox* HeadingBox();
    QGroupBox* ParagraphBox();
    QGroupBox* SentenceBox();

    ConcordConfig& language_;
    bool sentencesOnly_;
    std::string rememberedDelimiters_;
    bool rememberedSmartAbbr_;
    QComboBox *headingList_, *paragraphList_, *sentenceList_;
    QLineEdit *hStart_, *hStop_, *hPattern_, *hRegExp_;
    QLineEdit *pStart_, *pStop_, *sStart_, *sStop_;
    QPushButton* options_;
};

} // namespace gui
} // namespace tavrinel
