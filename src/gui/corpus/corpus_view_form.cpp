#include "gui/corpus/corpus_view_form.h"

#include "gui/corpus/file_lines_view.h"
#include "gui/ui/child_window.h"
#include "gui/ui/fonts.h"
#include "results/file_view_rules.h"
#include "session/session.h"

#include <QAction>
#include <QMenu>

#include <filesystem>

namespace tavrinel::gui {

CorpusViewForm::CorpusViewForm(Session& session, NotificationHub& hub, int language, int file,
                               QWidget* parent)
    : QWidget(parent), session_(session), hub_(hub), language_(language), file_(file),
      view_(new FileLinesView(session, language, file)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CaptionOf(session, language, file));
    CreateMenu();
    LayOutWithMenu(this, menu_, view_);
}

CorpusViewForm::~CorpusViewForm() = default;

StringsView* CorpusViewForm::View() const {
    return view_;
}

const FileStrings& CorpusViewForm::Lines() const {
    return view_->Lines();
}

QString CorpusViewForm::CaptionOf(const Session& session, int language, int file) {
    const std::string& name = session.Language(language).Files.at(file).Entry.Name;
    return "Corpus Text - " +
           QString::fromStdString(std::filesystem::path(name).filename().string());
}

void CorpusViewForm::CreateMenu() {
    menu_ = new QMenu("Corpus &Text", this);
    changeFont_ = menu_->addAction("Change &Font...");
    connect(changeFont_, &QAction::triggered, this,
            [this] { ChooseLanguageFont(session_, hub_, language_, FontSlot::Corpus, this); });
    suppress_ = AddSuppressMenu(menu_, [this](Suppress which) { ToggleSuppression(which); });
    wordWrap_ = menu_->addAction("Word W&rap");
    wordWrap_->setCheckable(true);
    connect(wordWrap_, &QAction::toggled, view_, &StringsView::SetWordWrap);
}

void CorpusViewForm::ToggleSuppression(Suppress which) {
    const ExtractOptions& flags = view_->Lines().Suppression();
    view_->SetSuppression(which, !IsSuppressed(flags, which));
    ShowSuppression(suppress_, flags);
}

void CorpusViewForm::Notify(const Notification& note) {
    std::visit(Overloaded{
                   [&](const FileRemoved& n) {
                       if (n.Language == language_ && !FollowRemovedFile(file_, n.File))
                           CloseChildWindow(this);
                   },
                   [&](const FilesExchanged& n) {
                       if (n.Language == language_)
                           FollowExchangedFiles(file_, n.First, n.Second);
                   },
                   [&](const FontChanged& n) {
                       if (n.Language == language_ && n.Slot == Underlying(FontSlot::Corpus))
                           view_->ApplyLanguageSettings(session_, language_);
                   },
                   [&](const TagIndexDropped& n) {
                       // The tag characters may have changed: suppression reads with the new ones.
                       if (n.Language == language_ && n.File == file_)
                           view_->ApplyLanguageSettings(session_, language_);
                   },
                   [](const auto&) {},
               },
               note);
}

} // namespace tavrinel::gui
