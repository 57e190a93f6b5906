#pragma once
/// \file
/// The small dialogs of the alignment: "Alignment Markers Settings" (markers and "Hilite
/// Numbers" per language), the two "Settings" dialogs of the tag names of the pre-aligned
/// formats, and "Choose Alignment View" (which language pair the editor opens).

#include "settings/common_config.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrinel {
class Session;
namespace gui {

class AlignMarkersDialog : public QDialog {
    Q_OBJECT
public:
    AlignMarkersDialog(Session& session, QWidget* parent = nullptr);

    /// Shows the dialog; on OK the markers and switches are stored. True on OK.
    static bool Edit(Session& session, QWidget* parent);

    QCheckBox* NumbersBox(int language) const { return boxes_[language].Numbers; }
    QListWidget* MarkerList(int language) const { return boxes_[language].Markers; }
    QPushButton* AddButton(int language) const { return boxes_[language].Add; }
    QPushButton* RemoveButton(int language) const { return boxes_[language].Remove; }
    QPushButton* OkButton() const { return ok_; }
    /// Stores what the dialog shows into the languages.
    void Store();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LanguageBox {
        QCheckBox* Numbers = nullptr;
        QListWidget* Markers = nullptr;
        QPushButton* Add = nullptr;
        QPushButton* Remove = nullptr;
    };
    void AddMarker(int language);
    void UpdateRemove();
    /// OK is the default button only while no marker is being edited.
    void SetEditing(bool editing);

    Session& session_;
    std::vector<LanguageBox> boxes_;
    QPushButton* ok_;
};

/// "Settings" of the delimiter format (one field) or the start/stop format (three fields).
class AlignTagDialog : public QDialog {
    Q_OBJECT
public:
    AlignTagDialog(CommonConcordConfig& common, AlignFormatKind format, QWidget* parent = nullptr);

    /// Format 2 opens the delimiter dialog, format 3 the start/stop dialog; true on "&Ok".
    /// Other formats do nothing and give false.
    static bool Edit(CommonConcordConfig& common, AlignFormatKind format, QWidget* parent);

    /// The fields in order: "Delimiter tag:", or "Start Tag:", "Attribute:", "Stop Tag:".
    const std::vector<QLineEdit*>& Fields() const { return fields_; }
    QPushButton* OkButton() const { return ok_; }
    void Store();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddField(const QString& label, const std::string& value);
    void UpdateOk();

    CommonConcordConfig& common_;
    AlignFormatKind format_;
    std::vector<QLineEdit*> fields_;
    QPushButton* ok_ = nullptr;
};

/// "Choose Alignment View": one line "%s <-> %s" per language whose file can be edited with
/// the pivot's. The chosen language (1..3), or none when cancelled or none qualifies.
std::optional<int> ChooseAlignmentPair(const Session& session, int file, QWidget* parent);

} // namespace gui
} // namespace tavrinel
