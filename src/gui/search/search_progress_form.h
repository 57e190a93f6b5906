#pragma once
/// \file
/// The progress window of a search: a file line and bar, the main bar with its label, the
/// step and rate lines, "Cancel", and a details panel with the request's settings that
/// "Details >>" opens.

#include "platform/ui.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tavrinel::gui {

class SearchProgressForm : public QDialog, public SearchProgress {
    Q_OBJECT
public:
    explicit SearchProgressForm(const SearchProgressSetup& setup, QWidget* parent = nullptr);

    void SetCaption(std::string_view caption) override;
    void SetFileLine(const std::string& text) override;
    void SetFileRange(int maximum) override;
    void SetFileProgress(int position) override;
    void SetMainProgress(int position) override;
    void SetAction(std::string_view text) override;
    void SetRate(std::string_view text) override;
    void Show() override;
    bool Cancelled() const override { return cancelled_; }

    QPushButton* DetailsButton() const { return detailsButton_; }
    QPushButton* CancelButton() const { return cancel_; }
    QWidget* DetailsPanel() const { return details_; }
    QProgressBar* FileBar() const { return fileBar_; }
    QLabel* BarLabel() const { return barLabel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    /// Opens or closes the details panel; the window grows or shrinks by it.
    void ToggleDetails();
    QWidget* MakeDetails(const std::vector<DetailRow>& rows);
    /// Where the window sits while the search runs: the bottom right corner of the program's
    /// window (of the screen without one), away from the result lines filling from the top.
    QPoint CornerPosition() const;

    bool cancelled_ = false;
    QLabel* fileLine_;
    QProgressBar* fileBar_;
    QLabel* barLabel_;
    QProgressBar* mainBar_;
    QLabel* action_;
    QLabel* rate_;
    QPushButton* detailsButton_;
    QPushButton* cancel_;
    QWidget* details_;
};

} // namespace tavrinel::gui
