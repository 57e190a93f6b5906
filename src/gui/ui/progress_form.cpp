/*
 * Implements the progress window that long operations drive through the Progress interface. The
 * caller sets text, range and position and polls State, while the buttons only change state_ to
 * Cancelled or CancelledAll. A file-level pointer tracks the newest form so Current can find it.
 * The user can never close the window; the caller must close it.
 */
#include "gui/ui/progress_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

// Each constructor sets this pointer, and the destructor clears it only if it still names that
// form, so destroying an older form leaves a newer one current.
ProgressForm* currentProgress = nullptr;

} // namespace

ProgressForm::ProgressForm(ProgressMode mode, const QString& title, const QString& text,
                           int maximum, int minimum, const QString& specialText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      mode_(mode), text_(new QLabel), gauge_(new QProgressBar), special_(new QLabel) {
    setWindowTitle(title.isEmpty() ? "[Your title here]" : title);
    text_->setText(text.isEmpty() ? "[Your text here]" : text);
    gauge_->setRange(minimum, maximum);
    gauge_->setValue(minimum);
    special_->setText(specialText);
    special_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (mode != ProgressMode::NoButton) {
        cancel_ = new QPushButton("Cancel");
        buttons->addWidget(cancel_);
        connect(cancel_, &QPushButton::clicked, this,
                [this] { state_ = ProgressState::Cancelled; });
    }
    if (mode == ProgressMode::CancelAll) {
        cancelAll_ = new QPushButton("Cancel All");
        buttons->addWidget(cancelAll_);
        connect(cancelAll_, &QPushButton::clicked, this,
                [this] { state_ = ProgressState::CancelledAll; });
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(gauge_);
    layout->addWidget(special_);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    currentProgress = this;
}

ProgressForm::~ProgressForm() {
    if (currentProgress == this)
        currentProgress = nullptr;
}

ProgressForm* ProgressForm::Current() {
    return currentProgress;
}

void ProgressForm::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void ProgressForm::SetText(const std::string& text) {
    text_->setText(QString::fromStdString(text));
}

void ProgressForm::SetSpecialText(const std::string& text, bool visible) {
    special_->setText(QString::fromStdString(text));
    special_->setVisible(visible);
}

void ProgressForm::SetRange(int minimum, int maximum) {
    gauge_->setRange(minimum, maximum);
}

void ProgressForm::SetProgress(int position) {
    gauge_->setValue(position);
}

void ProgressForm::Show() {
    // The size is fixed from the content before centring, so rect() has its final size.
    adjustSize();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void ProgressForm::closeEvent(QCloseEvent* event) {
    // The caller closes the window when its operation ends; the user only cancels.
    event->ignore();
    // A close request counts as Cancel only when a Cancel button exists; in NoButton mode it does
    // nothing.
    if (cancel_)
        state_ = ProgressState::Cancelled;
}

void ProgressForm::reject() {
    // Escape arrives here and never calls QDialog::reject, so the form stays open and only the
    // state changes.
    if (cancel_)
        state_ = ProgressState::Cancelled;
}

} // namespace tavrinel::gui
