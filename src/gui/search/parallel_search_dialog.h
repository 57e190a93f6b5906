#pragma once
/// \file
/// The "Parallel Search" dialog: one section per language taking part, each with its language,
/// "Not", "Pattern..." and the summaries of its request. Core checks the requests on OK.

#include "settings/search_rec.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrinel {
class Session;
namespace gui {

class ParallelSearchDialog : public QDialog {
    Q_OBJECT
public:
    ParallelSearchDialog(Session& session, QWidget* parent = nullptr);

    /// Shows the dialog; the requests of every section in section order (each with `Negated`
    /// from its "Not"), or nothing when cancelled.
    static std::optional<std::vector<SearchRec>> Run(Session& session, QWidget* parent);

    const std::optional<std::vector<SearchRec>>& Result() const { return result_; }

    QComboBox* CountBox() const { return count_; }
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    QComboBox* LanguageBox(int section) const { return At(section).Language; }
    QCheckBox* NotBox(int section) const { return At(section).Not; }
    QPushButton* PatternButton(int section) const { return At(section).Pattern; }
    QLabel* PatternSummary(int section) const { return At(section).Summary; }
    QLabel* ParameterSummary(int section) const { return At(section).Parameters; }
    const SearchRec& Request(int section) const { return At(section).Request; }
    /// Gives a section a request, as "Pattern..." does when its dialog is confirmed.
    void SetRequest(int section, const SearchRec& request);

    /// OK: core checks the requests; a refusal shows its message and focuses the section's
    /// language list or "Pattern...".
    void accept() override;

private:
    struct Section {
        QWidget* Box = nullptr;
        QComboBox* Language = nullptr;
        QCheckBox* Not = nullptr;
        QPushButton* Pattern = nullptr;
        QLabel* Summary = nullptr;
        QLabel* Parameters = nullptr;
        SearchRec Request;
    };
    const Section& At(int section) const { return sections_[static_cast<std::size_t>(section)]; }
    Section& At(int section) { return sections_[static_cast<std::size_t>(section)]; }

    /// Adds sections or removes the last ones until there are `count`.
    void SetSectionCount(int count);
    void AddSection();
    /// Shows a section's summaries in its language's font.
    void ShowSummaries(int section);
    void LanguageChosen(int section, int language);
    /// "Pattern...": the query dialog in its parallel mode, prefilled with the section's request.
    void ChoosePattern(int section);
    std::vector<SearchRec> Requests() const;

    Session& session_;
    QComboBox* count_ = nullptr;
    QVBoxLayout* sectionsLayout_ = nullptr;
    std::vector<Section> sections_;
    std::optional<std::vector<SearchRec>> result_;
};

} // namespace gui
} // namespace tavrinel
