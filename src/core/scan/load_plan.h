#pragma once
/// \file
/// The working copy the "Load Corpus Files" dialog edits: per language its locale, display
/// font and file list, plus the number of languages and the alignment format. Every rule of
/// the dialog lives here (which files may be added, the UTF-8 box, reordering, what closing
/// does); the dialog only shows this state and forwards the user's actions.

#include "corpus/text_format.h"
#include "scan/corpus_files.h"
#include "settings/common_config.h"
#include "settings/font_spec.h"
#include "settings/languages.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {

class Session;

/// The languages a language drop-down offers: the installed ones by name, then "Additional 1"
/// to "Additional 4", which stand for the user's own language.
std::vector<InstalledLanguage> LanguageChoices();
/// The entry a drop-down shows for a language: the one of its name; for a locale that is not
/// offered the one of English (1033); none (-1) for an undefined language.
int LanguageChoiceIndex(const std::vector<InstalledLanguage>& choices, LanguageId locale,
                        const std::string& name);

/// Captions of the alignment formats, in `AlignFormat` order.
const std::vector<std::string>& AlignFormatNames();
/// Only the tag formats have options (their tag names).
bool AlignFormatHasOptions(AlignFormatKind format);

/// The name a file list shows for a path: the file name, or the full path.
std::string FileDisplayName(const std::string& path, bool fullPath);

/// The three states of the "UTF-8" box for the selected files of a language.
enum class Utf8BoxState : std::uint8_t { Unchecked, Checked, Grayed };

/// How a dialog closed without OK goes on.
enum class LoadCloseResult : std::uint8_t { Close, KeepOpen, ExitProgram };

/// The working copy of one language.
struct WorkingLanguage {
    LanguageId Locale = 0; ///< 0: not chosen yet ("undefined")
    std::string Name;
    FontSpec Font;
    std::vector<WorkingFile> Files;
};

/// Selected rows of each language's file list.
using FileSelection = std::vector<std::vector<int>>;

class LoadPlan {
public:
    /// Takes a snapshot of every language's text format and fills the working copies. In
    /// first-run mode (and whenever fewer than two languages exist) the number of languages
    /// becomes 2; in first-run mode language 1 becomes the user's language.
    LoadPlan(Session& session, bool firstRun);

    int LanguageCount() const { return static_cast<int>(working_.size()); }
    const WorkingLanguage& Language(int language) const { return working_[language]; }
    AlignFormatKind AlignFormat() const { return alignFormat_; }
    void SetAlignFormat(AlignFormatKind format) { alignFormat_ = format; }

    void ChooseLanguage(int language, const InstalledLanguage& choice);
    void SetFont(int language, const FontSpec& font);

    /// Changes the number of languages (2..4) at once: new languages copy the settings of the
    /// last one and start undefined; removed ones are destroyed. Every working list is then
    /// filled again from the configured files.
    void SetLanguageCount(int count);

    /// Appends files to a language: a file that does not look like text needs the user's
    /// consent (a No stops the rest); a file already in the language is skipped; a file of
    /// another language is skipped with a warning. A file that looks like UTF-8 (valid, with a
    /// multi-byte sequence or a byte-order mark) comes marked as UTF-8.
    void AddFiles(int language, const std::vector<std::string>& paths);
    /// Removes the selected files of every language.
    void RemoveFiles(const FileSelection& selection);
    /// Some selected file is already loaded, so its corpus view can be shown.
    bool CanShow(const FileSelection& selection) const;
    /// Asks the main window to show the corpus view of each selected loaded file.
    void ShowFiles(const FileSelection& selection) const;

    /// The files a language's "UTF-8" box shows and sets: the selected ones, or every file of
    /// the list while none is selected.
    std::vector<int> Utf8BoxRows(int language, const std::vector<int>& selected) const;
    Utf8BoxState Utf8State(int language, const std::vector<int>& rows) const;
    /// A click on the box: every selected file takes the box's new state (a grayed box checks).
    void ClickUtf8(int language, const std::vector<int>& rows);

    /// Moves the selected files, in their order, before the file at row `before`, or to the
    /// end when `before` is past the last row. Dropping on a selected file moves nothing.
    /// Returns the rows the moved files occupy afterwards.
    std::vector<int> MoveFiles(int language, std::vector<int> rows, int before);

    /// Imports a TMX file: its languages' files go into `folder` and replace the working copies,
    /// one language per TMX language with its one UTF-8 file, aligned by lines. When the file
    /// holds more than four languages the user names those to take (the first four offered).
    /// A failure is shown and leaves the plan as it was; the result tells whether it imported.
    bool ImportTmxFile(const std::string& path, const std::string& folder);

    /// Something differs from the state at opening: files, their order or UTF-8 flags,
    /// locales, fonts, text formats, the number of languages or the alignment format.
    bool Changed() const;

    /// OK: applies fonts, alignment format and each language's working copy.
    void Apply();
    /// Any other way out: restores the text formats, asks what the situation needs and tells
    /// whether the dialog closes, stays open or the program must end.
    LoadCloseResult CloseWithoutOk();

private:
    void Refill();
    void ApplyFontsAndAlignFormat();
    bool LanguageChanged(int language) const;

    Session& session_;
    bool firstRun_;
    int openingCount_;
    AlignFormatKind alignFormat_;
    std::vector<WorkingLanguage> working_;
    std::array<std::optional<SavedConcordConfig>, 4> snapshots_;
};

} // namespace tavrinel
