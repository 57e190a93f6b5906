#pragma once
/// \file
/// The "Headings/Contexts Search" dialog: narrows a request to the text of headings whose
/// header matches a pattern, and to the text between a left and a right context pattern.

#include "search/request_check.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace tavrinel {
class Session;
struct SearchRec;
namespace gui {

class HistoryBox;

class HeadingContextDialog : public QDialog {
    Q_OBJECT
public:
    /// Edits the restriction of `request` for `language`, with the pattern histories of
    /// `syntax`; the cursor starts in the box of `focus` when it names a restriction pattern.
    HeadingContextDialog(Session& session, SearchRec& request, int language, SearchSyntax syntax,
                         PatternPlace focus = PatternPlace::Term, QWidget* parent = nullptr);

    static void Run(Session& session, SearchRec& request, int language, SearchSyntax syntax,
                    PatternPlace focus, QWidget* parent);

    QCheckBox* HeadingCheck() const { return headingCheck_; }
    QCheckBox* ContextCheck() const { return contextCheck_; }
    QListWidget* Definitions() const { return definitions_; }
    HistoryBox* HeadingBox() const { return heading_; }
    HistoryBox* LeftBox() const { return left_; }
    HistoryBox* RightBox() const { return right_; }
    QPushButton* EditButton() const { return edit_; }

    /// "Close" (and the cancel key): applies the restriction and stores the histories.
    void done(int result) override;

private:
    void ReloadDefinitions();
    void UpdateEnabled();
    void PlaceFocus(PatternPlace focus);

    Session& session_;
    SearchRec& request_;
    int language_;
    SearchSyntax syntax_;
    QCheckBox *headingCheck_, *contextCheck_;
    QListWidget* definitions_;
    HistoryBox *heading_, *left_, *right_;
    QPushButton* edit_;
};

} // namespace gui
} // namespace tavrinel
