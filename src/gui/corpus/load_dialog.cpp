#include "gui/corpus/load_dialog.h"

#include "config/languages.h"
#include "config/session.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavrinel::gui {
namespace {

QComboBox* LanguageCombo(LanguageId selected) {
    auto* box = new QComboBox;
    for (const auto& lang : InstalledLanguages()) {
        box->addItem(QString::fromStdString(lang.name), lang.id);
        if (lang.id == selected || GetLanguageName(selected) == lang.name)
            box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

} // namespace

LoadDialog::LoadDialog(Session& session, bool firstRun, QWidget* parent)
    : QDialog(parent), session_(session), count_(new QSpinBox) {
    setWindowTitle("Load Corpus Files");
    count_->setRange(2, kMaxLanguages);
    count_->setValue(firstRun ? 2 : std::max(2, session.LanguagesCount));

    auto* form = new QFormLayout;
    form->addRow("Number of &languages:", count_);
    for (int i = 0; i < kMaxLanguages; ++i) {
        LanguageId id = i < session.LanguagesCount ? session.Language(i).Language : 0;
        if (firstRun && i == 0)
            id = UserDefaultLanguage();
        boxes_.append(LanguageCombo(id ? id : UserDefaultLanguage()));
        form->addRow(QString("Language %1:").arg(i + 1), boxes_.last());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(count_, &QSpinBox::valueChanged, this, &LoadDialog::ShowBoxes);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ShowBoxes(count_->value());
}

void LoadDialog::ShowBoxes(int count) {
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setEnabled(i < count);
}

void LoadDialog::Apply() {
    while (session_.LanguagesCount < count_->value())
        session_.AddLanguage();
    for (int i = 0; i < count_->value(); ++i) {
        auto id = static_cast<LanguageId>(boxes_[i]->currentData().toUInt());
        session_.Language(i).SetLanguage(id, GetLanguageName(id));
    }
}

bool LoadDialog::Run(Session& session, bool firstRun, QWidget* parent) {
    LoadDialog dialog(session, firstRun, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Apply();
    return true;
}

} // namespace tavrinel::gui
