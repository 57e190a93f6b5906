/*
 * Keeps the corpus files of a language in step with what the load dialog hands over. AddFile and
 * SetFileUtf8 make a converted copy for UTF-8 files and do their work through Guarded, so a
 * failure removes the new copy and shows its message before the main window is told of any change.
 * UpdateLanguage applies a LanguageUpdate in a fixed order: locale, then files removed or switched
 * (walking backwards), files added, exchanges into the working order, and last the indexes and
 * alignments the changes made stale. RemoveLastLanguage and DropAllAlignments drop a whole
 * language or all alignments and notify the windows.
 */
#include "scan/corpus_files.h"

#include "base/text_utils.h"
#include "corpus/utf8_conversion.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "session/session.h"

#include <algorithm>
#include <filesystem>

namespace tavrinel {
namespace {

// The match is on the exact stored name; the result is -1 when no file has it.
int IndexOfFile(const ConcordConfig& config, const std::string& path) {
    auto it = std::find_if(config.Files.begin(), config.Files.end(),
                           [&](const CorpusFile& f) { return f.Entry.Name == path; });
    return it == config.Files.end() ? -1 : static_cast<int>(it - config.Files.begin());
}

const WorkingFile* FindWorking(const std::vector<WorkingFile>& files, const std::string& path) {
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const WorkingFile& f) { return f.Path == path; });
    return it == files.end() ? nullptr : &*it;
}

/// The copy a file is read through when it is UTF-8, or the file itself.
std::string ReadPathFor(const Session& session, const std::string& path, bool isUtf8) {
    // For UTF-8 the read path is the converted copy's name, derived from the path, the current
    // workspace and the temp directory.
    return isUtf8 ? ConvertedName(path, session.CurrentWorkspace, session.TempDir) : path;
}

/// Converts a UTF-8 corpus file into its copy under a progress window. A cancel ends the
/// operation quietly; characters the code page lacks are reported, never lost silently.
void ConvertCopy(Session& session, int language, const std::string& path, const std::string& copy) {
    Ui& ui = session.ui();
    int codePage = LanguageCodePage(session.Language(language).Language);
    Utf8ConversionResult result;
    {
        // The progress window lives only in this block, so it is gone before a warning is shown or
        // an abort is thrown.
        auto progress = ui.CreateProgress(ProgressMode::Cancel, "Converting...", path, 0, 0, "");
        result = ConvertUtf8File(path, copy, codePage, &ui, progress.get());
    }
    // A cancel becomes SilentAbort, which Guarded catches without showing a message.
    if (result.Cancelled)
        throw SilentAbort();
    // The count picks the noun: 1 gives "1 character", 3 gives "3 characters".
    if (result.Replaced > 0)
        ui.ShowWarning(FormatCount(result.Replaced) +
                       (result.Replaced == 1 ? " character" : " characters") + " of \"" + path +
                       "\" cannot be written in code page " + std::to_string(codePage) +
                       " and became \"?\".");
}

/// Runs a step that reads a file through `readPath`. On failure a copy made for it is
/// deleted, the message shown (none for a silent abort) and the result is false.
template <class Step>
bool Guarded(Session& session, const std::string& path, const std::string& readPath, Step step) {
    auto discardCopy = [&] {
        std::error_code ignored;
        // Only a copy distinct from the file itself is removed. The error code swallows a failed
        // removal, for example of a copy that was never made.
        if (readPath != path)
            std::filesystem::remove(readPath, ignored);
    };
    try {
        step();
        return true;
    } catch (const Error& e) {
        discardCopy();
        session.ui().ShowError(e.what());
    } catch (const SilentAbort&) {
        discardCopy();
    }
    return false;
}

} // namespace

bool AddFile(Session& session, int language, const std::string& path, bool isUtf8) {
    ConcordConfig& config = session.Language(language);
    // A duplicate path changes nothing: the main window is asked to show the existing file and the
    // result is false.
    if (int existing = IndexOfFile(config, path); existing >= 0) {
        session.ui().NotifyMain(ShowCorpusFile{language, existing});
        return false;
    }
    std::string readPath = ReadPathFor(session, path, isUtf8);
    bool added = Guarded(session, path, readPath, [&] {
        if (isUtf8)
            ConvertCopy(session, language, path, readPath);
        // The file is added only after the conversion succeeded, so a failed or cancelled
        // conversion leaves the file list unchanged.
        config.AddFile({path, isUtf8, 0, readPath});
    });
    if (added)
        session.ui().NotifyMain(FileAdded{language});
    return added;
}

