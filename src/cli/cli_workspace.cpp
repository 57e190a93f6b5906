#include "cli/cli_workspace.h"

#include "cli/cli_options.h"
#include "platform/error.h"
#include "session/session.h"
#include "workspace/workspace_file.h"

#include <sstream>

namespace tavrinel::cli {
namespace {

KeepOptions ParseKeep(const std::string& list) {
    KeepOptions keep;
    if (list == "none")
        return keep;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        if (item == "lines")
            keep.linesPages = true;
        else if (item == "tags")
            keep.watchedTags = true;
        else if (item == "freq")
            keep.frequency = true;
        else if (item == "segments")
            keep.segmentIndexes = true;
        else
            throw UsageError("--keep takes lines,tags,freq,segments or none, not \"" + item + "\"");
    }
    return keep;
}

} // namespace

SaveWorkspaceOptions ParseSaveWorkspaceOptions(const std::vector<std::string>& args) {
    SaveWorkspaceOptions options;
    const OptionSpec specs[] = {
        {"--keep", true, [&](const std::string& list) { options.keep = ParseKeep(list); }}};
    ArgumentRules rules = RefusingWith([](const std::string& argument) {
        return "save-workspace takes FILE [--keep LIST], not " + argument;
    });
    rules.positional = [&](const std::string& path) {
        bool first = options.path.empty();
        if (first)
            options.path = path;
        return first;
    };
    ParseArguments(args, specs, rules);
    if (options.path.empty())
        throw UsageError("save-workspace needs the workspace file to write");
    return options;
}

std::unique_ptr<Session> OpenWorkspace(const std::string& path, Ui& ui, const Folders& folders) {
    auto session = std::make_unique<Session>(ui, folders);
    session->ReleaseLanguages();
    if (!LoadWorkspace(*session, path))
        throw SilentAbort();
    return session;
}

void SaveWorkspaceCommand(Session& session, const SaveWorkspaceOptions& options) {
    if (options.keep) {
        session.KeepLinesPages = options.keep->linesPages;
        session.KeepWatchedTags = options.keep->watchedTags;
        session.KeepFrequency = options.keep->frequency;
        session.KeepSegmentIndexes = options.keep->segmentIndexes;
    }
    if (!SaveWorkspace(session, options.path))
        throw SilentAbort();
}

} // namespace tavrinel::cli
