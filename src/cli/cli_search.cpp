/*
 * Runs the `search` command and gives other commands its search. `ParseSearchCommand` turns
 * arguments into a `SearchCommand`. `PrepareRequest` writes the command's sampling and context
 * into the session's common settings, encodes the patterns into the language's code page, builds a
 * `SearchRec` and has `AcceptRequest` check it. `PreparedRequest` then prepares that request on a
 * `Search` and reads its waiting lists. `RunSearchCommand` takes one of three paths: text or html
 * results stream through a `ResultWriter` into `ResultBytes`; `--sort` holds every hit and sorts
 * it first; any other format streams records in batches through `BatchSink`.
 */
#include "cli/cli_search.h"

#include "cli/cli_batch_printer.h"
#include "cli/cli_hit_output.h"
#include "cli/cli_options.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/stop_request.h"
#include "results/concordance.h"
#include "results/sort_results.h"
#include "scan/scanner.h"
#include "search/handed_off_sink.h"
#include "search/heading_definitions.h"
#include "search/query_defaults.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/common_config.h"
#include "settings/custom_sort.h"
#include "settings/languages.h"

#include "platform/replacing_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>

namespace tavrinel::cli {

// Names are compared exactly, so "Regex" or " text" is wrong usage.
SearchSyntax ParseSyntax(const std::string& value) {
    if (value == "text")
        return SearchSyntax::Text;
    if (value == "regex")
        return SearchSyntax::Regex;
    if (value == "tag")
        return SearchSyntax::Tag;
    throw UsageError("--syntax must be text, regex or tag");
}

namespace {

HitFormat ParseFormat(const std::string& value) {
    if (value == "tsv")
        return HitFormat::Tsv;
    if (value == "kwic")
        return HitFormat::Kwic;
    if (value == "json")
        return HitFormat::Json;
    if (value == "text")
        return HitFormat::Text;
    if (value == "html")
        return HitFormat::Html;
    throw UsageError("--format must be tsv, kwic, json, text or html");
}

/// "chars:N", "words:N", "lines:N", "sentence" or "segment".
void ParseContext(const std::string& value, SearchCommand& command) {
    // Pairs each accepted context name with its kind; `kinds` is searched in order for the part
    // before the colon.
    struct Kind {
        const char* Name;
        ContextKind Kind;
    };
    const Kind kinds[] = {{"chars", ContextKind::Characters},
                          {"words", ContextKind::Words},
                          {"lines", ContextKind::Lines},
                          {"sentence", ContextKind::Sentences},
                          {"segment", ContextKind::Segments}};
    // With no colon, `colon` is npos and `substr` keeps the whole value: "sentence" gives name
    // "sentence", while "words:5" gives name "words" and colon 5.
    std::size_t colon = value.find(':');
    std::string name = value.substr(0, colon);
    for (const Kind& k : kinds) {
        if (name != k.Name)
            continue;
        // Relies on Characters, Words and Lines ordering at or before Lines in `ContextKind`; only
        // those take a size.
        bool sized = k.Kind <= ContextKind::Lines;
        // A sized kind must have a colon and an unsized one must not, so "chars" or "segment:2"
        // falls through to the usage error.
        if (sized != (colon != std::string::npos))
            break;
        command.ContextType = k.Kind;
        if (sized) {
            // Each kind has its own size range, indexed by kind; "words:5" passes "5" to
            // `ParseNumber`.
            const ContextSizeLimit& limit = kContextSizeLimits[Index(k.Kind)];
            command.ContextSize = ParseNumber(value.substr(colon + 1), limit.Minimum, limit.Maximum,
                                              "--context " + name);
        }
        return;
    }
    throw UsageError("--context must be chars:N, words:N, lines:N, sentence or segment");
}

/// The customised order of --sort; a text the parser refuses is wrong usage, shown with a
/// caret under the faulty item.
SortColumnList ParseSort(const std::string& text) {
    SortChoiceResult parsed = ParseCustomSort(text, false);
    if (parsed.Ok())
        return std::move(parsed.Columns);
    // A fault with no message gets a generic usage message that shows an example order.
    if (parsed.Fault->Message.empty())
        throw UsageError("--sort needs a customised order such as 1r,1l");
    // The text and the caret line share the two-space indent, so `Place` spaces put the caret
    // under the faulty item: with Place 3 it sits under the fourth character.
    throw UsageError(parsed.Fault->Message + "\n  " + text + "\n  " +
                     std::string(static_cast<std::size_t>(parsed.Fault->Place), ' ') + "^");
}

/// Calls `set` for each comma-separated name of `value`, each of which must be one of `names`.
void ParseNames(const std::string& value, std::initializer_list<const char*> names,
                const std::string& option, const std::function<void(std::string_view)>& set) {
    std::size_t start = 0;
    for (;;) {
        // Splits at each comma. At the last item `comma` is npos, so `comma - start` reaches the
        // end: "file,seq" gives "file", then start 5 and "seq".
        const std::size_t comma = value.find(',', start);
        const std::string name = value.substr(start, comma - start);
        // Empty items count as names too, so "file,,seq" or a trailing comma throws for "".
        if (std::ranges::find(names, name) == names.end())
            throw UsageError(option + " does not take \"" + name + "\"");
        set(name);
        if (comma == std::string::npos)
            return;
        start = comma + 1;
    }
}

/// The options of `--format text|html`, on `output`.
std::vector<OptionSpec> OutputOptionSpecs(ResultFileArgs& output, int languagesCount) {
    // Every setter writes into `output.Options` by reference, so `output` must outlive the
    // argument parsing.
    OutputOptions& o = output.Options;
    return {
        Text("--output", output.Path),
        Flag("--overwrite", output.Overwrite),
        {"--out-lang", true,
         [&o, languagesCount](const std::string& v) {
             // "all" is -1 for every language; otherwise the 1-based N becomes 0-based, so "2"
             // gives 1.
             o.Language = v == "all" ? -1 : ParseNumber(v, 1, languagesCount, "--out-lang") - 1;
         }},
        {"--max-lines", true,
         [&o](const std::string& v) { o.MaxLines = ParseNumber(v, 0, 2147483647, "--max-lines"); }},
        {"--with", true,
         [&o](const std::string& v) {
             ParseNames(v, {"file", "seq", "line", "page", "relative", "tags", "letters"}, "--with",
                        [&o](std::string_view name) {
                            // Each name raises only its own flag and flags are OR-ed, so repeated
                            // `--with` options add up.
                            o.FileNames |= name == "file";
                            o.SequenceNumbers |= name == "seq";
                            o.LineNumbers |= name == "line";
                            o.PageNumbers |= name == "page";
                            o.RelativeLines |= name == "relative";
                            o.TagValues |= name == "tags";
                            o.SortLabels |= name == "letters";
                        });
         }},
        {"--conceal", true,
         [&o](const std::string& v) {
             ParseNames(v, {"hits", "collocates"}, "--conceal", [&o](std::string_view name) {
                 o.ConcealHits |= name == "hits";
                 o.ConcealCollocates |= name == "collocates";
             });
         }},
        {"--suppress", true,
         [&o](const std::string& v) {
             ParseNames(v, {"normal", "special", "words"}, "--suppress",
                        [&o](std::string_view name) {
                            o.SuppressNormalTags |= name == "normal";
                            o.SuppressSpecialTags |= name == "special";
                            o.SuppressWords |= name == "words";
                        });
         }},
    };
}

/// The hit sampling and the context of the command, as the settings of this run.
void ApplySettings(CommonConcordConfig& common, const SearchCommand& command) {
    // Only values the command gives replace the settings; a missing one keeps the settings' value.
    if (command.Every)
        common.FrequencyOfHits = *command.Every;
    if (command.ContextType) {
        common.ContextType = *command.ContextType;
        // A size is stored only in the slot of the chosen kind, so the sizes of other kinds are
        // untouched.
        if (command.ContextSize)
            common.ContextSizes[Index(*command.ContextType)] = *command.ContextSize;
    }
}

/// The command's patterns in the code page of the searched language (unless `raw`: then
/// they are taken as corpus bytes). A character the code page lacks is refused: it would
/// become the code page's substitution byte, which reads as a wildcard.
SearchCommand Encoded(const Session& session, SearchCommand command, bool raw) {
    // With `raw` the patterns go to the engine unchanged, as corpus bytes.
    if (raw)
        return command;
    const CodePage& page = LanguageCodePageTable(session.Language(command.Language).Language);
    auto encode = [&](std::string& text) {
        std::string bytes = page.FromUtf8(text);
        // A round trip detects characters the code page lacks: if converting back does not give
        // the same UTF-8, the pattern is refused.
        if (page.ToUtf8(bytes) != text)
            throw Error("\"" + text +
                        "\" holds characters that the language's code page cannot hold.");
        text = std::move(bytes);
    };
    encode(command.Pattern);
    if (command.Heading) {
        encode(command.Heading->first);
        encode(command.Heading->second);
    }
    // Only the contexts actually given are encoded; a missing `Right` stays empty.
    for (std::optional<std::string>* context : {&command.Left, &command.Right})
        if (*context)
            encode(**context);
    return command;
}

SearchRec RequestOf(const Session& session, const SearchCommand& command) {
    SearchRec request;
    request.LanguageIndex = command.Language;
    request.Syntax = command.Syntax;
    // The three switches combine as bit flags in one byte; the heading and context bits are added
    // below.
    request.SearchOptions =
        static_cast<std::uint8_t>((command.CaseSensitive ? SearchOption::CaseSensitive : 0) |
                                  (command.SentenceMode ? SearchOption::SentenceMode : 0) |
                                  (command.SkipEqual ? SearchOption::SkipEqual : 0));
    // `Terms.front()` is later taken as the pattern shown by `ResultWriter`.
    request.Terms = {command.Pattern};
    request.Patterns = {command.Pattern};
    const ConcordConfig& config = session.Language(command.Language);
    if (command.Heading) {
        // A negative index means no definition has that name; otherwise the definition's start and
        // stop markers are copied into the request.
        int index = FindHeading(config, command.Heading->first);
        if (index < 0)
            throw Error("No heading definition named \"" + command.Heading->first + "\".");
        const HeadRecord& heading =
            config.HeadingDefinitions[static_cast<std::size_t>(index)].second;
        request.SearchOptions |= SearchOption::Heading;
        request.HeadingPattern = command.Heading->second;
        request.HeadStart = heading.HeadStart;
        request.HeadStop = heading.HeadStop;
        request.TextStart = heading.TextStart;
        request.TextStop = heading.TextStop;
    }
    // Context restriction depends only on `Left`; a missing `Right` becomes an empty right
    // context.
    if (command.Left) {
        request.SearchOptions |= SearchOption::Context;
        request.LeftContext = *command.Left;
        request.RightContext = command.Right.value_or(std::string());
    }
    return request;
}

/// The value of every tracked tag of the settings at the hit of line `i`, as printed.
std::vector<std::string> TrackedValues(const Session& session, Concordance& lines, int i,
                                       bool raw) {
    // The tags are looked up at the hit's file and start in the main language.
    const int language = lines.MainLanguage();
    const ConcordItem& item = lines.Items(language).Item(i);
    std::vector<std::string> values =
        LinePageInfo(session, language, item.FileIndex, item.HitStart).TagValues;
    for (std::string& value : values)
        value = CorpusText(session, language, value, raw);
    return values;
}

/// A result of the searched language without collocate highlighting.
std::unique_ptr<Concordance> PlainResult(Session& session, int language) {
    // Turns off every collocate flag, so collocates are not counted while hits arrive.
    auto result = std::make_unique<Concordance>(session, language);
    result->CollocatesWanted.fill(false);
    return result;
}

/// Gathers the hits in batches of lines and prints each full batch through a `BatchPrinter`
/// while the search finds the next hits; only a few batches are held, so that a search of
/// millions of hits runs in the memory of a few hundred. `Run` runs a search through it.
class BatchSink : public HitSink {
public:
    // Starts with an empty batch; `session` and `language` are kept so that each handed batch can
    // be replaced by a fresh one.
    BatchSink(Session& session, int language, const std::function<BatchPrinter::Render()>& renderer,
              BatchPrinter::Write write)
        : session_(session), language_(language), batch_(PlainResult(session, language)),
          printer_(renderer, std::move(write)) {}
    // Each hit goes into the current batch; when it reaches `kBatch` hits, the batch goes to the
    // printer.
    HitAnswer Accept(SearchHit hit) override {
        batch_->Accept(std::move(hit));
        // A printer that failed stops the search; `Run` raises its error.
        if (batch_->Count() == BatchPrinter::kBatch && !HandBatch())
            return HitAnswer::Stop;
        return HitAnswer::Keep;
    }
    /// Runs the prepared `search` into this sink and waits until every hit is printed; raises
    /// the printer's error.
    void Run(Search& search, const RunOptions& options) {
        // The search hands over full batches on its own; after it returns, the last partial batch
        // is handed, and `Finish` waits for the printing.
        search.Run(options, *this);
        if (batch_->Count() > 0)
            HandBatch();
        printer_.Finish();
    }
    /// The hits printed, once `Run` returned.
    std::int64_t Printed() const { return printer_.Printed(); }

private:
    bool HandBatch() {
        // `std::exchange` puts a fresh empty result in place and passes the filled one to the
        // printer, so the sink never fills a batch being printed.
        return printer_.Hand(std::exchange(batch_, PlainResult(session_, language_)));
    }

