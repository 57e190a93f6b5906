/*
 * Builds the query dialog from QueryOptions, fills it from a start request or from the common
 * configuration, and on OK composes a SearchRec from the controls and hands it to core. Pattern
 * histories are kept per language and syntax. SwitchHistory writes the box's entries back to the
 * history last loaded and then loads the current one, so both language and syntax changes go
 * through it. The simple layout hides and disables the three option groups and forces text syntax.
 * A refused request keeps the dialog open, and Run returns a request only after a successful
 * accept.
 */
#include "gui/search/search_query_dialog.h"

#include "gui/search/heading_context_dialog.h"
#include "gui/search/history_box.h"
#include "gui/search/search_options_dialog.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

/// Share of the dialog's width the syntax group takes beside the general options.
constexpr int kSyntaxGroupStretch = 37;
constexpr int kGeneralGroupStretch = 63;

// Captions of the layout toggle: the advanced layout offers the way back to simple, and the simple
// layout offers the way to advanced.
const char* kAdvancedCaption = "<< Simp&le";
const char* kSimpleCaption = "Advance&d >>";

} // namespace

SearchQueryDialog::SearchQueryDialog(Session& session, const QueryOptions& options, QWidget* parent)
    : QDialog(parent), session_(session), mode_(options.Mode),
      appendLanguage_(options.AppendLanguage), language_(options.Language),
      request_(options.Request.value_or(SearchRec{})) {
    // A start request overrides the caller's language. An index out of range falls back to 0, so
    // index 5 with three languages becomes 0.
    if (options.Request)
        language_ = options.Request->LanguageIndex;
    if (language_ < 0 || language_ >= session.LanguagesCount)
        language_ = 0;
    auto* top = new QVBoxLayout;
    top->addWidget(LanguageRow(options));
    top->addWidget(PatternGroup());
    syntaxGroup_ = SyntaxGroup();
    generalGroup_ = GeneralGroup();
    auto* groups = new QHBoxLayout;
    groups->addWidget(syntaxGroup_, kSyntaxGroupStretch);
    groups->addWidget(generalGroup_, kGeneralGroupStretch);
    additionalGroup_ = AdditionalGroup();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addWidget(additionalGroup_);
    // The toggle is shown only when both layouts are allowed.
    layout->addLayout(ButtonRow(!options.AdvancedOnly));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Runs after every group exists, because it sets their widgets. SetAdvanced comes after it, so
    // the simple layout's forced text syntax wins over the start values.
    ShowStartValues(options);
    SetAdvanced(options.AdvancedOnly);
}

QWidget* SearchQueryDialog::LanguageRow(const QueryOptions& options) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Outside the ordinary mode the language is shown as a fixed label, and languageBox_ stays
    // null.
    if (options.Mode != QueryMode::Ordinary) {
        layout->addWidget(new QLabel(
            QString::fromStdString("Language: " + session_.Language(language_).LanguageName)));
    } else {
        languageBox_ = new QComboBox;
        for (int lang = 0; lang < session_.LanguagesCount; ++lang)
            languageBox_->addItem(QString::fromStdString(session_.Language(lang).LanguageName));
        languageBox_->setCurrentIndex(language_);
        // Connected after setCurrentIndex, so the initial index does not trigger LanguageChanged;
        // ShowStartValues calls it itself.
        connect(languageBox_, &QComboBox::currentIndexChanged, this,
                &SearchQueryDialog::LanguageChanged);
        layout->addWidget(BuddyLabel("&Language:", languageBox_));
        layout->addWidget(languageBox_, 1);
    }
    layout->addStretch();
    return row;
}

QGroupBox* SearchQueryDialog::PatternGroup() {
    pattern_ = new HistoryBox;
    pattern_->setMinimumContentsLength(40);
    example_ = new QLabel;
    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(BuddyLabel("Enter &pattern to search for:", pattern_));
    layout->addWidget(pattern_);
    layout->addWidget(example_);
    return group;
}

QGroupBox* SearchQueryDialog::SyntaxGroup() {
    auto* group = new QGroupBox(" Search Syntax ");
    auto* layout = new QVBoxLayout(group);
    const char* captions[] = {"Te&xt Search", "&Regular Expression", "Ta&g Search"};
    for (std::size_t s = 0; s < std::size(syntax_); ++s) {
        syntax_[s] = new QRadioButton(captions[s]);
        layout->addWidget(syntax_[s]);
        connect(syntax_[s], &QRadioButton::toggled, this, [this](bool on) {
            // Radio buttons also emit toggled(false) for the one turning off, so only the button
            // turning on switches the history.
            if (on)
                SwitchHistory();
        });
    }
    return group;
}

