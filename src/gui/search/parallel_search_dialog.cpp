/*
 * Builds a parallel search over several languages, one section per language, each holding its own
 * SearchRec. The count box rebuilds the sections through SetSectionCount. A section's language
 * list and Pattern button each update its request and then redraw its summaries. On OK the
 * requests are collected, with Negated taken from each Not box except the first. They become the
 * result only when CheckParallelRequests finds no fault; otherwise the faulty section gets the
 * focus and the dialog stays open.
 */
#include "gui/search/parallel_search_dialog.h"

#include "gui/search/history_box.h"
#include "gui/search/search_query_dialog.h"
#include "gui/ui/fonts.h"
#include "platform/code_page.h"
#include "search/parallel_requests.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrinel::gui {

ParallelSearchDialog::ParallelSearchDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setWindowTitle("Parallel Search");
    count_ = new QComboBox;
    // Offers counts bounded by both the session's language count and kMaxLanguages; each item's
    // data holds the count it shows, which the count signal reads back.
    for (int count : ParallelSectionCounts(std::min(session.LanguagesCount, kMaxLanguages)))
        count_->addItem(QString::number(count), count);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(BuddyLabel("&Parallel Languages:", count_));
    countRow->addWidget(count_);
    countRow->addStretch();
    sectionsLayout_ = new QVBoxLayout;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(countRow);
    layout->addLayout(sectionsLayout_);
    layout->addWidget(buttons);
    // A fixed-size constraint makes the window grow and shrink with the number of sections.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The first sections are built directly; the count box signal is connected afterward, so only
    // later changes of the count rebuild sections.
    SetSectionCount(kMinParallelSections);
    connect(count_, &QComboBox::currentIndexChanged, this,
            [this] { SetSectionCount(count_->currentData().toInt()); });
}

void ParallelSearchDialog::SetSectionCount(int count) {
    // Deleting a section's container widget takes its child widgets with it. A section dropped and
    // later added again starts over from SectionRequest, so its earlier request is lost.
    while (SectionCount() > count) {
        delete sections_.back().Box;
        sections_.pop_back();
    }
    while (SectionCount() < count)
        AddSection();
    adjustSize();
}

void ParallelSearchDialog::AddSection() {
    // The new index equals the current count, and the lambdas below capture it; this stays correct
    // because sections are removed only from the end.
    const int index = SectionCount();
    Section section;
    // The section starts from SectionRequest for its position, and its language list starts on the
    // language of the same index, so section 1 starts on language 1.
    section.Request = SectionRequest(index);
    section.Box = new QWidget;
    section.Language = new QComboBox;
    for (int language = 0; language < session_.LanguagesCount; ++language)
        section.Language->addItem(QString::fromStdString(session_.Language(language).LanguageName));
    // Set before the signal is connected, so it does not call LanguageChosen.
    section.Language->setCurrentIndex(index);
    section.Not = new QCheckBox("Not");
    // The first section shows no Not, and Requests never negates it.
    section.Not->setVisible(index > 0);
    section.Pattern = new QPushButton("Pattern...");
    section.Summary = new QLabel;
    section.Parameters = new QLabel;
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);

    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(BuddyLabel("Language:", section.Language));
    languageRow->addWidget(section.Language, 1);
    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(section.Not);
    patternRow->addWidget(section.Pattern);
    patternRow->addWidget(section.Summary, 1);
    auto* layout = new QVBoxLayout(section.Box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(languageRow);
    layout->addLayout(patternRow);
    layout->addWidget(section.Parameters);
    layout->addWidget(line);
    sectionsLayout_->addWidget(section.Box);

    connect(section.Language, &QComboBox::currentIndexChanged, this,
            [this, index](int language) { LanguageChosen(index, language); });
    connect(section.Pattern, &QPushButton::clicked, this, [this, index] { ChoosePattern(index); });
    // The section is stored before ShowSummaries, which finds it by index through At.
    sections_.push_back(section);
    ShowSummaries(index);
}

void ParallelSearchDialog::ShowSummaries(int index) {
    Section& section = At(index);
    // Font and code page come from the language the request names.
    const ConcordConfig& config = session_.Language(section.Request.LanguageIndex);
    const CodePage& page = LanguageCodePageTable(config.Language);
    const QString summary =
        QString::fromStdString(page.ToUtf8(tavrinel::PatternSummary(section.Request)));
    section.Summary->setFont(ToQFont(config.Fonts[Index(FontSlot::System)]));
    section.Summary->setText(summary);
    section.Summary->setToolTip(summary);
    section.Parameters->setText(
        QString::fromStdString(tavrinel::ParameterSummary(section.Request)));
}

void ParallelSearchDialog::LanguageChosen(int index, int language) {
    // SetSectionLanguage adjusts the request for the new language; the summaries are then redrawn
    // in that language's font.
    SetSectionLanguage(At(index).Request, language);
    ShowSummaries(index);
}

void ParallelSearchDialog::SetRequest(int index, const SearchRec& request) {
    At(index).Request = request;
    ShowSummaries(index);
}

void ParallelSearchDialog::ChoosePattern(int index) {
    QueryOptions options;
    // The query dialog opens in parallel, advanced-only mode on the section's language, prefilled
    // with its request; cancelling it leaves the request unchanged.
    options.Mode = QueryMode::Parallel;
    options.AdvancedOnly = true;
    options.Language = At(index).Request.LanguageIndex;
    options.Request = At(index).Request;
    if (std::optional<SearchRec> request = SearchQueryDialog::Run(session_, options, this))
        SetRequest(index, *request);
}

std::vector<SearchRec> ParallelSearchDialog::Requests() const {
    std::vector<SearchRec> requests;
    for (const Section& section : sections_) {
        requests.push_back(section.Request);
        // requests.size() > 1 holds for every section after the first, so section 0 always gets
        // Negated false.
        requests.back().Negated = requests.size() > 1 && section.Not->isChecked();
    }
    return requests;
}

void ParallelSearchDialog::accept() {
    std::vector<SearchRec> requests = Requests();
    // A fault names a section and whether its language list or its Pattern button gets the focus;
    // result_ stays empty, so the dialog is not closed with a result.
    if (std::optional<ParallelFault> fault = CheckParallelRequests(requests)) {
        session_.ui().ShowMessage(MessageKind::Error, fault->Message);
        const Section& section = At(fault->Section);
        if (fault->Place == SectionPlace::Language)
            section.Language->setFocus();
        else
            section.Pattern->setFocus();
        return;
    }
    result_ = std::move(requests);
    QDialog::accept();
}

std::optional<std::vector<SearchRec>> ParallelSearchDialog::Run(Session& session, QWidget* parent) {
    ParallelSearchDialog dialog(session, parent);
    dialog.exec();
    // Empty after Cancel, since only accept fills result_.
    return dialog.Result();
}

} // namespace tavrinel::gui
