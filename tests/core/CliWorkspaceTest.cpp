/*
 * Tests the workspace commands. ParseSaveWorkspaceOptions and ParseExportArgs read their arguments
 * and reject bad ones. A corpus loaded from two aligned text files is saved as a workspace,
 * reopened from that workspace, and exported. Export then refuses to overwrite its earlier files
 * without --overwrite, and the workspace fails to load once its .BIN file is removed.
 */
#include "cli/cli_export.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "cli/cli_workspace.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "temp_folder.h"
#include "workspace/export_corpus.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrinel::cli {
namespace {

namespace fs = std::filesystem;

TEST(CliWorkspaceArgsTest, ParsesSaveWorkspaceAndExportArguments) {
    // --keep takes a comma list, and lines, freq and index set the first, third and fifth
    // KeepOptions flags.
    SaveWorkspaceOptions save = ParseSaveWorkspaceOptions({"w.TWS", "--keep", "lines,freq,index"});
    EXPECT_EQ(save.Path, "w.TWS");
    EXPECT_EQ(save.Keep, (KeepOptions{true, false, true, false, true}));
    // --keep may come before the path; "none" clears every flag, and leaving out --keep leaves
    // Keep unset.
    EXPECT_EQ(ParseSaveWorkspaceOptions({"--keep", "none", "w.TWS"}).Keep, KeepOptions{});
    EXPECT_FALSE(ParseSaveWorkspaceOptions({"w.TWS"}).Keep);

    // --attribute accepts an empty value and keeps it, and leaving out --prefix leaves Prefix
    // unset.
    ExportArgs args = ParseExportArgs(
        {"--dir", "out", "--format", "tags", "--tag", "s", "--attribute", "", "--overwrite"});
    EXPECT_EQ(args.Dir, "out");
    EXPECT_EQ(args.Format, kExportTags);
    EXPECT_EQ(args.Attribute, "");
    EXPECT_FALSE(args.Prefix);
    EXPECT_TRUE(args.Overwrite);

    // Refused are no path, --keep with no path, an unknown keep name, and two paths.
    const std::vector<std::vector<std::string>> badSave = {
        {}, {"--keep", "lines"}, {"w.TWS", "--keep", "pages"}, {"a", "b"}};
    for (const auto& bad : badSave)
        EXPECT_THROW(ParseSaveWorkspaceOptions(bad), UsageError);
    // Export refuses a missing --dir, a --prefix with no --dir, an unknown format, --dir with no
    // value, and an unknown option.
    const std::vector<std::vector<std::string>> badExport = {{},
                                                             {"--prefix", "A_"},
                                                             {"--dir", "d", "--format", "xml"},
                                                             {"--dir"},
                                                             {"--dir", "d", "-x", "1"}};
    for (const auto& bad : badExport)
        EXPECT_THROW(ParseExportArgs(bad), UsageError);
}

TEST(CliWorkspaceTest, SavesAWorkspaceThatOpensAsTheCorpusSourceAndExportsIt) {
    TempFolder folder("cli_workspace_");
    Folders folders = folder.SessionFolders();
    ScriptedUi ui;
    Options source;
    source.AlignFormat = AlignFormatKind::NewLine;
    source.Languages = {{0x0409, {folder.Put("en.txt", "One.\nTwo.\n")}},
                        {0x040C, {folder.Put("fr.txt", "Un.\nDeux.\n")}}};
    auto session = LoadCorpus(source, ui, folders);
    std::string workspace = folder.Path() + "w.TWS";
    // The first four keep flags are set and the rest keep their defaults.
    SaveWorkspaceCommand(*session, {workspace, KeepOptions{true, true, true, true}});

    Options fromWorkspace;
    fromWorkspace.Workspace = workspace;
    auto opened = LoadCorpus(fromWorkspace, ui, folders);
    ASSERT_EQ(opened->LanguagesCount, 2);
    // The reopened corpus keeps each file's full path, and CorpusComplete(false) reports it
    // complete.
    EXPECT_EQ(opened->Language(1).Files[0].Entry.Name, folder.Path() + "fr.txt");
    EXPECT_TRUE(opened->CorpusComplete(false));

    ExportArgs args;
    args.Dir = folder.Path();
    args.Prefix = "X_";
    ExportCommand(*opened, args);
    // The export puts Prefix before the source file name and writes CR LF line ends, although the
    // source used LF.
    EXPECT_EQ(ReadFile(folder.path() / "X_en.txt"), "One.\r\nTwo.\r\n");
    // A second export meets the files of the first: without --overwrite it stops.
    EXPECT_THROW(ExportCommand(*opened, args), SilentAbort);
    EXPECT_NE(ui.Messages.back().Text.find("--overwrite"), std::string::npos);
    args.Overwrite = true;
    EXPECT_NO_THROW(ExportCommand(*opened, args));

    // Without its w.BIN file the workspace no longer opens.
    fs::remove(folder.path() / "w.BIN");
    EXPECT_THROW(LoadCorpus(fromWorkspace, ui, folders), SilentAbort);
}

} // namespace
} // namespace tavrinel::cli