    Session& session_;
    int language_;
    std::unique_ptr<Concordance> batch_;
    BatchPrinter printer_;
};

/// Renderers of hit records in `format`, with the tracked tags' values when asked; `byOrder`
/// numbers each hit by its place in text order (a sorted result), else in the order printed.
std::function<BatchPrinter::Render()> HitRenderers(const Session& session, HitFormat format,
                                                   bool tracked, bool raw, bool byOrder) {
    // With `byOrder`, a sorted line is numbered by its 0-based `OrderNo` plus one, so the hit
    // first in text order prints as 1 wherever the sort places it.
    return RecordRenderers(session, raw,
                           [&session, format, tracked, raw, byOrder](
                               Concordance& lines, int i, HitRecord& record, std::ostream& out) {
                               if (byOrder)
                                   record.N = lines.Items(lines.MainLanguage()).Item(i).OrderNo + 1;
                               if (tracked)
                                   record.Tracked = TrackedValues(session, lines, i, raw);
                               WriteHit(record, format, out);
                           });
}

/// Holds every hit, sorts them by `columns` as the result window does, and prints them with
/// their numbers in text order. Answers the number of hits.
std::int64_t PrintSorted(Search& search, const RunOptions& run, Session& session, int language,
                         const SortColumnList& columns, BatchPrinter& printer) {
    // Unlike `BatchSink`, every hit is held at once, because sorting needs them all.
    std::unique_ptr<Concordance> result = PlainResult(session, language);
    RunHandedOff(search, run, *result);
    ResultSortState state;
    SortResults(*result, state, language, AdvancedSortColOptions(), columns);
    printer.PrintAll(*result);
    // The count is the result's number of hits, not a count kept by the printer.
    return result->Count();
}

} // namespace

// An empty path writes to `out`; nothing is opened.
ResultBytes::ResultBytes(const ResultFileArgs& args, std::ostream& out) : out_(out) {
    if (args.Path.empty())
        return;
    // The existence check comes before any file is created, so a refused target is left as it was.
    if (!args.Overwrite && std::filesystem::exists(args.Path))
        throw Error("\"" + args.Path + "\" exists. Give --overwrite to replace it.");
    file_ = std::make_unique<ReplacingFile>(args.Path);
}

ResultBytes::~ResultBytes() = default;

// Bytes go to the file when one was opened, else straight to the stream.
void ResultBytes::Write(std::string_view bytes) {
    if (file_)
        file_->Write(bytes);
    else
        out_ << bytes;
}

// For standard output there is nothing to commit; the bytes were written as they came.
void ResultBytes::Commit() {
    if (file_)
        file_->Commit();
}

std::string CorpusText(const Session& session, int language, const std::string& bytes, bool raw) {
    std::string text;
    AppendCorpusText(session, language, bytes, raw, text);
    return text;
}

void AppendCorpusText(const Session& session, int language, std::string_view bytes, bool raw,
                      std::string& text) {
    // With `raw` no code page is passed to `AppendInCodePage`.
    AppendInCodePage(raw ? nullptr : &LanguageCodePageTable(session.Language(language).Language),
                     bytes, text);
}

ArgumentRules PatternRules(std::string& pattern, const std::string& command) {
    ArgumentRules rules;
    rules.OptionPrefix = "--";
    // Takes only the first positional argument; once `pattern` is set, a further one is refused
    // and reported through `Unexpected`.
    rules.Positional = [&pattern](const std::string& argument) {
        if (!pattern.empty())
            return false;
        pattern = argument;
        return true;
    };
    // `command` is captured by copy, because the rules outlive the string passed in.
    rules.Unexpected = [command](std::span<const std::string> rest) {
        return command + ": unexpected argument " + rest.front();
    };
    return rules;
}

SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount,
                                 std::span<const OptionSpec> extra) {
    SearchCommand command;
    // Makes a setter bound to `field` that range-checks with `ParseNumber`; it also serves the
    // optional fields `MaxHits` and `Every`.
    auto number = [](auto& field, std::int32_t minimum, std::int32_t maximum, const char* option) {
        return [&field, minimum, maximum, option](const std::string& value) {
            field = ParseNumber(value, minimum, maximum, option);
        };
    };
    auto heading = [&](const std::string& value) {
        std::size_t eq = value.find('=');
        // Splits at the first '=', so the pattern may itself hold '='; an empty name (e.g. "=x")
        // or no '=' at all is wrong usage.
        if (eq == std::string::npos || eq == 0)
            throw UsageError("--heading expects NAME=PATTERN");
        command.Heading = {value.substr(0, eq), value.substr(eq + 1)};
    };
    std::vector<OptionSpec> options = {
        {"--lang", true,
         [&](const std::string& v) {
             // The 1-based option becomes the 0-based `Language`.
             command.Language = ParseNumber(v, 1, languagesCount, "--lang") - 1;
         }},
        {"--syntax", true, [&](const std::string& v) { command.Syntax = ParseSyntax(v); }},
        Flag("--case", command.CaseSensitive),
        Flag("--sentence", command.SentenceMode),
        Flag("--skip-equal", command.SkipEqual),
        {"--max", true, number(command.MaxHits, 0, 2147483647, "--max")},
        {"--every", true, number(command.Every, 1, 16000, "--every")},
        {"--context", true, [&](const std::string& v) { ParseContext(v, command); }},
        {"--heading", true, heading},
        Text("--left", command.Left),
        Text("--right", command.Right),
        {"--format", true, [&](const std::string& v) { command.Format = ParseFormat(v); }},
        {"--sort", true, [&](const std::string& v) { command.Sort = ParseSort(v); }},
        Flag("--tracked", command.Tracked),
    };
    std::ranges::copy(OutputOptionSpecs(command.Output, languagesCount),
                      std::back_inserter(options));
    // The `extra` options go to the front, so they are met before a search option of the same
    // name.
    options.insert(options.begin(), extra.begin(), extra.end());
    ParseArguments(args, options, PatternRules(command.Pattern, "search"));
    if (command.Pattern.empty())
        throw UsageError("search needs a PATTERN");
    if (command.Right && !command.Left)
        throw UsageError("--right needs --left");
    if (command.Format != HitFormat::Text && command.Format != HitFormat::Html &&
        !(command.Output == ResultFileArgs{}))
        throw UsageError("--output, --out-lang, --max-lines, --with, --conceal and --suppress "
                         "belong to --format text|html");
    // The html switch comes from `--format` after parsing, not from an option of its own.
    command.Output.Options.Html = command.Format == HitFormat::Html;
    return command;
}

