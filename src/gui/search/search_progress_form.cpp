/*
 * The progress window that a search drives through the SearchProgress interface. The constructor
 * builds the labels, the two bars and a hidden details panel from the setup record. The Set
 * methods update them while the search runs, and Show sizes the window and places it near the
 * bottom right corner. Cancelling never closes the window: the Cancel button, closing the window
 * and reject all just set the flag that the search reads through Cancelled().
 */
#include "gui/search/search_progress_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrinel::gui {
namespace {

// Captions of the details toggle, which ToggleDetails swaps as the panel opens and closes.
const char* const kOpenDetails = "Details >>";
/// Distance of the window from the corner it sits in.
constexpr int kMargin = 24;
const char* const kCloseDetails = "No details <<";

// Passes the view's explicit length, so a view that is not null-terminated still converts only its
// own bytes.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SearchProgressForm::SearchProgressForm(const SearchProgressSetup& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      fileLine_(new QLabel), fileBar_(new QProgressBar),
      barLabel_(new QLabel(QString::fromStdString(setup.BarLabel))), mainBar_(new QProgressBar),
      action_(new QLabel), rate_(new QLabel), detailsButton_(new QPushButton(kOpenDetails)),
      cancel_(new QPushButton("Cancel")), details_(MakeDetails(setup.Details)) {
    setWindowTitle(QString::fromStdString(setup.Caption));
    // A 0..0 range makes Qt show the file bar as a busy indicator until SetFileRange gives it a
    // real maximum.
    fileBar_->setRange(0, 0);
    fileBar_->setVisible(setup.FileBarVisible);
    mainBar_->setRange(0, setup.MainMaximum);
    mainBar_->setValue(0);
    rate_->hide();
    details_->hide();
    connect(detailsButton_, &QPushButton::clicked, this, &SearchProgressForm::ToggleDetails);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detailsButton_);
    buttons->addStretch();
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    // With a fixed size constraint the window follows the layout's size hint, so it can shrink
    // again when the details panel hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fileLine_);
    layout->addWidget(fileBar_);
    layout->addWidget(barLabel_);
    layout->addWidget(mainBar_);
    layout->addWidget(action_);
    layout->addWidget(rate_);
    layout->addLayout(buttons);
    layout->addWidget(details_);
    setMinimumWidth(380);
}

// Builds one grid row per entry, name in column 0 and value in column 1. Column 1 stretches so
// values take the spare width, and an empty list gives an empty panel.
QWidget* SearchProgressForm::MakeDetails(const std::vector<DetailRow>& rows) {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const auto& [name, value] : rows) {
        grid->addWidget(new QLabel(QString::fromStdString(name)), row, 0);
        grid->addWidget(new QLabel(QString::fromStdString(value)), row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return panel;
}

void SearchProgressForm::ToggleDetails() {
    // A hidden panel means this click opens it.
    bool open = details_->isHidden();
    details_->setVisible(open);
    detailsButton_->setText(open ? kCloseDetails : kOpenDetails);
    adjustSize();
}

void SearchProgressForm::SetCaption(std::string_view caption) {
    setWindowTitle(Utf8(caption));
}

void SearchProgressForm::SetFileLine(const std::string& text) {
    fileLine_->setText(QString::fromStdString(text));
}

// Any nonzero maximum ends the busy state started in the constructor, and the bar restarts at 0.
void SearchProgressForm::SetFileRange(int maximum) {
    fileBar_->setRange(0, maximum);
    fileBar_->setValue(0);
}

void SearchProgressForm::SetFileProgress(int position) {
    fileBar_->setValue(position);
}

void SearchProgressForm::SetMainProgress(int position) {
    mainBar_->setValue(position);
}

void SearchProgressForm::SetAction(std::string_view text) {
    action_->setText(Utf8(text));
}

void SearchProgressForm::SetRate(std::string_view text) {
    rate_->setText(Utf8(text));
    // The rate line stays hidden until the first rate arrives.
    rate_->show();
}

void SearchProgressForm::Show() {
    adjustSize();
    move(CornerPosition());
    show();
}

QPoint SearchProgressForm::CornerPosition() const {
    // Uses the screen's free area, narrowed to the owner's window frame, and puts this window
    // kMargin inside its bottom right. For example, with an area of 0,0 to 1919,1079 and a 400x200
    // window, the corner is (1495, 855). The max calls keep the top left inside the area when the
    // window is larger than it.
    QRect area = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), size());
    if (const QWidget* owner = parentWidget())
        area = owner->window()->frameGeometry().intersected(area);
    const QPoint corner = area.bottomRight() - QPoint(width(), height()) - QPoint(kMargin, kMargin);
    return {std::max(area.left(), corner.x()), std::max(area.top(), corner.y())};
}

void SearchProgressForm::closeEvent(QCloseEvent* event) {
    // The search closes the window when it ends; the user only cancels.
    event->ignore();
    // Ignoring the event keeps the window open; the search sees the flag at its next check.
    cancelled_ = true;
}

// Escape calls reject; not calling QDialog::reject keeps the dialog open, and only the flag is
// set.
void SearchProgressForm::reject() {
    cancelled_ = true;
}

} // namespace tavrinel::gui
