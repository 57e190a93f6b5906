#pragma once
/// \file
/// The "Advanced Sort" dialog: three sort keys with their reverse boxes, or a customised order,
/// and the tracked tag to sort by; in its collocation mode ("Advanced Collocation") the
/// positions a collocation table lists, how many items it shows and a span.

#include "settings/advanced_sort_options.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;

namespace tavrinel {
class Session;
namespace gui {

class AdvancedSortForm : public QDialog {
    Q_OBJECT
public:
    /// Shows `options` for `language` (-1: all languages, collocation mode only).
    AdvancedSortForm(Session& session, int language, bool collocation,
                     const AdvancedSortColOptions& options, QWidget* parent = nullptr);

    QComboBox* KeyBox(int i) const { return keys_[static_cast<std::size_t>(i)]; }
    QCheckBox* ReverseBox(int i) const { return reverse_[static_cast<std::size_t>(i)]; }
    QGroupBox* KeyGroup(int i) const { return groups_[static_cast<std::size_t>(i)]; }
    QCheckBox* CustomBox() const { return custom_; }
    QLineEdit* CustomEdit() const { return customText_; }
    QTableWidget* TagGrid() const { return tags_; }
    QSpinBox* ShowFirstBox() const { return showFirst_; }
    QCheckBox* SpanBox() const { return spanOn_; }
    QComboBox* SpanList() const { return span_; }

    /// The options as accepted.
    const AdvancedSortColOptions& Options() const { return options_; }
    /// The customised order (or, in collocation mode, the chosen positions) as accepted.
    const SortColumnList& Columns() const { return columns_; }

    void accept() override;

private:
    void AddKeyGroups(QVBoxLayout* layout);
    /// Key groups disabled while the customised (or span) check is set; reverse boxes only for
    /// the word keys.
    void UpdateEnabling();
    SortKey ChosenKey(int i) const;
    /// Stores the dialog's choices into the options.
    void Store();

    Session& session_;
    bool collocation_;
    AdvancedSortColOptions options_;
    SortColumnList columns_;
    std::array<QGroupBox*, 3> groups_{};
    std::array<QComboBox*, 3> keys_{};
    std::array<QCheckBox*, 3> reverse_{};
    QCheckBox* custom_;
    QLineEdit* customText_;
    QTableWidget* tags_ = nullptr;
    QSpinBox* showFirst_ = nullptr;
    QCheckBox* spanOn_ = nullptr;
    QComboBox* span_ = nullptr;
};

/// Shows the dialog on `options`; when accepted they take the choices and `columns` the
/// customised order (empty when the keys are used). `language` -1 is "All" (collocation mode).
bool ShowAdvancedSortDialog(QWidget* parent, Session& session, int language, bool collocation,
                            AdvancedSortColOptions& options, SortColumnList& columns);

} // namespace gui
} // namespace tavrinel