QGroupBox* SearchQueryDialog::GeneralGroup() {
    ignoreCase_ = new QCheckBox("&Ignore case of letters");
    skipEqual_ = new QCheckBox("&Use skipping and equal characters");
    sentence_ = new QCheckBox("Sente&nce mode");
    auto* group = new QGroupBox(" General Search Control ");
    auto* layout = new QVBoxLayout(group);
    for (QCheckBox* box : {ignoreCase_, skipEqual_, sentence_})
        layout->addWidget(box);
    return group;
}

QGroupBox* SearchQueryDialog::AdditionalGroup() {
    restrictions_ = new QCheckBox("&Headings/Contexts");
    edit_ = new QPushButton("&Edit...");
    append_ = new QCheckBox("&Append search");
    // The editor button works only while restrictions are checked.
    connect(restrictions_, &QCheckBox::toggled, edit_, &QWidget::setEnabled);
    connect(edit_, &QPushButton::clicked, this, [this] {
        // The editor gets request_, the record ComposeRequest later starts from, together with the
        // current language and syntax.
        HeadingContextDialog::Run(session_, request_, language_, Syntax(), PatternPlace::Term,
                                  this);
    });
    auto* group = new QGroupBox(" Additional Search Control ");
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(restrictions_);
    layout->addWidget(edit_);
    layout->addStretch();
    layout->addWidget(append_);
    return group;
}

