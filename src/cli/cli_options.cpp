#include "cli/cli_options.h"

#include "platform/error.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavrinel::cli {
namespace {

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

void RequireReadableFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path))
        throw Error("Unable to open file: " + path + ".");
}

LanguageSource ParseLanguage(const std::string& value) {
    auto eq = value.find('=');
    if (eq == std::string::npos)
        throw UsageError("--lang expects ID=FILE[,FILE...], got \"" + value + "\"");
    auto id = LanguageFromText(value.substr(0, eq));
    if (!id)
        throw UsageError("unknown language \"" + value.substr(0, eq) + "\"");
    LanguageSource source{*id, SplitCommas(value.substr(eq + 1))};
    if (source.Files.empty())
        throw UsageError("--lang " + value.substr(0, eq) + " names no file");
    return source;
}

Encoding ParseEncoding(const std::string& value) {
    if (value == "auto")
        return Encoding::Auto;
    if (value == "utf8")
        return Encoding::Utf8;
    if (value == "ansi")
        return Encoding::Ansi;
    throw UsageError("--encoding must be auto, utf8 or ansi");
}

AlignFormatKind ParseAlignFormat(const std::string& value) {
    const char* names[] = {"none", "lines", "delimiter", "tags"};
    for (int i = 0; i < 4; ++i)
        if (value == names[i])
            return static_cast<AlignFormatKind>(i);
    throw UsageError("--align-format must be none, lines, delimiter or tags");
}

} // namespace

std::size_t ParseArguments(std::span<const std::string> args, std::span<const OptionSpec> options,
                           const ArgumentRules& rules) {
    std::size_t i = 0;
    while (i < args.size()) {
        const std::string& argument = args[i];
        auto option =
            std::find_if(options.begin(), options.end(),
                         [&](const OptionSpec& candidate) { return candidate.Name == argument; });
        if (option == options.end()) {
            if (argument.starts_with(rules.OptionPrefix) || !rules.Positional ||
                !rules.Positional(argument))
                throw UsageError(rules.Unexpected(args.subspan(i)));
            ++i;
            if (rules.StopAfterPositional)
                break;
            continue;
        }
        if (option->TakesValue && i + 1 >= args.size())
            throw UsageError(rules.MissingValue(argument));
        option->Set(option->TakesValue ? args[i + 1] : std::string());
        i += option->TakesValue ? 2 : 1;
    }
    return i;
}

ArgumentRules RefusingWith(const std::function<std::string(const std::string& argument)>& message) {
    ArgumentRules rules;
    rules.MissingValue = message;
    rules.Unexpected = [message](std::span<const std::string> rest) {
        return message(rest.front());
    };
    return rules;
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    const OptionSpec options[] = {
        Flag("--help", o.Help),
        Flag("-h", o.Help),
        {"--lang", true, [&](const std::string& v) { o.Languages.push_back(ParseLanguage(v)); }},
        {"--encoding", true, [&](const std::string& v) { o.Encoding = ParseEncoding(v); }},
        {"--align-format", true,
         [&](const std::string& v) { o.AlignFormat = ParseAlignFormat(v); }},
        Text("--settings", o.SettingsFile),
        Text("--workspace", o.Workspace),
        Flag("--quiet", o.Quiet),
        Flag("--raw", o.Raw),
    };
    ArgumentRules rules;
    rules.Positional = [&](const std::string& command) {
        o.Command = command;
        return true;
    };
    rules.StopAfterPositional = true;
    rules.Unexpected = [](std::span<const std::string> rest) {
        return "unknown option " + rest.front();
    };
    std::size_t taken = ParseArguments(args, options, rules);
    o.CommandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(taken), args.end());
    if (o.Help)
        return o;

    if (o.Languages.size() > 4)
        throw UsageError("at most four languages can be given");
    if (!o.Workspace.empty() && !o.Languages.empty())
        throw UsageError("--workspace and --lang cannot be combined");
    if (o.Workspace.empty() && o.Languages.empty())
        throw UsageError("no corpus: give --lang ID=FILE or --workspace FILE");
    if (o.Command.empty())
        throw UsageError("no command given");
    if (!o.SettingsFile.empty())
        RequireReadableFile(o.SettingsFile);
    if (!o.Workspace.empty())
        RequireReadableFile(o.Workspace);
    for (const auto& lang : o.Languages)
        for (const auto& file : lang.Files)
            RequireReadableFile(file);
    return o;
}

std::string UsageText() {
    return R"(usage: tavrinel-cli SOURCE... COMMAND [OPTIONS] [ARGS]

Runs the Tavrinel concordancer without a window over a parallel corpus.

Source of the corpus:
  --lang ID=FILE[,FILE...]   one language, repeated in language order (1 to 4 times).
                             ID is a hex language id (0409, 0x0C0A) or a tag: en en-GB es
                             fr de it pt pt-BR nl sv da no fi pl cs sk hu ro hr sl sr bg
                             ru uk el tr he ar fa th ja ko zh-CN zh-TW et lv lt ca eu id
  --encoding auto|utf8|ansi  how the files are read (default auto)
  --align-format none|lines|delimiter|tags
                             how the files mark alignment (default: the settings' value)
  --settings FILE            read every setting from FILE (never written)
  --workspace FILE           open a saved workspace (settings + FILE's .BIN companion)
                             instead of --lang
  --quiet                    no progress bar
  --raw                      write corpus bytes unconverted

Commands:
  stats                      one line per file: lang, file, bytes, words, lines, pages,
                             tags, sections, paragraphs, sentences (tab-separated); then one
                             line per aligned file pair: pair, 1-L, file, segments ("-" when
                             not aligned)
  align [--pair L] [--text]  one line per aligned segment: 1-L, file, k, pivot_start,
                             pivot_end, other_start, other_end (positions as stored, "-" for
                             a side without item k); --pair only the pair of languages 1 and
                             L; --text adds the two segments' text, blanks as one space
  export --dir D [--prefix P] [--format lines|tags] [--tag T] [--attribute A] [--overwrite]
                             writes every corpus file into D with its aligned segments
                             marked: one line each (lines) or one element each whose
                             attribute A carries the segment number (tags); options not
                             given take the settings' values; an existing file stops the
                             export unless --overwrite
  save-workspace FILE [--keep lines,tags,freq,segments|none]
                             writes the corpus as a workspace (FILE and its .BIN companion)
                             keeping the indexes named (default: the settings' choice)
  search [OPTIONS] PATTERN    every hit of PATTERN with its context and the aligned text of
                             the other languages; "search --help" lists the options
  parallel [OPTIONS] PATTERN1 --with N [--not] PATTERN2 ...
                             the hits of PATTERN1 whose aligned text in language N holds
                             (with --not: lacks) PATTERN2; "parallel --help" tells more
  freq [--lang N] [--alpha] [--max N] [--min N] [--stop-list FILE]
                             the corpus word list: count, pct, word; "freq --help" tells more
  collocates [OPTIONS] [--span N] [--rows N] [--stop-list FILE] PATTERN
                             the collocation table of the hits of PATTERN: per position
                             around the search term a count and a word; "collocates --help"
                             tells more

Exit status: 0 done, 1 wrong usage, 2 the input could not be processed.
)";
}

} // namespace tavrinel::cli
