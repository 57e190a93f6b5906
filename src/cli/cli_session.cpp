#include "cli/cli_session.h"

#include "align/marks_align.h"
#include "cli/cli_encoding.h"
#include "cli/cli_workspace.h"
#include "corpus/is_text_file.h"
#include "platform/error.h"
#include "scan/corpus_files.h"
#include "scan/scanner.h"
#include "session/settings.h"
#include "settings/languages.h"

namespace tavrinel::cli {
namespace {

/// Exactly `count` languages: new ones copy the settings of the last, extra ones are dropped.
void SetLanguageCount(Session& session, int count) {
    while (session.LanguagesCount < count)
        session.AddLanguage();
    for (int i = count; i < session.LanguagesCount; ++i)
        session.LanguageConfigs[i].reset();
    session.LanguagesCount = count;
}

bool ReadAsUtf8(Encoding encoding, const std::string& path) {
    return encoding == Encoding::Utf8 || (encoding == Encoding::Auto && LooksUtf8(path));
}

/// Adds a corpus file as the load dialog does: a file that does not look like text is refused
/// unless forced, a UTF-8 file is read through a converted copy. The core has told the user why
/// a file could not be added; the command then ends.
void AddCorpusFile(Session& session, int language, const std::string& path,
                   const Options& options) {
    if (!options.Force && !IsTextFile(path))
        throw Error("\"" + path + "\" does not seem to be a text file (--force reads it anyway).");
    if (!AddFile(session, language, path, ReadAsUtf8(options.Encoding, path)))
        throw SilentAbort();
}

/// The languages and files of the `--lang` options over the settings of `LoadSession`.
std::unique_ptr<Session> LoadLanguages(const Options& options, Ui& ui, const Folders& folders) {
    auto session = LoadSession(options, ui, folders);
    SetLanguageCount(*session, static_cast<int>(options.Languages.size()));
    for (int i = 0; i < session->LanguagesCount; ++i) {
        const LanguageSource& source = options.Languages[static_cast<std::size_t>(i)];
        session->Language(i).SetLanguage(source.Id, GetLanguageName(source.Id));
        for (const std::string& path : source.Files)
            AddCorpusFile(*session, i, path, options);
    }
    return session;
}

} // namespace

std::unique_ptr<Session> LoadSession(const Options& options, Ui& ui, const Folders& folders) {
    auto session = std::make_unique<Session>(ui, folders);
    if (options.SettingsFile.empty())
        ReadSettings(*session, SettingsReadPath(*session));
    else if (!ReadSettings(*session, options.SettingsFile))
        throw SilentAbort();
    return session;
}

std::unique_ptr<Session> LoadCorpus(const Options& options, Ui& ui, const Folders& folders) {
    auto session = options.Workspace.empty() ? LoadLanguages(options, ui, folders)
                                             : OpenWorkspace(options.Workspace, ui, folders);
    if (options.AlignFormat)
        session->CommonConfig.AlignFormat = *options.AlignFormat;
    if (!ScanAll(*session))
        throw SilentAbort();
    AlignLoadedCorpus(*session);
    return session;
}

} // namespace tavrinel::cli