std::string SearchUsageText() {
    return R"(usage: tavrinel-cli SOURCE... search [OPTIONS] PATTERN

Runs the search of the desktop "Search" command and prints every hit.

  --lang N                   search language N (1-based, default 1)
  --syntax text|regex|tag    the pattern's syntax (default text)
  --case                     match case (default: ignore case)
  --sentence                 a hit must lie within one sentence
  --skip-equal               use the skipping and equal characters
  --max N                    stop after N hits (0 = no limit; default: the settings' value)
  --every N                  keep every N-th hit (default: the settings' value)
  --context chars:N|words:N|lines:N|sentence|segment
                             the context shown around each hit (default: the settings')
  --heading NAME=PATTERN     only text of headings of definition NAME matching PATTERN
  --left PAT [--right PAT]   only text between a match of PAT and the next of the right one
  --format tsv|kwic|json|text|html
                             output (default tsv); text and html write the results as the
                             desktop's "Save as File" writes them, with:
    --output F [--overwrite] into file F (default: standard output); an existing F is
                             replaced only with --overwrite, and only when written whole
    --out-lang all|N         every language or language N (default 1)
    --max-lines N            at most N lines (0 = all)
    --with file,seq,line,page,relative,tags,letters
                             file names, sequence numbers, line and page numbers, relative
                             lines, tracked tag values, assigned letters
    --conceal hits,collocates    key words and collocates as dashes
    --suppress normal,special,words  leave out tags, word tags or words
  --sort TEXT                sort the hits before printing, TEXT a customised order as in
                             "Advanced Sort...": items split by "," (1r,1l) or "-" (a range:
                             4l-1l), each 4l 3l 2l 1l 0 1r 2r 3r 4r (the word at that place,
                             0 the key word) or orig (text order); an r after a word item
                             (0r, 1lr) compares words from their end; missing words come
                             last. Case is ignored unless --case is given. (def and tag, the
                             desktop's letters and tracked tag, have nothing to sort by here)
  --tracked                  add the value of every tracked tag of the settings at the hit
                             ("N/A" before the tag's first occurrence)

tsv: one line per hit: n, lang, file, start, end, line (1-based), left, key, right, then for
every other language seg_start, seg_end and the aligned text ("N/A" when there is none);
with --tracked one more column per tracked tag; tabs and line breaks inside texts are written
as spaces. kwic: readable columns. json: one object per line with the same fields (the tracked
values as the list "tracked"); n is the hit's number in text order, also with --sort.
The last line on stderr reads "N matches".
)";
}

namespace {

/// Refuses the search with `message` from the searched language, naming the pattern.
[[noreturn]] void FailOnPattern(const Session& session, const SearchCommand& command, bool raw,
                                const std::string& message) {
    // The message comes from the searched language and is converted from its code page unless
    // `raw`; the pattern is shown as the command holds it.
    throw Error("\"" + command.Pattern +
                "\": " + CorpusText(session, command.Language, message, raw));
}

} // namespace

SearchRec PreparedRequest(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                          Search& search, Search::Lists lists) {
    // The request must be composed and accepted first; only a request the engine prepares without
    // an error place has its waiting lists read.
    SearchRec request = PrepareRequest(session, command, ui, raw);
    PrepareError prepared = search.Prepare(request);
    if (prepared.Place != ErrorPlace::None)
        FailOnPattern(session, command, raw, prepared.Message);
    search.ReadWaitingIndexes(lists);
    return request;
}

namespace {

/// Writes the results as "Save as File" writes them; answers the number of lines written.
std::int64_t WriteResultFile(Search& search, const RunOptions& run, Session& session,
                             const SearchCommand& command, const SearchRec& request,
                             std::ostream& out) {
    // Constructed before the search, so an existing file without --overwrite is refused before any
    // hit is sought. If a throw comes before `Commit`, the file is not put in place.
    ResultBytes bytes(command.Output, out);
    const ResultWriter writer(session, command.Output.Options, command.Language,
                              session.LanguagesCount, request.Terms.front());
    bytes.Write(writer.Head());
    BatchSink sink(
        session, command.Language,
        [&writer] {
            return [&writer](Concordance& batch, int i, std::int64_t number, std::string& line) {
                // The printer's numbers start at 1 while `LineBytes` takes 0-based line numbers,
                // hence `number - 1`.
                line += writer.LineBytes(batch, i, static_cast<int>(number - 1));
            };
        },
        [&bytes](std::string_view batch) { bytes.Write(batch); });
    sink.Run(search, run);
    bytes.Write(writer.Tail());
    bytes.Commit();
    return sink.Printed();
}

} // namespace

SearchRec PrepareRequest(Session& session, const SearchCommand& command, Ui& ui, bool raw) {
    // The language is checked against the loaded session's count, not only the count used while
    // parsing.
    if (command.Language >= session.LanguagesCount)
        throw UsageError("--lang takes a language from 1 to " +
                         std::to_string(session.LanguagesCount));
    // The settings are written into the session itself, so they remain after this call.
    ApplySettings(session.CommonConfig, command);
    SearchRec request = RequestOf(session, Encoded(session, command, raw));
    // A fault with an empty message is reported as a cancelled search.
    if (auto fault = AcceptRequest(session, request, QueryMode::Ordinary, ui))
        FailOnPattern(session, command, raw,
                      fault->Message.empty() ? "The search was cancelled." : fault->Message);
    return request;
}

void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err) {
    Search search(session);
    // The hits and their aligned text are all this command reads.
    const SearchRec request =
        PreparedRequest(session, command, ui, raw, search, Search::Lists::Own);
    // Without --max, the settings' limit applies; 0 or less means no limit.
    std::int32_t maxHits = command.MaxHits.value_or(session.CommonConfig.MaximumHits);
    const bool resultFile = command.Format == HitFormat::Text || command.Format == HitFormat::Html;
    const std::int32_t maxLines = command.Output.Options.MaxLines;
    // For result files a positive --max-lines also caps the search. With maxHits 1000 and maxLines
    // 50 the cap is 50, and with maxHits 0 it is also 50; maxLines 0 leaves maxHits unchanged.
    if (resultFile && maxLines > 0 && (maxHits <= 0 || maxLines < maxHits))
        maxHits = maxLines;
    // A non-positive limit becomes `kNoHitLimit`.
    const RunOptions run{.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit};
    std::int64_t printed = 0;
    if (resultFile) {
        printed = WriteResultFile(search, run, session, command, request, out);
    } else if (command.Sort) {
        BatchPrinter printer(HitRenderers(session, command.Format, command.Tracked, raw, true),
                             WriteTo(out));
        printed = PrintSorted(search, run, session, command.Language, *command.Sort, printer);
    } else {
        BatchSink sink(session, command.Language,
                       HitRenderers(session, command.Format, command.Tracked, raw, false),
                       WriteTo(out));
        // A printed record shows the rendered line, not the words around the hit.
        RunOptions streamed = run;
        // Only the streamed records drop the context words; the result-file and sorted paths run
        // with `run` as given.
        streamed.ContextWords = false;
        sink.Run(search, streamed);
        printed = sink.Printed();
    }
    out.flush();
    // A stop request raises here, after the printed output is flushed and before the count line.
    ThrowIfStopRequested();
    err << printed << " matches\n";
}

std::unique_ptr<Concordance> SearchToHit(Session& session, const SearchCommand& command, Ui& ui,
                                         bool raw, std::int32_t hit) {
    Search search(session);
    PreparedRequest(session, command, ui, raw, search);
    auto result = std::make_unique<Concordance>(session, command.Language);
    // The search stops after `hit` hits, so only hits up to the wanted one are gathered; with hit
    // 5 and only 3 found, the error names hit 5.
    search.Run({.MaxHits = hit}, *result);
    result->Finish();
    if (result->Count() < hit)
        throw Error("There is no hit " + std::to_string(hit) + ".");
    return result;
}

std::unique_ptr<Concordance> SearchAllHits(Session& session, const SearchCommand& command, Ui& ui,
                                           bool raw) {
    Search search(session);
    PreparedRequest(session, command, ui, raw, search);
    // The hit limit follows the same rule as `RunSearchCommand`: --max, else the settings' value,
    // with 0 or less meaning no limit.
    const std::int32_t maxHits = command.MaxHits.value_or(session.CommonConfig.MaximumHits);
    std::unique_ptr<Concordance> result = PlainResult(session, command.Language);
    RunHandedOff(search, {.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit}, *result);
    return result;
}

} // namespace tavrinel::cli
