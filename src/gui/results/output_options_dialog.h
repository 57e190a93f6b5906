#pragma once
/// \file
/// The options dialog of saving and printing a result ("Parallel Concordance - Save as File
/// Options" / "... - Print Options") and its "Suppress Options" dialog.

#include "results/result_output.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace tavrinel {
class Session;
namespace gui {

class OutputOptionsDialog : public QDialog {
    Q_OBJECT
public:
    /// A dialog over `options` for a result of `languageCount` languages; when printing,
    /// "Printer..." calls `printerSetup` in place of the "Save As HTML" box.
    OutputOptionsDialog(const Session& session, const OutputOptions& options, int languageCount,
                        bool printing, std::function<void()> printerSetup,
                        QWidget* parent = nullptr);

    /// The options as the controls show them.
    OutputOptions Options() const;

    QComboBox* Language() const { return language_; }
    QSpinBox* MaxLines() const { return maxLines_; }
    QCheckBox* PageNumbers() const { return pageNumbers_; }
    QCheckBox* RelativeLines() const { return relativeLines_; }
    QCheckBox* Html() const { return html_; }

private:
    QCheckBox* AddCheck(const char* caption, bool checked);

    OutputOptions options_;
    QComboBox* language_;
    QSpinBox* maxLines_;
    QCheckBox *fileNames_, *sequenceNumbers_, *concealHits_, *concealCollocates_, *lineNumbers_,
        *segments_, *pageNumbers_, *relativeLines_, *tagValues_, *html_ = nullptr, *sortLabels_;
};

/// The "Suppress Options" dialog: a box that would suppress all three is refused.
class SuppressOptionsDialog : public QDialog {
    Q_OBJECT
public:
    SuppressOptionsDialog(const OutputOptions& options, QWidget* parent = nullptr);
    const OutputOptions& Options() const { return options_; }
    QCheckBox* Box(SuppressKind kind) const { return boxes_[static_cast<std::size_t>(kind)]; }

private:
    OutputOptions options_;
    std::array<QCheckBox*, 3> boxes_{};
};

} // namespace gui
} // namespace tavrinel
