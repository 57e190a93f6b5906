#include "cli/cli_export.h"

#include "cli/cli_options.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "session/session.h"
#include "workspace/export_corpus.h"

namespace tavrinel::cli {

ExportArgs ParseExportArgs(const std::vector<std::string>& args) {
    ExportArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--overwrite") {
            parsed.overwrite = true;
            continue;
        }
        if (i + 1 >= args.size())
            throw UsageError("export takes --dir D [--prefix P] [--format lines|tags] [--tag T] "
                             "[--attribute A] [--overwrite], not " +
                             a);
        const std::string& value = args[++i];
        if (a == "--dir")
            parsed.dir = value;
        else if (a == "--prefix")
            parsed.prefix = value;
        else if (a == "--tag")
            parsed.tag = value;
        else if (a == "--attribute")
            parsed.attribute = value;
        else if (a == "--format" && (value == "lines" || value == "tags"))
            parsed.format = value == "tags" ? kExportTags : kExportNewLines;
        else
            throw UsageError("export does not take " + a + " " + value);
    }
    if (parsed.dir.empty())
        throw UsageError("export needs --dir D");
    return parsed;
}

void ExportCommand(Session& session, const ExportArgs& args) {
    ExportOptions options = StoredExportOptions(session.CommonConfig, "");
    options.dir = args.dir;
    options.prefix = args.prefix.value_or(options.prefix);
    options.format = args.format.value_or(options.format);
    options.tag = args.tag.value_or(options.tag);
    options.attribute = args.attribute.value_or(options.attribute);
    if (!ExportOptionsComplete(options))
        throw UsageError("export with --format tags needs a tag");
    if (!AcceptExportOptions(session, options))
        throw SilentAbort();
    Ui& ui = session.ui();
    bool exported = ExportCorpus(session, [&](const std::string& question) {
        if (args.overwrite)
            return OverwriteAnswer::YesToAll;
        ui.ShowError(question + " Give --overwrite to replace existing files.");
        return OverwriteAnswer::Cancel;
    });
    if (!exported)
        throw SilentAbort();
}

} // namespace tavrinel::cli
