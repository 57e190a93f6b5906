/*
 * Turns the save-workspace arguments into a path and optional keep flags, opens a workspace file
 * into a new session, and saves a session as a workspace. Failures of the workspace reader and
 * writer become SilentAbort, since their reason has already gone through the ui; bad arguments
 * become UsageError.
 */
#include "cli/cli_workspace.h"

#include "cli/cli_options.h"
#include "platform/error.h"
#include "session/session.h"
#include "workspace/workspace_file.h"

#include <sstream>

namespace tavrinel::cli {
namespace {

// "none" keeps nothing; otherwise each comma-separated item sets one flag, repeats are harmless,
// and an empty item such as the middle one of "lines,,tags" is refused like any unknown word.
KeepOptions ParseKeep(const std::string& list) {
    KeepOptions keep;
    if (list == "none")
        return keep;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        if (item == "lines")
            keep.LinesPages = true;
        else if (item == "tags")
            keep.WatchedTags = true;
        else if (item == "freq")
            keep.Frequency = true;
        else if (item == "segments")
            keep.SegmentIndexes = true;
        else if (item == "index")
            keep.WordIndex = true;
        else
            throw UsageError("--keep takes lines,tags,freq,segments,index or none, not \"" + item +
                             "\"");
    }
    return keep;
}

} // namespace

SaveWorkspaceOptions ParseSaveWorkspaceOptions(const std::vector<std::string>& args) {
    SaveWorkspaceOptions options;
    const OptionSpec specs[] = {
        {"--keep", true, [&](const std::string& list) { options.Keep = ParseKeep(list); }}};
    ArgumentRules rules = RefusingWith([](const std::string& argument) {
        return "save-workspace takes FILE [--keep LIST], not " + argument;
    });
    // Only the first positional argument is taken as the path; any later one gets false.
    rules.Positional = [&](const std::string& path) {
        bool first = options.Path.empty();
        if (first)
            options.Path = path;
        return first;
    };
    ParseArguments(args, specs, rules);
    if (options.Path.empty())
        throw UsageError("save-workspace needs the workspace file to write");
    return options;
}

std::unique_ptr<Session> OpenWorkspace(const std::string& path, Ui& ui, const Folders& folders,
                                       IndexReading indexes) {
    auto session = std::make_unique<Session>(ui, folders);
    session->ReleaseLanguages();
    if (!LoadWorkspace(*session, path, indexes))
        throw SilentAbort();
    return session;
}

void SaveWorkspaceCommand(Session& session, const SaveWorkspaceOptions& options) {
    // A given --keep overwrites all five session flags, including those it leaves false; without
    // it the flags already in the session are written.
    if (options.Keep) {
        session.KeepLinesPages = options.Keep->LinesPages;
        session.KeepWatchedTags = options.Keep->WatchedTags;
        session.KeepFrequency = options.Keep->Frequency;
        session.KeepSegmentIndexes = options.Keep->SegmentIndexes;
        session.KeepWordIndex = options.Keep->WordIndex;
    }
    if (!SaveWorkspace(session, options.Path))
        throw SilentAbort();
}

} // namespace tavrinel::cli
