#pragma once
/// \file
/// The hot-word chooser ("Hot Words - " / "Translations - " and the language) and the
/// "Hot Words Options" / "Translations Options" dialog of a result window.

#include "results/hot_word_options.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace tavrinel {
class CodePage;
namespace gui {

/// Lists candidates with their rank, the hot words among them selected; "Options..." edits the
/// options and fills the list again.
class HotWordsChooser : public QDialog {
    Q_OBJECT
public:
    /// `fill` gives the candidates (or the message over an empty list); `options` opens the
    /// options dialog and answers whether it was accepted. The list is filled at once.
    HotWordsChooser(const QString& caption, const QString& label, const QFont& font,
                    const CodePage& page, std::function<CandidateList()> fill,
                    std::function<bool()> options, QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    QLabel* Message() const { return message_; }
    QPushButton* OptionsButton() const { return optionsButton_; }
    /// The count behind the list was cancelled: the chooser is not shown.
    bool Cancelled() const { return cancelled_; }
    /// The selected candidates, in list order.
    std::vector<FreqItem> Selected() const;

private:
    void Fill();

    const CodePage& page_;
    std::function<CandidateList()> fill_;
    std::function<bool()> options_;
    std::vector<FreqItem> items_;
    bool cancelled_ = false;
    QTreeWidget* list_;
    QLabel* message_;
    QPushButton* optionsButton_;
};

/// Edits the window's hot-word values of a language: the global ones of the mode, the
/// language's thresholds (not in mode 2), and stores them as defaults when asked.
class HotWordsOptionsForm : public QDialog {
    Q_OBJECT
public:
    HotWordsOptionsForm(Session& session, int language, HotWordsOptionsMode mode,
                        const HotWordsOptionsValues& values, QWidget* parent = nullptr);

    /// The values as edited; a threshold text that does not convert keeps its old value.
    HotWordsOptionsValues Values() const;
    QSpinBox* MinHitsBox() const { return minHits_; }
    QSpinBox* MaxCandidatesBox() const { return maxCandidates_; }
    QLineEdit* ThresholdEdit() const { return threshold_; }
    QCheckBox* ParadigmBox() const { return paradigm_; }
    QLineEdit* ParadigmThresholdEdit() const { return paradigmThreshold_; }
    QLineEdit* TemporaryThresholdEdit() const { return temporaryThreshold_; }
    QCheckBox* DefaultBox() const { return setDefault_; }
    QGroupBox* LanguageGroup() const { return languageGroup_; }

    void accept() override;
    void reject() override;

private:
    /// Something changed against the values the dialog opened with.
    bool Changed() const;
    QLineEdit* ThresholdEditFor(long double value);

    Session& session_;
    int language_;
    HotWordsOptionsMode mode_;
    HotWordsOptionsValues initial_;
    QSpinBox* minHits_;
    QSpinBox* maxCandidates_;
    QLineEdit* threshold_;
    QCheckBox* paradigm_;
    QLineEdit* paradigmThreshold_;
    QLineEdit* temporaryThreshold_;
    QCheckBox* setDefault_;
    QGroupBox* languageGroup_;
};

} // namespace gui
} // namespace tavrinel
