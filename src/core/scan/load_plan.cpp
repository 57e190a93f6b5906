/*
 * Holds the working copy that the Load Corpus Files dialog edits. The constructor snapshots each
 * language's text format, and working_ holds one WorkingLanguage per session language. The result
 * goes back through Apply, or through CloseWithoutOk, which restores the snapshots.
 * SetLanguageCount adds or removes session languages at once, then Refill rebuilds every working
 * copy from the configuration, dropping unapplied edits to files, locales and fonts. Files read
 * from the configuration carry their configured index; added or imported ones carry -1, which
 * marks them as not yet loaded.
 */
#include "scan/load_plan.h"

#include "base/text_utils.h"
#include "corpus/is_text_file.h"
#include "corpus/utf8_detection.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ui.h"
#include "scan/tmx_import.h"
#include "session/session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace tavrinel {
namespace {

// This is the lower bound that SetLanguageCount clamps to and that the constructor enforces.
constexpr int kMinLoadLanguages = 2;

/// The fonts that follow the system font's face and character set but keep their size.
constexpr std::array<FontSlot, 7> kFollowingFonts{
    FontSlot::Corpus,        FontSlot::Hilite,    FontSlot::Collocates, FontSlot::Context,
    FontSlot::ContextHilite, FontSlot::Frequency, FontSlot::HotWords};

bool HasFile(const WorkingLanguage& language, const std::string& path) {
    return std::any_of(language.Files.begin(), language.Files.end(),
                       [&](const WorkingFile& f) { return f.Path == path; });
}

/// The working files of a configuration as they stand.
std::vector<WorkingFile> ConfiguredFiles(const ConcordConfig& config) {
    // Each file keeps its configured index i, and this index is what marks it as loaded in
    // ForEachSelectedLoaded.
    std::vector<WorkingFile> files;
    for (int i = 0; i < config.FileCount(); ++i)
        files.push_back({config.Files[i].Entry.Name, i, config.Files[i].Entry.IsUtf8});
    return files;
}

/// Calls `visit` (language, configured index) for each selected file that is already loaded.
template <class Visit>
void ForEachSelectedLoaded(const std::vector<WorkingLanguage>& working,
                           const FileSelection& selection, Visit visit) {
    // Both sizes bound the loop. Rows out of range and files with ConfigIndex -1 are skipped, so
    // only loaded files reach visit.
    for (int lang = 0;
         lang < static_cast<int>(working.size()) && lang < static_cast<int>(selection.size());
         ++lang)
        for (int row : selection[lang])
            if (row >= 0 && row < static_cast<int>(working[lang].Files.size()) &&
                working[lang].Files[row].ConfigIndex >= 0)
                visit(lang, working[lang].Files[row].ConfigIndex);
}

} // namespace

std::vector<InstalledLanguage> LanguageChoices() {
    std::vector<InstalledLanguage> choices = InstalledLanguages();
    // All four extra entries carry the user's default language id, so they differ only by name.
    for (int n = 1; n <= 4; ++n)
        choices.push_back({"Additional " + std::to_string(n), UserDefaultLanguage()});
    return choices;
}

int LanguageChoiceIndex(const std::vector<InstalledLanguage>& choices, LanguageId locale,
                        const std::string& name) {
    // Locale 0 means the language is undefined, so no entry is selected.
    if (locale == 0)
        return -1;
    auto byName = [&](const std::string& wanted) {
        auto it = std::find_if(choices.begin(), choices.end(),
                               [&](const InstalledLanguage& c) { return c.Name == wanted; });
        return it == choices.end() ? -1 : static_cast<int>(it - choices.begin());
    };
    // Matching goes by name, not locale, so the Additional entries that share an id stay distinct.
    // A name not offered falls back to the English entry, and gives -1 if that is missing too.
    int index = byName(name);
    return index >= 0 ? index : byName(GetLanguageName(kEnglishUS));
}

const std::vector<std::string>& AlignFormatNames() {
    static const std::vector<std::string> names{"Not aligned", "New line delimiter", "Delimiter",
                                                "Start/stop tags"};
    return names;
}

bool AlignFormatHasOptions(AlignFormatKind format) {
    return format == AlignFormatKind::Delimiter || format == AlignFormatKind::StartStop;
}

std::string FileDisplayName(const std::string& path, bool fullPath) {
    return fullPath ? path : std::filesystem::path(path).filename().string();
}

