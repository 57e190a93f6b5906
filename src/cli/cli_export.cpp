/*
 * Parses and runs the export command, which has two exclusive shapes. The first writes one file
 * per corpus file into --dir (lines or tags format, with --prefix, --tag, --attribute). The second
 * writes tmx or tsv rows into a single --output with the row flags. ExportCommand starts from the
 * stored export options and overlays only the values that were given. It then checks that the
 * options are complete, creates the folder, and hands over to AcceptExportOptions and
 * ExportCorpus. Overwrite questions are answered from --overwrite.
 */
#include "cli/cli_export.h"

#include "cli/cli_options.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "session/session.h"
#include "workspace/export_corpus.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace tavrinel::cli {

ExportArgs ParseExportArgs(const std::vector<std::string>& args) {
    ExportArgs parsed;
    auto format = [&](const std::string& value) {
        const std::pair<const char*, int> formats[] = {{"lines", kExportNewLines},
                                                       {"tags", kExportTags},
                                                       {"tmx", kExportTmx},
                                                       {"tsv", kExportTsv}};
        auto found = std::find_if(std::begin(formats), std::end(formats),
                                  [&](const auto& known) { return value == known.first; });
        if (found == std::end(formats))
            throw UsageError("export does not take --format " + value);
        // Format stays empty when --format is absent, and that selects the --dir shape below.
        parsed.Format = found->second;
    };
    const OptionSpec specs[] = {
        Flag("--overwrite", parsed.Overwrite), Text("--dir", parsed.Dir),
        Text("--prefix", parsed.Prefix),       Text("--tag", parsed.Tag),
        Text("--attribute", parsed.Attribute), {"--format", true, format},
        Text("--output", parsed.Output),       Flag("--keep-empty", parsed.KeepEmpty),
        Flag("--header", parsed.Header),       Flag("--keep-line-breaks", parsed.KeepLineBreaks),
        Flag("--keep-tags", parsed.KeepTags),
    };
    auto refuse = [](const std::string& argument) {
        return "export takes --dir D [--prefix P] [--format lines|tags] [--tag T] "
               "[--attribute A] [--overwrite], or --format tmx|tsv --output F [--keep-empty] "
               "[--header] [--keep-line-breaks] [--keep-tags] [--overwrite], not " +
               argument;
    };
    ArgumentRules rules = RefusingWith(refuse);
    // Anything else is read as an option with its value, and refused as the pair.
    rules.Unexpected = [&](std::span<const std::string> rest) {
        return rest.size() < 2 ? refuse(rest[0])
                               : "export does not take " + rest[0] + " " + rest[1];
    };
    ParseArguments(args, specs, rules);
    // Row mode needs an explicit tmx or tsv. With no --format the command always takes the --dir
    // shape.
    bool rows = parsed.Format && IsRowFormat(*parsed.Format);
    bool rowOptions = !parsed.Output.empty() || parsed.KeepEmpty || parsed.Header ||
                      parsed.KeepLineBreaks || parsed.KeepTags;
    bool fileOptions = !parsed.Dir.empty() || parsed.Prefix || parsed.Tag || parsed.Attribute;
    // For example, --format tsv --dir out is refused here because --dir belongs to the file shape.
    if (rows && (parsed.Output.empty() || fileOptions))
        throw UsageError("export --format tmx|tsv needs --output F and takes no --dir, "
                         "--prefix, --tag or --attribute");
    if (!rows && (parsed.Dir.empty() || rowOptions))
        throw UsageError("export needs --dir D; --output and the row options go with "
                         "--format tmx|tsv");
    return parsed;
}

void ExportCommand(Session& session, const ExportArgs& args) {
    // Prefix, format, tag and attribute keep their stored values unless they were given. Dir, File
    // and the four row flags always come from the arguments.
    ExportOptions options = StoredExportOptions(session.CommonConfig, "");
    options.Dir = args.Dir;
    options.Prefix = args.Prefix.value_or(options.Prefix);
    options.Format = args.Format.value_or(options.Format);
    options.Tag = args.Tag.value_or(options.Tag);
    options.Attribute = args.Attribute.value_or(options.Attribute);
    options.File = args.Output;
    options.KeepEmpty = args.KeepEmpty;
    options.Header = args.Header;
    options.KeepLineBreaks = args.KeepLineBreaks;
    options.KeepTags = args.KeepTags;
    // This fails, for example, with --format tags when neither the arguments nor the stored
    // options name a tag.
    if (!ExportOptionsComplete(options))
        throw UsageError("export with --format tags needs a tag");
    std::error_code failure;
    // create_directories runs only for the --dir shape. Otherwise `failure` stays clear and the
    // check below passes.
    if (!args.Dir.empty())
        std::filesystem::create_directories(args.Dir, failure);
    if (failure)
        throw Error("cannot make the folder " + args.Dir + ": " + failure.message());
    // A refusal here ends the command with SilentAbort, as does an export that returns false
    // below.
    if (!AcceptExportOptions(session, options))
        throw SilentAbort();
    Ui& ui = session.ui();
    // With --overwrite, every question about an existing file is answered YesToAll. Without it,
    // the question is shown with a hint and answered Cancel, so the first existing file stops the
    // export.
    bool exported = ExportCorpus(session, [&](const std::string& question) {
        if (args.Overwrite)
            return OverwriteAnswer::YesToAll;
        ui.ShowError(question + " Give --overwrite to replace existing files.");
        return OverwriteAnswer::Cancel;
    });
    if (!exported)
        throw SilentAbort();
}

} // namespace tavrinel::cli