bool SetFileUtf8(Session& session, int language, int file, bool isUtf8) {
    ConcordConfig& config = session.Language(language);
    CorpusFile& corpusFile = config.Files[file];
    CorpusFileEntry& entry = corpusFile.Entry;
    // A file already in the asked mode answers true with nothing done.
    if (entry.IsUtf8 == isUtf8)
        return true;
    std::string readPath = ReadPathFor(session, entry.Name, isUtf8);
    return Guarded(session, entry.Name, readPath, [&] {
        if (isUtf8)
            ConvertCopy(session, language, entry.Name, readPath);
        // The new stream opens before the old one goes, so a failure leaves the file readable.
        corpusFile.Reopen(readPath, language);
        // The old copy is removed only when switching away from UTF-8 and the old read path is a
        // separate copy.
        if (!isUtf8 && entry.ReadPath != entry.Name) {
            std::error_code ignored;
            std::filesystem::remove(entry.ReadPath, ignored);
        }
        entry.IsUtf8 = isUtf8;
        entry.ReadPath = readPath;
        corpusFile.Indexes.DropAll();
    });
}

void MoveFile(Session& session, int language, int i, int j) {
    session.Language(language).ExchangeFiles(i, j);
    session.ui().NotifyMain(FilesExchanged{language, i, j});
}

void UpdateLanguage(Session& session, int language, const LanguageUpdate& update) {
    ConcordConfig& config = session.Language(language);
    // A Locale of 0 falls back to English US with its own name, and update.Name is then ignored.
    LanguageId locale = update.Locale ? update.Locale : kEnglishUS;
    std::string name = update.Locale ? update.Name : GetLanguageName(kEnglishUS);
    bool localeChanged = locale != config.Language;
    if (localeChanged) {
        // A locale change invalidates all six index kinds and every alignment at once; the
        // function later returns before the finer invalidation.
        session.InvalidateIndexes(language, {true, true, true, true, true, true});
        DropAllAlignments(session);
    }
    config.SetLanguage(locale, name);

    bool removed = false, utf8Changed = false, added = false, reordered = false;
    // The walk runs backwards, so removing file i does not shift the files still to be visited.
    for (int i = config.FileCount() - 1; i >= 0; --i) {
        const WorkingFile* working = FindWorking(update.Files, config.Files[i].Entry.Name);
        if (!working) {
            session.RemoveFile(language, i);
            removed = true;
        } else if (working->IsUtf8 != config.Files[i].Entry.IsUtf8 &&
                   SetFileUtf8(session, language, i, working->IsUtf8)) {
            utf8Changed = true;
            session.ui().NotifyMain(FileRemoving{language, i});
        }
    }
    // Files not configured yet are added at the end. A failed add does not stop the loop.
    for (const WorkingFile& file : update.Files)
        if (IndexOfFile(config, file.Path) < 0)
            added |= AddFile(session, language, file.Path, file.IsUtf8);

    // The working order of the files that are configured now (a file that could not be added
    // has no place); each exchange puts one file where it belongs.
    std::vector<std::string> order;
    for (const WorkingFile& file : update.Files)
        if (IndexOfFile(config, file.Path) >= 0)
            order.push_back(file.Path);
    auto target = [&](int i) {
        return static_cast<int>(std::find(order.begin(), order.end(), config.Files[i].Entry.Name) -
                                order.begin());
    };
    // Each exchange sends the file at i to its target position and repeats until the file at i
    // belongs there. Files [A,B,C] with order [B,C,A]: A goes to 2, giving [C,B,A]; C goes to 1,
    // giving [B,C,A]; B belongs at 0, so the loop stops.
    for (int i = 0; i < config.FileCount(); ++i)
        for (int e = target(i); e != i && e < config.FileCount(); e = target(i)) {
            MoveFile(session, language, i, e);
            reordered = true;
        }

    // After a locale change everything was already invalidated.
    if (localeChanged)
        return;
    bool changed = removed || utf8Changed || added || reordered || update.TextFormatChanged;
    // A UTF-8 switch invalidates all six index kinds, a text format change the third, and any
    // change at all the fourth.
    session.InvalidateIndexes(language,
                              {utf8Changed, utf8Changed, update.TextFormatChanged || utf8Changed,
                               changed, utf8Changed, utf8Changed});
    // Adding files alone does not drop the alignments; removals, UTF-8 switches, reordering and
    // format or language-count changes do.
    if (update.AlignFormatChanged || update.LanguageCountChanged || reordered || removed ||
        utf8Changed)
        DropAllAlignments(session);
}

void RemoveLastLanguage(Session& session) {
    int last = session.LanguagesCount - 1;
    session.ui().NotifyMain(LanguageRemoving{last});
    ConcordConfig& config = session.Language(last);
    // Files are removed from the last to the first.
    while (config.FileCount() > 0)
        config.RemoveFile(config.FileCount() - 1, session.TempDir);
    session.LanguageConfigs[last].reset();
    --session.LanguagesCount;
    // Language 0 has no alignment dropped here; only a later language drops its own.
    if (last > 0) {
        session.DropAlignment(last);
        session.ui().NotifyChildren(AlignmentDropped{last});
    }
}

void DropAllAlignments(Session& session) {
    session.DropAlignment(0);
    session.ui().NotifyChildren(AlignmentDropped{});
}

} // namespace tavrinel
