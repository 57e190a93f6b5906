/*
 * Builds a modal one-line prompt. The form stacks a label, an edit box in the caller's font and
 * OK/Cancel buttons. InputQuery runs it with exec and reads the box only when OK closed it.
 */
#include "gui/ui/input_query.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrinel::gui {

InputQueryForm::InputQueryForm(const QString& title, const QString& prompt, const QFont& font,
                               const QString& initial, QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(initial)) {
    setWindowTitle(title);
    edit_->setFont(font);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt));
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

std::optional<QString> InputQuery(QWidget* parent, const QString& title, const QString& prompt,
                                  const QFont& font, const QString& initial) {
    InputQueryForm form(title, prompt, font, initial, parent);
    // Anything other than OK, including Escape or the close box, yields nullopt and discards the
    // edited text.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.Edit()->text();
}

} // namespace tavrinel::gui
