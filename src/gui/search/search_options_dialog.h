#pragma once
/// \file
/// The "Search Options" dialog: hit limit and sampling, context type and size, the special
/// characters of the pattern language, and one language's delimiters, skipping and equal
/// characters.

#include "search/search_options.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavrinel {
class Session;
namespace gui {

class HistoryBox;

class SearchOptionsDialog : public QDialog {
    Q_OBJECT
public:
    /// Opens on `language`; with `languageFixed` the language cannot be changed.
    SearchOptionsDialog(Session& session, bool languageFixed, int language,
                        QWidget* parent = nullptr);

    /// Shows the dialog; true when OK stored the options.
    static bool Run(Session& session, bool languageFixed, int language, QWidget* parent);

    QComboBox* LanguageBox() const { return language_; }
    QLineEdit* MaxHitsBox() const { return maxHits_; }
    QSpinBox* FrequencyBox() const { return frequency_; }
    QComboBox* ContextTypeBox() const { return contextType_; }
    QSpinBox* SizeBox() const { return size_; }
    QPushButton* SentenceOptionsButton() const { return sentenceOptions_; }
    /// 0 or more, 0 or 1, exactly 1, word span, tag separator.
    QLineEdit* CharBox(int i) const { return chars_[i]; }
    QSpinBox* SpanLowBox() const { return spanLo_; }
    QSpinBox* SpanHighBox() const { return spanHi_; }
    HistoryBox* DelimitersBox() const { return delimiters_; }
    HistoryBox* SkippingBox() const { return skipping_; }
    HistoryBox* EqualBox() const { return equal_; }
    QPushButton* RevertButton() const { return revert_; }
    QPushButton* HeadingsButton() const { return headings_; }

    /// OK: core checks and stores the options; a refusal keeps the dialog open.
    void accept() override;

private:
    QWidget* HitsGroup();
    QWidget* WildcardsGroup();
    QWidget* SpecialGroup();
    void Show(const SearchOptionsForm& form);
    void ShowLanguageBoxes(const SearchOptionsForm& form);
    /// Another context type was chosen: keeps the size shown for the previous one.
    void ShowContextType(int type);
    /// Shows the stored size of a context type within its limits (a button for sentences).
    void ShowSize(ContextKind type);
    SearchOptionsForm Collect() const;
    int Language() const;

    Session& session_;
    std::array<std::int32_t, 5> sizes_{};
    ContextKind shownType_ = ContextKind::Characters;
    QComboBox* language_;
    QLineEdit* maxHits_;
    QSpinBox* frequency_;
    QComboBox* contextType_;
    QSpinBox* size_;
    QPushButton* sentenceOptions_;
    std::array<QLineEdit*, 5> chars_{};
    QSpinBox *spanLo_, *spanHi_;
    HistoryBox *delimiters_, *skipping_, *equal_;
    QPushButton *revert_, *headings_;
};

} // namespace gui
} // namespace tavrinel
