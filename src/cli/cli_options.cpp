/*
 * Parses tavrinel-cli's global command line and provides the option machinery the commands share.
 * ParseArguments walks any argument list against a table of OptionSpec entries under
 * ArgumentRules. ParseOptions builds the global table, stops at the first positional argument, the
 * command name, and leaves the rest in CommandArgs for that command's own parser. Unless help was
 * asked for, it then checks how the corpus sources combine, the per-language file counts, and that
 * every named file can be read. ParseNumber and RefusingWith serve the command parsers, which
 * reuse ParseArguments with their own tables.
 */
#include "cli/cli_options.h"

#include "align/align_tag_names.h"
#include "base/text_utils.h"
#include "corpus/file_synchro_stream.h"
#include "platform/error.h"
#include "platform/folders.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

namespace tavrinel::cli {
namespace {

/// Only a regular file that can be read: a folder, device or pipe is refused before it is opened.
void RequireReadableFile(const std::string& path) {
    if (!OpenRegularFile(path, std::numeric_limits<std::int64_t>::max()))
        throw Error("Unable to open file: " + path + ".");
}

// Splits ID=FILE,... at the first '=', so a file name may itself hold '='; the id part goes
// through LanguageFromText, the rest is split at commas, and a list without files is refused.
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

// Only these three exact lowercase words are accepted; "UTF8", for instance, is a usage error.
Encoding ParseEncoding(const std::string& value) {
    if (value == "auto")
        return Encoding::Auto;
    if (value == "utf8")
        return Encoding::Utf8;
    if (value == "ansi")
        return Encoding::Ansi;
    throw UsageError("--encoding must be auto, utf8 or ansi");
}

// The index of the matching name is cast to AlignFormatKind, so the names must follow the enum's
// order: "delimiter" becomes the kind whose value is 2.
AlignFormatKind ParseAlignFormat(const std::string& value) {
    const char* names[] = {"none", "lines", "delimiter", "tags"};
    for (int i = 0; i < 4; ++i)
        if (value == names[i])
            return static_cast<AlignFormatKind>(i);
    throw UsageError("--align-format must be none, lines, delimiter or tags");
}

/// A tag name option, checked as the alignment format's "Settings" dialog checks its field.
OptionSpec TagName(std::string_view name, std::optional<std::string>& field, bool required) {
    // The setter keeps a reference to the field, so the spec must not outlive the Options it
    // writes to; only required tags also have to pass RequiredTagNameGiven.
    return {name, true, [name, &field, required](const std::string& value) {
                if (!TagNameTextAllowed(value) || (required && !RequiredTagNameGiven(value)))
                    throw UsageError(std::string(name) +
                                     (required ? " takes a tag name without blanks"
                                               : " takes a name without blanks, or nothing"));
                field = value;
            }};
}

} // namespace

/// The longest `--timeout`: a day.
constexpr std::int32_t kMaxTimeout = 86400;

// from_chars reads no leading blanks or '+'; end must reach the end of the text, so "12x" fails,
// and empty text or an int32 overflow comes back as an error code. Every such case, and a value
// out of range, gives one message naming the range, for example "--timeout takes a number from 1
// to 86400, not "0"".
std::int32_t ParseNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum,
                         const std::string& option) {
    std::int32_t value = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum)
        throw UsageError(option + " takes a number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum) + ", not \"" + text + "\"");
    return value;
}

// Options are matched by their exact name, so "--lang=2" matches none; repeating an option calls
// its setter again, so the last value wins for plain fields and --lang appends. With
// StopAfterPositional the returned count includes the positional argument; otherwise it is
// args.size().
std::size_t ParseArguments(std::span<const std::string> args, std::span<const OptionSpec> options,
                           const ArgumentRules& rules) {
    std::size_t i = 0;
    while (i < args.size()) {
        const std::string& argument = args[i];
        auto option =
            std::find_if(options.begin(), options.end(),
                         [&](const OptionSpec& candidate) { return candidate.Name == argument; });
        if (option == options.end()) {
            // An argument that starts with OptionPrefix is never offered to Positional, so with
            // the default "-" a word such as "-x" is always unexpected.
            if (argument.starts_with(rules.OptionPrefix) || !rules.Positional ||
                !rules.Positional(argument))
                throw UsageError(rules.Unexpected(args.subspan(i)));
            ++i;
            if (rules.StopAfterPositional)
                break;
            continue;
        }
        // An option that comes last without its value is refused before its setter runs.
        if (option->TakesValue && i + 1 >= args.size())
            throw UsageError(rules.MissingValue(argument));
        // A flag gets an empty string, which Flag's setter ignores.
        option->Set(option->TakesValue ? args[i + 1] : std::string());
        i += option->TakesValue ? 2 : 1;
    }
    return i;
}

