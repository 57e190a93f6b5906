#include "cli/cli_session.h"

#include "align/align_tag_names.h"
#include "align/marks_align.h"
#include "cli/cli_workspace.h"
#include "corpus/is_text_file.h"
#include "corpus/utf8_detection.h"
#include "platform/error.h"
#include "scan/corpus_files.h"
#include "scan/scanner.h"
#include "scan/tmx_import.h"
#include "session/settings.h"
#include "settings/languages.h"

#include <cstdlib>
#include <filesystem>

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
void AddCorpusFile(Session& session, int language, const std::string& path, Encoding encoding,
                   bool force) {
    if (!force && !IsTextFile(path))
        throw Error("\"" + path + "\" does not seem to be a text file (--force reads it anyway).");
    if (!AddFile(session, language, path, ReadAsUtf8(encoding, path)))
        throw SilentAbort();
}

/// The languages and files of `sources` over the settings of `LoadSession`.
std::unique_ptr<Session> LoadLanguages(const Options& options,
                                       const std::vector<LanguageSource>& sources,
                                       Encoding encoding, Ui& ui, const Folders& folders) {
    auto session = LoadSession(options, ui, folders);
    SetLanguageCount(*session, static_cast<int>(sources.size()));
    for (int i = 0; i < session->LanguagesCount; ++i) {
        const LanguageSource& source = sources[static_cast<std::size_t>(i)];
        session->Language(i).SetLanguage(source.Id, GetLanguageName(source.Id));
        for (const std::string& path : source.Files)
            AddCorpusFile(*session, i, path, encoding, options.Force);
    }
    return session;
}

/// The languages of the `--tmx` file, written into `--tmx-dir` (or `folder`), read as UTF-8
/// files aligned by lines.
std::unique_ptr<Session> LoadTmx(const Options& options, const std::string& folder, Ui& ui,
                                 const Folders& folders) {
    std::vector<LanguageSource> sources;
    TmxImportRequest request{options.Tmx, options.TmxLanguages,
                             options.TmxDir.empty() ? folder : options.TmxDir};
    for (const ImportedLanguage& language : ImportTmx(request))
        sources.push_back({language.Id, {language.Path}});
    auto session = LoadLanguages(options, sources, Encoding::Utf8, ui, folders);
    session->CommonConfig.AlignFormat = AlignFormatKind::NewLine;
    return session;
}

/// The tag names the command line gives replace the settings' ones.
void ApplyTagNames(const Options& options, CommonConcordConfig& common) {
    AlignTagNames names = AlignTagNames::Of(common);
    names.Delimiter = options.AlignDelimiter.value_or(names.Delimiter);
    names.Start = options.AlignStart.value_or(names.Start);
    names.Stop = options.AlignStop.value_or(names.Stop);
    names.Attrib = options.AlignAttrib.value_or(names.Attrib);
    names.StoreIn(common);
}

} // namespace

ScratchFolder::ScratchFolder(bool needed, const std::string& tempDir) {
    if (!needed)
        return;
    std::string pattern = WithTrailingSlash(tempDir) + "tavrinel-tmx-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw Error("Unable to create a folder in " + tempDir + ".");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<Session> LoadSession(const Options& options, Ui& ui, const Folders& folders) {
    auto session = std::make_unique<Session>(ui, folders);
    if (options.SettingsFile.empty())
        ReadSettings(*session, SettingsReadPath(*session));
    else if (!ReadSettings(*session, options.SettingsFile))
        throw SilentAbort();
    return session;
}

std::unique_ptr<Session> OpenCorpus(const Options& options, Ui& ui, const Folders& folders,
                                    const std::string& scratchFolder, IndexReading indexes) {
    if (!options.Workspace.empty())
        return OpenWorkspace(options.Workspace, ui, folders, indexes);
    if (!options.Tmx.empty())
        return LoadTmx(options, scratchFolder, ui, folders);
    return LoadLanguages(options, options.Languages, options.Encoding, ui, folders);
}

std::unique_ptr<Session> LoadCorpus(const Options& options, Ui& ui, const Folders& folders,
                                    const std::string& scratchFolder, IndexReading indexes) {
    auto session = OpenCorpus(options, ui, folders, scratchFolder, indexes);
    if (options.AlignFormat)
        session->CommonConfig.AlignFormat = *options.AlignFormat;
    ApplyTagNames(options, session->CommonConfig);
    if (!ScanAll(*session))
        throw SilentAbort();
    AlignLoadedCorpus(*session);
    return session;
}

} // namespace tavrinel::cli