QLayout* SearchQueryDialog::ButtonRow(bool toggle) {
    options_ = new QPushButton("&Options...");
    layoutToggle_ = new QPushButton(kSimpleCaption);
    layoutToggle_->setVisible(toggle);
    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    ok->setDefault(true);
    connect(options_, &QPushButton::clicked, this, [this] {
        // The language is passed as fixed. The example line is rebuilt afterwards from the common
        // configuration, which the options dialog may have changed.
        SearchOptionsDialog::Run(session_, true, language_, this);
        example_->setText(QString::fromStdString(PatternExample(session_.CommonConfig, Syntax())));
    });
    connect(layoutToggle_, &QPushButton::clicked, this, [this] { SetAdvanced(!advanced_); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(options_);
    row->addWidget(layoutToggle_);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void SearchQueryDialog::ShowStartValues(const QueryOptions& options) {
    const CommonConcordConfig& common = session_.CommonConfig;
    const std::optional<SearchRec>& request = options.Request;
    // Without a start request, each box takes its value from the common configuration.
    SearchSyntax syntax = request ? request->Syntax : StartSyntax(common, options.AdvancedOnly);
    ignoreCase_->setChecked(request ? !request->Has(SearchOption::CaseSensitive)
                                    : common.IgnoreCase);
    skipEqual_->setChecked(request ? request->Has(SearchOption::SkipEqual)
                                   : common.UseSkipEqualChars);
    sentence_->setChecked(request ? request->Has(SearchOption::SentenceMode) : common.SentenceMode);
    // Reads request_, which is a default SearchRec when no start request was given.
    restrictions_->setChecked(request_.Has(SearchOption::Heading) ||
                              request_.Has(SearchOption::Context));
    edit_->setEnabled(restrictions_->isChecked());
    append_->setChecked(request && request->Has(SearchOption::Append));
    // historyLanguage_ is still -1 here, so this sets only the font and the append box; the
    // history is loaded by the later SwitchHistory.
    LanguageChanged(language_);
    // std::min sends any syntax beyond Tag to the Tag button.
    SyntaxButton(std::min(syntax, SearchSyntax::Tag))->setChecked(true);
    SwitchHistory();
    // Only the first term is shown, and it is set after the history is loaded.
    if (request && !request->Terms.empty())
        pattern_->SetBytes(request->Terms.front());
}

void SearchQueryDialog::SetAdvanced(bool advanced) {
    advanced_ = advanced;
    // Hidden groups are also disabled, so their controls take no input.
    for (QGroupBox* group : {syntaxGroup_, generalGroup_, additionalGroup_}) {
        group->setVisible(advanced);
        group->setEnabled(advanced);
    }
    // The simple layout always searches with text syntax.
    if (!advanced)
        SyntaxButton(SearchSyntax::Text)->setChecked(true);
    layoutToggle_->setText(advanced ? kAdvancedCaption : kSimpleCaption);
    setWindowTitle(QString::fromStdString(QueryCaption(advanced, mode_)));
    adjustSize();
    // On first showing the dialog is placed over its parent; a switch re-centres it vertically.
    if (const QScreen* screen = this->screen(); screen && isVisible())
        move(x(), screen->availableGeometry().center().y() - height() / 2);
    pattern_->setFocus();
}

SearchSyntax SearchQueryDialog::Syntax() const {
    // The button order matches SearchSyntax values; with no button checked, the result is Text.
    for (std::size_t s = 0; s < std::size(syntax_); ++s)
        if (syntax_[s]->isChecked())
            return static_cast<SearchSyntax>(s);
    return SearchSyntax::Text;
}

void SearchQueryDialog::SwitchHistory() {
    // -1 means no history has been loaded yet, so nothing is written back.
    if (historyLanguage_ >= 0)
        SearchHistory(session_.Language(historyLanguage_), historySyntax_) = pattern_->Entries();
    historyLanguage_ = language_;
    historySyntax_ = Syntax();
    const ConcordConfig& config = session_.Language(language_);
    // The language's code page table goes with the entries, and the example follows the new
    // syntax.
    pattern_->SetEntries(SearchHistory(session_.Language(language_), historySyntax_),
                         LanguageCodePageTable(config.Language));
    example_->setText(
        QString::fromStdString(PatternExample(session_.CommonConfig, historySyntax_)));
}

void SearchQueryDialog::LanguageChanged(int language) {
    language_ = language;
    pattern_->setFont(ToQFont(session_.Language(language).Fonts[Index(FontSlot::System)]));
    // Appending needs the window's language to match. An empty optional never equals an int, so
    // appending stays disabled when it is not allowed.
    append_->setEnabled(appendLanguage_ == language);
    // During construction only the font and the append box change; after that a language change
    // also switches the history.
    if (historyLanguage_ >= 0)
        SwitchHistory();
}

QueryChoices SearchQueryDialog::Choices() const {
    QueryChoices choices;
    choices.Language = language_;
    choices.Syntax = Syntax();
    choices.IgnoreCase = ignoreCase_->isChecked();
    choices.SkipEqual = skipEqual_->isChecked();
    choices.SentenceMode = sentence_->isChecked();
    // Boxes the simple layout hides take no effect there.
    choices.Append = append_->isChecked() && append_->isEnabled() && advanced_;
    choices.Restrictions = restrictions_->isChecked() && advanced_;
    choices.Pattern = pattern_->Bytes();
    return choices;
}

void SearchQueryDialog::accept() {
    // Called before core checks the request, so the pattern is remembered even when the request is
    // refused.
    pattern_->Remember();
    SearchRec request = ComposeRequest(request_, Choices());
    // An empty result means core accepted the request.
    std::optional<RequestFault> fault = AcceptRequest(session_, request, mode_, session_.ui());
    if (!fault) {
        // The entries go to the current language and syntax history, and the composed request
        // becomes the dialog's result.
        SearchHistory(session_.Language(language_), Syntax()) = pattern_->Entries();
        result_ = std::move(request);
        QDialog::accept();
        return;
    }
    // An empty message refuses silently. Otherwise the message is converted from the language's
    // code page to UTF-8.
    if (!fault->Message.empty()) {
        const CodePage& page = LanguageCodePageTable(session_.Language(language_).Language);
        session_.ui().ShowMessage(fault->Kind, page.ToUtf8(fault->Message));
    }
    // A fault in the term puts the focus on the pattern; any other place reopens the heading and
    // context editor at that place. The dialog stays open either way.
    if (fault->Place == PatternPlace::Term)
        pattern_->setFocus();
    else
        HeadingContextDialog::Run(session_, request_, language_, Syntax(), fault->Place, this);
}

std::optional<SearchRec> SearchQueryDialog::Run(Session& session, const QueryOptions& options,
                                                QWidget* parent) {
    SearchQueryDialog dialog(session, options, parent);
    // The exec result is not used: result_ is set only by a successful accept, so cancelling
    // returns nothing.
    dialog.exec();
    return dialog.Result();
}

} // namespace tavrinel::gui
