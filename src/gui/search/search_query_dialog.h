#pragma once
/// \file
/// The query dialog: the language, pattern, syntax and options of a search request, in a
/// simple and an advanced layout. It returns the accepted request; core checks it.

#include "search/query_defaults.h"
#include "settings/search_rec.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavrinel {
class Session;
namespace gui {

class HistoryBox;

/// How a caller opens the query dialog.
struct QueryOptions {
    QueryMode Mode = QueryMode::Ordinary;
    /// Only the advanced layout, without the layout toggle.
    bool AdvancedOnly = false;
    /// The language of the concordance window hits may be appended to; none when appending is
    /// not allowed.
    std::optional<int> AppendLanguage;
    /// The language searched; in the ordinary mode the one the chooser starts with.
    int Language = 0;
    /// A request to start from (the parallel search dialog's).
    std::optional<SearchRec> Request;
};

class SearchQueryDialog : public QDialog {
    Q_OBJECT
public:
    SearchQueryDialog(Session& session, const QueryOptions& options, QWidget* parent = nullptr);

    /// Shows the dialog; the accepted request, or nothing when cancelled.
    static std::optional<SearchRec> Run(Session& session, const QueryOptions& options,
                                        QWidget* parent);

    const std::optional<SearchRec>& Result() const { return result_; }
    bool Advanced() const { return advanced_; }

    QComboBox* LanguageBox() const { return languageBox_; }
    HistoryBox* PatternBox() const { return pattern_; }
    QLabel* ExampleLine() const { return example_; }
    /// Text, regular expression, tag.
    QRadioButton* SyntaxButton(SearchSyntax syntax) const { return syntax_[Index(syntax)]; }
    QCheckBox* IgnoreCaseBox() const { return ignoreCase_; }
    QCheckBox* SkipEqualBox() const { return skipEqual_; }
    QCheckBox* SentenceBox() const { return sentence_; }
    QCheckBox* RestrictionsBox() const { return restrictions_; }
    QPushButton* EditButton() const { return edit_; }
    QCheckBox* AppendBox() const { return append_; }
    QPushButton* OptionsButton() const { return options_; }
    QPushButton* LayoutButton() const { return layoutToggle_; }

    /// OK: core checks the request; a refusal shows its message and points at the pattern.
    void accept() override;

private:
    QWidget* LanguageRow(const QueryOptions& options);
    QGroupBox* PatternGroup();
    QGroupBox* SyntaxGroup();
    QGroupBox* GeneralGroup();
    QGroupBox* AdditionalGroup();
    QLayout* ButtonRow(bool toggle);
    void ShowStartValues(const QueryOptions& options);
    void SetAdvanced(bool advanced);
    SearchSyntax Syntax() const;
    /// Puts the pattern list back into the history it came from and shows the history of the
    /// current language and syntax.
    void SwitchHistory();
    void LanguageChanged(int language);
    QueryChoices Choices() const;

    Session& session_;
    QueryMode mode_;
    std::optional<int> appendLanguage_;
    int language_;
    bool advanced_ = false;
    SearchRec request_;
    std::optional<SearchRec> result_;
    int historyLanguage_ = -1;
    SearchSyntax historySyntax_ = SearchSyntax::Text;

    QComboBox* languageBox_ = nullptr;
    HistoryBox* pattern_ = nullptr;
    QLabel* example_ = nullptr;
    QRadioButton* syntax_[3] = {};
    QCheckBox *ignoreCase_ = nullptr, *skipEqual_ = nullptr, *sentence_ = nullptr;
    QCheckBox *restrictions_ = nullptr, *append_ = nullptr;
    QPushButton *edit_ = nullptr, *options_ = nullptr, *layoutToggle_ = nullptr;
    QGroupBox *syntaxGroup_ = nullptr, *generalGroup_ = nullptr, *additionalGroup_ = nullptr;
};

} // namespace gui
} // namespace tavrinel
