/*
 * Builds the main window's title and status texts from the session or from the given strings, and
 * keeps no state.
 */
#include "app/status_texts.h"

#include "base/text_utils.h"
#include "session/session.h"

#include <cctype>
#include <filesystem>

namespace tavrinel {

std::string StatusPanel1Text(const Session& session, const std::string& hint,
                             const std::string& statusOverride) {
    if (!hint.empty())
        return " " + hint;
    if (!statusOverride.empty())
        return " " + statusOverride;
    // Only the first language's files are counted; with no languages the count is 0.
    int files = session.LanguagesCount > 0 ? session.Language(0).FileCount() : 0;
    if (files == 0)
        return " No files added";
    if (files == 1)
        return " 1 parallel file loaded";
    return " " + std::to_string(files) + " parallel files loaded";
}

std::string StatusPanel2Text(const Session& session) {
    if (session.LanguagesCount == 0 || session.Language(0).FileCount() == 0)
        return {};
    std::string text;
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        if (lang > 0)
            text += " / ";
        auto total = session.Language(lang).TotalWords();
        text += total == 0 ? "??" : FormatCount(total);
    }
    return text;
}

std::string MainWindowTitle(const std::string& workspacePath) {
    if (workspacePath.empty())
        return kProductName;
    // For "/w/MY Project.tvw" the stem is "MY Project", which becomes "My project" after the case
    // changes and follows kProductName and " - ".
    std::string name = std::filesystem::path(workspacePath).stem().string();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return std::string(kProductName) + " - " + name;
}

std::string HitLocationText(const std::string& languageName, const std::string& fileName,
                            int line) {
    // Without a file name the line is ignored and only the language is shown.
    if (fileName.empty())
        return languageName;
    std::string where = fileName;
    if (line >= 0)
        where += ", line: " + std::to_string(line);
    return languageName + " - " + where;
}

} // namespace tavrinel
