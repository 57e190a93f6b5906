#pragma once
/// \file
/// "Frequency - Save as File Options" / "Frequency - Print Options": which language of a word
/// list window, how many lines and whether the shares go with the words.

#include "freq/word_list_output.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace tavrinel {
class Session;
namespace gui {

/// What a word list window saves or prints, kept for the next time.
struct WordListOutputChoice {
    WordListOutput Output;
    bool WithPct = false;
};

class WordListOutputDialog : public QDialog {
    Q_OBJECT
public:
    /// For a window of `language` (-1: all, a language list offered) starting from `choice`;
    /// printing shows "Printer..." calling `printerSetup`.
    WordListOutputDialog(const Session& session, int language, const WordListOutputChoice& choice,
                         bool printing, const std::function<void()>& printerSetup,
                         QWidget* parent = nullptr);

    /// The choice as the controls show it; the language is an index into the window's lists.
    WordListOutputChoice Choice() const;

    QComboBox* LanguageBox() const { return language_; }
    QSpinBox* LinesBox() const { return lines_; }
    QCheckBox* PctBox() const { return pct_; }

private:
    QComboBox* language_ = nullptr;
    QSpinBox* lines_;
    QCheckBox* pct_;
};

} // namespace gui
} // namespace tavrinel