// Unexpected captures its own copy of message, and both errors quote only the offending argument,
// never the rest of the line.
ArgumentRules RefusingWith(const std::function<std::string(const std::string& argument)>& message) {
    ArgumentRules rules;
    rules.MissingValue = message;
    rules.Unexpected = [message](std::span<const std::string> rest) {
        return message(rest.front());
    };
    return rules;
}

bool AsksForHelp(const Options& options) {
    // Help counts only as a lone --help after the command: "search --help x" is no help request
    // and goes on to the command's parser.
    return options.Help || options.CommandArgs == std::vector<std::string>{"--help"};
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // --lang adds one source each time it is given, so the order on the line is the language
    // order; -h and --help set the same flag.
    const OptionSpec options[] = {
        Flag("--help", o.Help),
        Flag("-h", o.Help),
        {"--lang", true, [&](const std::string& v) { o.Languages.push_back(ParseLanguage(v)); }},
        {"--encoding", true, [&](const std::string& v) { o.Encoding = ParseEncoding(v); }},
        {"--align-format", true,
         [&](const std::string& v) { o.AlignFormat = ParseAlignFormat(v); }},
        TagName("--align-delimiter", o.AlignDelimiter, true),
        TagName("--align-start", o.AlignStart, true),
        TagName("--align-stop", o.AlignStop, false),
        TagName("--align-attrib", o.AlignAttrib, false),
        Text("--settings", o.SettingsFile),
        Text("--workspace", o.Workspace),
        Text("--tmx", o.Tmx),
        {"--tmx-langs", true, [&](const std::string& v) { o.TmxLanguages = SplitCommas(v); }},
        Text("--tmx-dir", o.TmxDir),
        Flag("--quiet", o.Quiet),
        Flag("--raw", o.Raw),
        Flag("--force", o.Force),
        {"--timeout", true,
         [&](const std::string& v) { o.Timeout = ParseNumber(v, 1, kMaxTimeout, "--timeout"); }},
    };
    ArgumentRules rules;
    // The first argument that is neither an option nor dash-led is the command; the parse stops
    // there, and everything after it, options included, belongs to the command.
    rules.Positional = [&](const std::string& command) {
        o.Command = command;
        return true;
    };
    rules.StopAfterPositional = true;
    rules.Unexpected = [](std::span<const std::string> rest) {
        return "unknown option " + rest.front();
    };
    std::size_t taken = ParseArguments(args, options, rules);
    // taken counts the command word too, so CommandArgs holds only what follows it.
    o.CommandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(taken), args.end());
    // Help is answered before any check, so it works without a corpus or any readable file.
    if (AsksForHelp(o))
        return o;

    if (o.Languages.size() > 4)
        throw UsageError("at most four languages can be given");
    // The three conditions add up as 0 or 1 each, and exactly one source must be given: --lang
    // together with --tmx sums to 2 and is refused.
    int sources = !o.Workspace.empty() + !o.Languages.empty() + !o.Tmx.empty();
    if (sources > 1)
        throw UsageError("--workspace, --lang and --tmx cannot be combined");
    if (sources == 0)
        throw UsageError("no corpus: give --lang ID=FILE, --workspace FILE or --tmx FILE");
    // --tmx-langs and --tmx-dir are refused on their own, since only a --tmx corpus reads them.
    if (o.Tmx.empty() && (!o.TmxLanguages.empty() || !o.TmxDir.empty()))
        throw UsageError("--tmx-langs and --tmx-dir go with --tmx");
    if (o.TmxLanguages.size() > 4)
        throw UsageError("--tmx-langs names at most four languages");
    if (o.Command.empty())
        throw UsageError("no command given");
    // Files pair by position: if language 1 names 3 files and language 2 names 2, file 3 has no
    // counterpart, so every count must equal language 1's.
    for (std::size_t i = 1; i < o.Languages.size(); ++i)
        if (o.Languages[i].Files.size() != o.Languages.front().Files.size())
            throw UsageError("--lang " + std::to_string(i + 1) + " gives " +
                             std::to_string(o.Languages[i].Files.size()) +
                             " files, language 1 gives " +
                             std::to_string(o.Languages.front().Files.size()) +
                             ": file k of every language is one parallel text");
    // File checks run after every usage check, so a wrong combination is reported as a UsageError
    // before any Error about a file.
    if (!o.SettingsFile.empty())
        RequireReadableFile(o.SettingsFile);
    if (!o.Workspace.empty())
        RequireReadableFile(o.Workspace);
    if (!o.Tmx.empty())
        RequireReadableFile(o.Tmx);
    if (!o.TmxDir.empty() && !std::filesystem::is_directory(o.TmxDir))
        throw Error("Destination directory doesn't exists.");
    // Paths are compared after absolute() and lexically_normal(), so "a.txt" and "./a.txt" count
    // as the same file, across languages too; symbolic links are not followed.
    std::set<std::string> named;
    for (const auto& lang : o.Languages)
        for (const auto& file : lang.Files) {
            if (!named.insert(std::filesystem::absolute(file).lexically_normal()).second)
                throw UsageError("the file " + file + " is named twice");
            // Each file is checked to be a readable regular file before RequireCorpusFile looks at
            // it.
            RequireReadableFile(file);
            RequireCorpusFile(file);
        }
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
  --align-delimiter TAG      the delimiter tag of --align-format delimiter
  --align-start TAG, --align-stop TAG, --align-attrib NAME
                             the start and stop tags of --align-format tags, and the
                             attribute that identifies a segment (empty: none); tag names
                             hold no blanks (default: the settings' values)
  --settings FILE            read every setting from FILE (never written)
  --workspace FILE           open a saved workspace (settings + FILE's .BIN companion)
                             instead of --lang
  --tmx FILE                 read a TMX file as a corpus aligned by lines, one language
                             per xml:lang, instead of --lang; the languages' files (UTF-8,
                             one segment per line) go into a temporary folder
  --tmx-langs TAG,TAG...     the TMX languages to take, in order (default: the first four)
  --tmx-dir D                write the TMX languages' files into D and keep them
  --quiet                    no progress bar
  --raw                      write corpus bytes unconverted
  --force                    read corpus files that do not look like text
  --timeout SECONDS          stop after SECONDS with "search stopped after N s" (exit 2);
                             Ctrl+C stops the run as well, leaving nothing half-written

Commands:
  stats                      one line per file: lang, file, bytes, words, lines, pages,
                             tags, sections, paragraphs, sentences (tab-separated); then one
                             line per aligned file pair: pair, 1-L, file, segments ("-" when
                             not aligned)
  align [--pair L] [--text]  one line per aligned segment: 1-L, file, k, pivot_start,
                             pivot_end, other_start, other_end (positions as stored, "-" for
                             a side without item k); --pair only the pair of languages 1 and
                             L; --text adds the two segments' text, blanks as one space
  export --dir D [--prefix P] [--format lines|tags] [--tag T] [--attribute A] [--utf8]
         [--overwrite]
                             writes every corpus file into D with its aligned segments
                             marked: one line each (lines) or one element each whose
                             attribute A carries the segment number (tags); options not
                             given take the settings' values; --utf8 writes UTF-8 (a UTF-8
                             file gives back its own characters); an existing file stops
                             the export unless --overwrite
  export --format tmx|tsv --output F [--keep-empty] [--header] [--keep-line-breaks]
         [--keep-tags] [--overwrite]
                             writes one file F of aligned rows, every language side by
                             side, in UTF-8: TMX 1.4b or tab-separated lines (--header: a
                             first line of language tags); rows with an empty side are
                             left out unless --keep-empty; tags are left out unless
                             --keep-tags, line breaks become spaces unless
                             --keep-line-breaks (TMX only); stderr reports the rows
                             written and left out
  align-edit [--pair L] [--file N] [--paragraphs] [--yes] [--save-workspace FILE] EDIT...
                             edits one file pair with the alignment editor's rules and
                             prints it as align; "align-edit --help" lists the edits
  save-workspace FILE [--keep lines,tags,freq,segments,index|none]
                             writes the corpus as a workspace (FILE and its .BIN companion)
                             keeping the indexes named (default: the settings' choice);
                             index: the word index that plain-word searches read
  search [OPTIONS] PATTERN    every hit of PATTERN with its context and the aligned text of
                             the other languages; "search --help" lists the options
  lines [--lang N] [--file K] [--count] [--from I --to J] [--suppress tags,wordtags,words]
                             one corpus file's lines I to J (or their number), read without
                             scanning; "lines --help" says more
  parallel [OPTIONS] PATTERN1 --with N [--not] PATTERN2 ...
                             the hits of PATTERN1 whose aligned text in language N holds
                             (with --not: lacks) PATTERN2; "parallel --help" tells more
  hotwords [OPTIONS] --in N [--translations] [--choose W,...] PATTERN
                             the likely translations of PATTERN in language N (score, word,
                             counts), or with --choose the hits with those words highlighted;
                             "hotwords --help" tells more
  distribution [OPTIONS] [--scope all|files|N] [--step P] [--format tsv|report] PATTERN
                             how the hits spread over the files or over slices of the
                             lines; "distribution --help" tells more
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
