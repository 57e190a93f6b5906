#pragma once
/// \file
/// The heading editor ("New Heading" / "Edit Heading"): a definition's name and its four
/// markers.

#include "search/heading_definitions.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace tavrinel {
class Session;
namespace gui {

class HeadingEditor : public QDialog {
    Q_OBJECT
public:
    /// Edits definition `index` of `language`, or a new one when `index` is -1.
    HeadingEditor(Session& session, int language, int index, QWidget* parent = nullptr);

    /// Opens the editor; on OK the definition is added or replaced. True when it was.
    static bool Run(Session& session, int language, int index, QWidget* parent);

    /// Name, header start, header stop, text start, text stop.
    QLineEdit* Box(int i) const { return boxes_[i]; }
    QPushButton* OkButton() const { return ok_; }

    /// OK: refuses a name another definition has, else stores the trimmed definition.
    void accept() override;

private:
    HeadingEntry Entry() const;

    Session& session_;
    int language_;
    int index_;
    std::array<QLineEdit*, 5> boxes_{};
    QPushButton* ok_;
};

} // namespace gui
} // namespace tavrinel