LoadPlan::LoadPlan(Session& session, bool firstRun)
    : session_(session), firstRun_(firstRun), openingCount_(session.LanguagesCount),
      alignFormat_(session.CommonConfig.AlignFormat) {
    // Snapshots are taken before SetLanguageCount can add languages. Languages added later
    // therefore have none and count as having an unchanged text format.
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        snapshots_[lang].emplace(lang, session.Language(lang));
    if (firstRun || session.LanguagesCount < kMinLoadLanguages)
        SetLanguageCount(kMinLoadLanguages);
    else
        Refill();
}

void LoadPlan::Refill() {
    working_.assign(session_.LanguagesCount, {});
    for (int lang = 0; lang < LanguageCount(); ++lang) {
        const ConcordConfig& config = session_.Language(lang);
        working_[lang] = {config.Language, config.LanguageName,
                          config.Fonts[Index(FontSlot::System)], ConfiguredFiles(config)};
    }
    // In first run, language 0 takes the user's default locale. This happens on every Refill,
    // including after each SetLanguageCount.
    if (firstRun_) {
        working_[0].Locale = UserDefaultLanguage();
        working_[0].Name = GetLanguageName(working_[0].Locale);
    }
}

bool LoadPlan::ImportTmxFile(const std::string& path, const std::string& folder) {
    Ui& ui = session_.ui();
    try {
        WaitCursor wait(ui);
        std::vector<std::string> tags = TmxLanguages(path);
        // With too many tags, the first ones are offered comma-separated. The user's answer is
        // split on commas and used as typed, and Cancel returns before anything changes.
        if (tags.size() > kMaxImportLanguages) {
            tags.resize(kMaxImportLanguages);
            std::string offered;
            for (const std::string& tag : tags)
                offered += (offered.empty() ? "" : ",") + tag;
            auto chosen = ui.InputQuery(kTmxImportTitle, kTmxLanguagesPrompt, offered);
            if (!chosen)
                return false;
            tags = SplitCommas(*chosen);
        }
        // The import runs before SetLanguageCount, so a thrown Error leaves the count and the
        // working copies untouched. The count is clamped to at least 2, so with one imported
        // language the second keeps its refilled configured copy.
        std::vector<ImportedLanguage> imported = ImportTmx({path, tags, folder});
        SetLanguageCount(static_cast<int>(imported.size()));
        for (std::size_t i = 0; i < imported.size(); ++i) {
            WorkingLanguage& language = working_[i];
            language.Locale = imported[i].Id;
            language.Name = GetLanguageName(imported[i].Id);
            // Each language holds only its imported file, marked UTF-8 and not loaded (-1).
            language.Files = {WorkingFile{imported[i].Path, -1, true}};
        }
        alignFormat_ = AlignFormatKind::NewLine;
        return true;
    } catch (const Error& e) {
        ui.ShowError(e.what());
        return false;
    }
}

void LoadPlan::ChooseLanguage(int language, const InstalledLanguage& choice) {
    working_[language].Locale = choice.Id;
    working_[language].Name = choice.Name;
}

void LoadPlan::SetFont(int language, const FontSpec& font) {
    working_[language].Font = font;
}

void LoadPlan::SetLanguageCount(int count) {
    count = std::clamp(count, kMinLoadLanguages, kMaxLanguages);
    while (session_.LanguagesCount < count)
        session_.AddLanguage();
    while (session_.LanguagesCount > count) {
        // The snapshot of the removed language is dropped, so CloseWithoutOk never restores into a
        // language that no longer exists.
        snapshots_[session_.LanguagesCount - 1].reset();
        RemoveLastLanguage(session_);
    }
    // Refill rebuilds every language, not only the added or removed ones.
    Refill();
}

void LoadPlan::AddFiles(int language, const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    Ui& ui = session_.ui();
    // The corpus folder is taken from the first path even if that file is later refused.
    session_.Language(language).CorpusPath =
        WithTrailingSlash(std::filesystem::path(paths.front()).parent_path().string());
    for (const std::string& path : paths) {
        // A No stops the rest of the list (break), while duplicates below only skip their own path
        // (continue).
        if (!IsTextFile(path) &&
            !ui.AskYesNo("\"" + path + "\" does not seem to be a text file. Open anyway?", false))
            break;
        if (HasFile(working_[language], path))
            continue;
        // The search also covers this language, but its own duplicates were already skipped, so a
        // hit here is a file of another language.
        auto other = std::find_if(working_.begin(), working_.end(),
                                  [&](const WorkingLanguage& l) { return HasFile(l, path); });
        if (other != working_.end()) {
            ui.ShowWarning("File \"" + path + "\" already exists into " + other->Name + " corpus.");
            continue;
        }
        // The new file is not loaded yet (-1), and its UTF-8 flag comes from looking at its
        // content.
        working_[language].Files.push_back({path, -1, LooksUtf8(path)});
    }
}

