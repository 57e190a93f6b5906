#pragma once
/// \file
/// The single-bar progress window of long operations: a text line, a gauge, an optional
/// special-text line and, by mode, "Cancel", "Cancel" and "Cancel All", or no button.

#include "platform/ui.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tavrinel::gui {

class ProgressForm : public QDialog, public Progress {
    Q_OBJECT
public:
    ProgressForm(ProgressMode mode, const QString& title, const QString& text, int maximum,
                 int minimum, const QString& specialText, QWidget* parent = nullptr);
    ~ProgressForm() override;

    /// The progress window created last and not yet destroyed, if any.
    static ProgressForm* Current();

    void SetTitle(const std::string& title) override;
    void SetText(const std::string& text) override;
    void SetSpecialText(const std::string& text, bool visible) override;
    void SetRange(int minimum, int maximum) override;
    void SetProgress(int position) override;
    void Show() override;
    ProgressState State() const override { return state_; }

    ProgressMode Mode() const { return mode_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* CancelAllButton() const { return cancelAll_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    ProgressMode mode_;
    ProgressState state_ = ProgressState::Running;
    QLabel* text_;
    QProgressBar* gauge_;
    QLabel* special_;
    QPushButton* cancel_ = nullptr;
    QPushButton* cancelAll_ = nullptr;
};

} // namespace tavrinel::gui
