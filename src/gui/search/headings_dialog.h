#pragma once
/// \file
/// The "Headings Configuration" dialog: the heading definitions of one language, added,
/// edited and removed.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace tavrinel {
class Session;
namespace gui {

class HeadingsDialog : public QDialog {
    Q_OBJECT
public:
    HeadingsDialog(Session& session, int language, QWidget* parent = nullptr);

    static void Run(Session& session, int language, QWidget* parent);

    QListWidget* Names() const { return names_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* RemoveButton() const { return remove_; }

private:
    void Reload(int select);
    void Edit(int index);
    void RemoveSelected();

    Session& session_;
    int language_;
    QListWidget* names_;
    QPushButton *add_, *edit_, *remove_;
};

} // namespace gui
} // namespace tavrinel