void LoadPlan::RemoveFiles(const FileSelection& selection) {
    for (int lang = 0; lang < LanguageCount() && lang < static_cast<int>(selection.size());
         ++lang) {
        // Rows are copied and sorted in descending order so that each erase leaves the rows still
        // to erase in place. For example, rows {1,3} erase row 3 first, then row 1.
        std::vector<int> rows = selection[lang];
        std::sort(rows.rbegin(), rows.rend());
        auto& files = working_[lang].Files;
        for (int row : rows)
            if (row >= 0 && row < static_cast<int>(files.size()))
                files.erase(files.begin() + row);
    }
}

bool LoadPlan::CanShow(const FileSelection& selection) const {
    bool any = false;
    ForEachSelectedLoaded(working_, selection, [&](int, int) { any = true; });
    return any;
}

void LoadPlan::ShowFiles(const FileSelection& selection) const {
    ForEachSelectedLoaded(working_, selection, [&](int lang, int file) {
        session_.ui().NotifyMain(ShowCorpusFile{lang, file});
    });
}

// With no selection the box acts on every file: three files give {0,1,2}.
std::vector<int> LoadPlan::Utf8BoxRows(int language, const std::vector<int>& selected) const {
    if (!selected.empty())
        return selected;
    std::vector<int> every(working_[language].Files.size());
    std::iota(every.begin(), every.end(), 0);
    return every;
}

Utf8BoxState LoadPlan::Utf8State(int language, const std::vector<int>& rows) const {
    const auto& files = working_[language].Files;
    // Empty rows count zero and show Unchecked. For 2 UTF-8 files out of 3 the box is Grayed; for
    // 3 out of 3 it is Checked.
    auto utf8 = std::count_if(rows.begin(), rows.end(), [&](int row) { return files[row].IsUtf8; });
    if (utf8 == 0)
        return Utf8BoxState::Unchecked;
    return utf8 == static_cast<long>(rows.size()) ? Utf8BoxState::Checked : Utf8BoxState::Grayed;
}

void LoadPlan::ClickUtf8(int language, const std::vector<int>& rows) {
    // A checked box unchecks every row, while an unchecked or grayed one checks every row.
    bool checked = Utf8State(language, rows) != Utf8BoxState::Checked;
    for (int row : rows)
        working_[language].Files[row].IsUtf8 = checked;
}

std::vector<int> LoadPlan::MoveFiles(int language, std::vector<int> rows, int before) {
    auto& files = working_[language].Files;
    std::sort(rows.begin(), rows.end());
    // Dropping onto a selected row moves nothing and returns the sorted rows, so the selection
    // stays as it was.
    if (std::find(rows.begin(), rows.end(), before) != rows.end())
        return rows;
    bool toEnd = before < 0 || before >= static_cast<int>(files.size());
    // The target is remembered by path because erasing the moved rows shifts its index. AddFiles
    // keeps a language's paths distinct.
    std::string anchor = toEnd ? std::string() : files[before].Path;
    std::vector<WorkingFile> moved;
    // Rows are erased from the back so earlier indexes stay valid, and each one is inserted at the
    // front so the moved files keep their order. Example: files A B C D, rows {1,3}, before 0
    // gives moved {B,D}, files {A,C}, then B D A C, and the result is {0,1}.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        moved.insert(moved.begin(), files[*it]);
        files.erase(files.begin() + *it);
    }
    auto at = toEnd ? files.end()
                    : std::find_if(files.begin(), files.end(),
                                   [&](const WorkingFile& f) { return f.Path == anchor; });
    int first = static_cast<int>(at - files.begin());
    files.insert(at, moved.begin(), moved.end());
    std::vector<int> placed(moved.size());
    for (std::size_t k = 0; k < placed.size(); ++k)
        placed[k] = first + static_cast<int>(k);
    return placed;
}

