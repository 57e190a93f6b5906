#pragma once
/// \file
/// The "Context Options" dialog: the context type and size of the lines of one language in a
/// result window.

#include "settings/common_config.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tavrinel {
class ConcordConfig;
namespace gui {

class ContextOptionsForm : public QDialog {
    Q_OBJECT
public:
    /// Shows `type` and its stored size among `sizes`; "&Options.." edits the sentence options
    /// of `language`.
    ContextOptionsForm(ConcordConfig& language, ContextKind type,
                       const std::array<std::int32_t, 5>& sizes, QWidget* parent = nullptr);

    QComboBox* TypeBox() const { return type_; }
    QSpinBox* SizeBox() const { return size_; }
    QPushButton* OptionsButton() const { return options_; }
    ContextKind Type() const;
    /// The sizes with the one shown stored for the chosen type.
    const std::array<std::int32_t, 5>& Sizes() const { return sizes_; }

    void accept() override;

private:
    /// Shows the size box with the limits and stored size of the chosen type, the sentence
    /// options button for a sentence, neither for a segment.
    void ShowType();

    ConcordConfig& language_;
    std::array<std::int32_t, 5> sizes_;
    QComboBox* type_;
    QLabel* sizeLabel_;
    QSpinBox* size_;
    QPushButton* options_;
};

/// Edits a context type and its size; true when OK stored them into `type` and `sizes`.
bool ContextOptionsDialog(QWidget* parent, ConcordConfig& language, ContextKind& type,
                          std::array<std::int32_t, 5>& sizes);

} // namespace gui
} // namespace tavrinel