bool LoadPlan::LanguageChanged(int language) const {
    const ConcordConfig& config = session_.Language(language);
    const WorkingLanguage& w = working_[language];
    // The file list is compared with the one ConfiguredFiles rebuilds, so order, UTF-8 flags and
    // newly added files all count. The snapshot reports text-format edits made while the dialog
    // was open.
    return w.Files != ConfiguredFiles(config) || w.Locale != config.Language ||
           w.Font != config.Fonts[Index(FontSlot::System)] ||
           (snapshots_[language] && snapshots_[language]->Changed(config));
}

bool LoadPlan::Changed() const {
    // The count and the alignment format are checked before any per-language comparison.
    if (LanguageCount() != openingCount_ || alignFormat_ != session_.CommonConfig.AlignFormat)
        return true;
    for (int lang = 0; lang < LanguageCount(); ++lang)
        if (LanguageChanged(lang))
            return true;
    return false;
}

void LoadPlan::ApplyFontsAndAlignFormat() {
    Ui& ui = session_.ui();
    for (int lang = 0; lang < LanguageCount(); ++lang) {
        ConcordConfig& config = session_.Language(lang);
        const FontSpec& font = working_[lang].Font;
        if (font == config.Fonts[Index(FontSlot::System)])
            continue;
        config.Fonts[Index(FontSlot::System)] = font;
        // Normal takes the whole System font. The following fonts take only face and charset and
        // keep their own size, made positive by abs, and each slot is notified.
        config.Fonts[Index(FontSlot::Normal)] = font;
        ui.NotifyChildren(FontChanged{lang, Underlying(FontSlot::System)});
        for (FontSlot slot : kFollowingFonts) {
            FontSpec& other = config.Fonts[Index(slot)];
            other.Name = font.Name;
            other.Charset = font.Charset;
            other.Size = std::abs(other.Size);
            ui.NotifyChildren(FontChanged{lang, Underlying(slot)});
        }
    }
    // The format is stored even when no font changed.
    session_.CommonConfig.AlignFormat = alignFormat_;
}

void LoadPlan::Apply() {
    LanguageUpdate update;
    // Both flags are computed before ApplyFontsAndAlignFormat writes the format; after it,
    // AlignFormatChanged would always be false.
    update.LanguageCountChanged = LanguageCount() != openingCount_;
    update.AlignFormatChanged = alignFormat_ != session_.CommonConfig.AlignFormat;
    ApplyFontsAndAlignFormat();
    for (int lang = 0; lang < LanguageCount(); ++lang) {
        const auto& snapshot = snapshots_[lang];
        // A language without a snapshot counts as having an unchanged text format.
        update.TextFormatChanged = snapshot && snapshot->Changed(session_.Language(lang));
        update.Locale = working_[lang].Locale;
        update.Name = working_[lang].Name;
        update.Files = working_[lang].Files;
        UpdateLanguage(session_, lang, update);
    }
}

LoadCloseResult LoadPlan::CloseWithoutOk() {
    Ui& ui = session_.ui();
    // Text formats are restored first, whatever the user answers below.
    for (int lang = 0; lang < LanguageCount(); ++lang)
        if (snapshots_[lang])
            snapshots_[lang]->Restore(session_.Language(lang));
    bool undefined = std::any_of(working_.begin(), working_.end(),
                                 [](const WorkingLanguage& l) { return l.Locale == 0; });
    // In first run with an undefined language, Yes ends the program and No keeps the dialog open.
    // No apply question is asked.
    if (firstRun_ && undefined)
        return ui.WarnYesNo("There are undefined languages. The program will now exit.", false)
                   ? LoadCloseResult::ExitProgram
                   : LoadCloseResult::KeepOpen;
    if (Changed()) {
        Answer answer = ui.AskYesNoCancel(kApplyChangesQuestion, true);
        if (answer == Answer::Cancel)
            return LoadCloseResult::KeepOpen;
        // Yes applies only fonts and the alignment format; file lists and locales are not written.
        if (answer == Answer::Yes)
            ApplyFontsAndAlignFormat();
    }
    // If any configured language is still undefined, trailing languages are removed down to the
    // opening count (at least 1), whichever language is the undefined one.
    bool unconfigured = false;
    for (int lang = 0; lang < session_.LanguagesCount; ++lang)
        unconfigured |= session_.Language(lang).Language == 0;
    while (unconfigured && session_.LanguagesCount > std::max(openingCount_, 1))
        RemoveLastLanguage(session_);
    return LoadCloseResult::Close;
}

} // namespace tavrinel
