#include "cli/cli_search.h"

#include "cli/cli_hit_output.h"
#include "cli/cli_options.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "results/concordance.h"
#include "results/sort_results.h"
#include "search/heading_definitions.h"
#include "search/query_defaults.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/common_config.h"
#include "settings/custom_sort.h"

#include <charconv>
#include <ostream>

namespace tavrinel::cli {

/// A whole decimal number from `minimum` to `maximum`, or the usage error naming `option`.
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
    throw UsageError("--format must be tsv, kwic or json");
}

/// "chars:N", "words:N", "lines:N", "sentence" or "segment".
void ParseContext(const std::string& value, SearchCommand& command) {
    struct Kind {
        const char* Name;
        ContextKind Kind;
    };
    const Kind kinds[] = {{"chars", ContextKind::Characters},
                          {"words", ContextKind::Words},
                          {"lines", ContextKind::Lines},
                          {"sentence", ContextKind::Sentences},
                          {"segment", ContextKind::Segments}};
    std::size_t colon = value.find(':');
    std::string name = value.substr(0, colon);
    for (const Kind& k : kinds) {
        if (name != k.Name)
            continue;
        bool sized = k.Kind <= ContextKind::Lines;
        if (sized != (colon != std::string::npos))
            break;
        command.ContextType = k.Kind;
        if (sized) {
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
    if (parsed.Fault->Message.empty())
        throw UsageError("--sort needs a customised order such as 1r,1l");
    throw UsageError(parsed.Fault->Message + "\n  " + text + "\n  " +
                     std::string(static_cast<std::size_t>(parsed.Fault->Place), ' ') + "^");
}

/// The hit sampling and the context of the command, as the settings of this run.
void ApplySettings(CommonConcordConfig& common, const SearchCommand& command) {
    if (command.Every)
        common.FrequencyOfHits = *command.Every;
    if (command.ContextType) {
        common.ContextType = *command.ContextType;
        if (command.ContextSize)
            common.ContextSizes[Index(*command.ContextType)] = *command.ContextSize;
    }
}

/// The command's patterns in the code page of the searched language (unless `raw`: then
/// they are taken as corpus bytes). A character the code page lacks is refused: it would
/// become the code page's substitution byte, which reads as a wildcard.
SearchCommand Encoded(const Session& session, SearchCommand command, bool raw) {
    if (raw)
        return command;
    const CodePage& page = LanguageCodePageTable(session.Language(command.Language).Language);
    auto encode = [&](std::string& text) {
        std::string bytes = page.FromUtf8(text);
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
    for (std::optional<std::string>* context : {&command.Left, &command.Right})
        if (*context)
            encode(**context);
    return command;
}

SearchRec RequestOf(const Session& session, const SearchCommand& command) {
    SearchRec request;
    request.LanguageIndex = command.Language;
    request.Syntax = command.Syntax;
    request.SearchOptions =
        static_cast<std::uint8_t>((command.CaseSensitive ? SearchOption::CaseSensitive : 0) |
                                  (command.SentenceMode ? SearchOption::SentenceMode : 0) |
                                  (command.SkipEqual ? SearchOption::SkipEqual : 0));
    request.Terms = {command.Pattern};
    request.Patterns = {command.Pattern};
    const ConcordConfig& config = session.Language(command.Language);
    if (command.Heading) {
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
    if (command.Left) {
        request.SearchOptions |= SearchOption::Context;
        request.LeftContext = *command.Left;
        request.RightContext = command.Right.value_or(std::string());
    }
    return request;
}

/// Prints lines of a result as hit records.
class HitPrinter {
public:
    HitPrinter(const Session& session, HitFormat format, bool raw, std::ostream& out)
        : session_(session), format_(format), raw_(raw), out_(out) {}

    /// Prints line `i` of `result` as hit number `n`.
    void Print(Concordance& result, int i, std::int64_t n) {
        HitRecord record = LineRecord(session_, result, i, raw_);
        record.N = n;
        WriteHit(record, format_, out_);
    }

private:
    const Session& session_;
    HitFormat format_;
    bool raw_;
    std::ostream& out_;
};

/// Prints each hit as it comes and keeps only a batch of them, so that a search of millions
/// of hits runs in the memory of a few thousand.
class PrintingSink : public HitSink {
public:
    PrintingSink(Session& session, int language, HitPrinter& printer)
        : session_(session), language_(language), printer_(printer),
          batch_(PlainResult(session, language)) {}
    HitAnswer Accept(SearchHit hit) override {
        batch_->Accept(std::move(hit));
        printer_.Print(*batch_, batch_->Count() - 1, ++printed_);
        if (batch_->Count() == kBatch)
            batch_ = PlainResult(session_, language_);
        return HitAnswer::Keep;
    }
    std::int64_t Printed() const { return printed_; }

private:
    static constexpr int kBatch = 4096;

    Session& session_;
    int language_;
    HitPrinter& printer_;
    std::unique_ptr<Concordance> batch_;
    std::int64_t printed_ = 0;
};

/// Holds every hit, sorts them by `columns` as the result window does, and prints them with
/// their numbers in text order. Answers the number of hits.
std::int64_t PrintSorted(Search& search, const RunOptions& run, Session& session, int language,
                         const SortColumnList& columns, HitPrinter& printer) {
    std::unique_ptr<Concordance> result = PlainResult(session, language);
    search.Run(run, *result);
    ResultSortState state;
    SortResults(*result, state, language, AdvancedSortColOptions(), columns);
    for (int i = 0; i < result->Count(); ++i)
        printer.Print(*result, i, result->Items(language).Item(i).OrderNo + 1);
    return result->Count();
}

} // namespace

std::unique_ptr<Concordance> PlainResult(Session& session, int language) {
    auto result = std::make_unique<Concordance>(session, language);
    result->CollocatesWanted.fill(false);
    return result;
}

std::string CorpusText(const Session& session, int language, const std::string& bytes, bool raw) {
    return raw ? bytes : LanguageCodePageTable(session.Language(language).Language).ToUtf8(bytes);
}

HitRecord LineRecord(const Session& session, Concordance& lines, int i, bool raw) {
    const int searched = lines.MainLanguage();
    const ConcordItem& item = lines.Items(searched).Item(i);
    KwicColumns columns = SplitAtKeyWord(lines.Lines(searched), i);
    HitRecord record{
        0,
        searched + 1,
        session.Language(searched).Files[static_cast<std::size_t>(item.FileIndex)].Entry.Name,
        item.HitStart,
        item.HitEnd,
        item.LineNo + 1,
        CorpusText(session, searched, columns.Left, raw),
        CorpusText(session, searched, columns.Key, raw),
        CorpusText(session, searched, columns.Right, raw),
        {}};
    for (int language = 0; language < lines.LanguageCount(); ++language) {
        if (language == searched)
            continue;
        const ConcordItem& aligned = lines.Items(language).Item(i);
        record.Aligned.push_back(
            {language + 1, aligned.SegStart, aligned.SegEnd,
             CorpusText(session, language, lines.Lines(language).Get(i), raw)});
    }
    return record;
}

ArgumentRules PatternRules(std::string& pattern, const std::string& command) {
    ArgumentRules rules;
    rules.OptionPrefix = "--";
    rules.Positional = [&pattern](const std::string& argument) {
        if (!pattern.empty())
            return false;
        pattern = argument;
        return true;
    };
    rules.Unexpected = [command](std::span<const std::string> rest) {
        return command + ": unexpected argument " + rest.front();
    };
    return rules;
}

std::vector<OptionSpec> SearchOptionSpecs(SearchCommand& command, int languagesCount) {
    auto number = [](auto& field, std::int32_t minimum, std::int32_t maximum, const char* option) {
        return [&field, minimum, maximum, option](const std::string& value) {
            field = ParseNumber(value, minimum, maximum, option);
        };
    };
    auto heading = [&command](const std::string& value) {
        std::size_t eq = value.find('=');
        if (eq == std::string::npos || eq == 0)
            throw UsageError("--heading expects NAME=PATTERN");
        command.Heading = {value.substr(0, eq), value.substr(eq + 1)};
    };
    return {
        {"--lang", true,
         [&command, languagesCount](const std::string& v) {
             command.Language = ParseNumber(v, 1, languagesCount, "--lang") - 1;
         }},
        {"--syntax", true, [&command](const std::string& v) { command.Syntax = ParseSyntax(v); }},
        Flag("--case", command.CaseSensitive),
        Flag("--sentence", command.SentenceMode),
        Flag("--skip-equal", command.SkipEqual),
        {"--max", true, number(command.MaxHits, 0, 2147483647, "--max")},
        {"--every", true, number(command.Every, 1, 16000, "--every")},
        {"--context", true, [&command](const std::string& v) { ParseContext(v, command); }},
        {"--heading", true, heading},
        Text("--left", command.Left),
        Text("--right", command.Right),
    };
}

void CheckSearchCommand(const SearchCommand& command, const std::string& name) {
    if (command.Pattern.empty())
        throw UsageError(name + " needs a PATTERN");
    if (command.Right && !command.Left)
        throw UsageError("--right needs --left");
}

SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount) {
    SearchCommand command;
    std::vector<OptionSpec> options = SearchOptionSpecs(command, languagesCount);
    options.push_back(
        {"--format", true, [&](const std::string& v) { command.Format = ParseFormat(v); }});
    options.push_back({"--sort", true, [&](const std::string& v) { command.Sort = ParseSort(v); }});
    ParseArguments(args, options, PatternRules(command.Pattern, "search"));
    CheckSearchCommand(command, "search");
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
  --format tsv|kwic|json     output (default tsv)
  --sort TEXT                sort the hits before printing, TEXT a customised order as in
                             "Advanced Sort...": items split by "," (1r,1l) or "-" (a range:
                             4l-1l), each 4l 3l 2l 1l 0 1r 2r 3r 4r (the word at that place,
                             0 the key word) or orig (text order); an r after a word item
                             (0r, 1lr) compares words from their end; missing words come
                             last. Case is ignored unless --case is given. (def and tag, the
                             desktop's letters and tracked tag, have nothing to sort by here)

tsv: one line per hit: n, lang, file, start, end, line (1-based), left, key, right, then for
every other language seg_start, seg_end and the aligned text ("N/A" when there is none);
tabs and line breaks inside texts are written as spaces. kwic: readable columns. json: one
object per line with the same fields; n is the hit's number in text order, also with --sort.
The last line on stderr reads "N matches".
)";
}

SearchRec PrepareRequest(Session& session, const SearchCommand& command, Ui& ui, bool raw) {
    if (command.Language >= session.LanguagesCount)
        throw UsageError("--lang takes a language from 1 to " +
                         std::to_string(session.LanguagesCount));
    ApplySettings(session.CommonConfig, command);
    SearchRec request = RequestOf(session, Encoded(session, command, raw));
    if (auto fault = AcceptRequest(session, request, QueryMode::Ordinary, ui))
        throw Error(
            CorpusText(session, command.Language,
                       fault->Message.empty() ? "The search was cancelled." : fault->Message, raw));
    return request;
}

RunOptions PrepareSearch(Search& search, Session& session, const SearchCommand& command, Ui& ui,
                         bool raw) {
    SearchRec request = PrepareRequest(session, command, ui, raw);
    PrepareError prepared = search.Prepare(request);
    if (prepared.Place != ErrorPlace::None)
        throw Error(CorpusText(session, command.Language, prepared.Message, raw));
    std::int32_t maxHits = command.MaxHits.value_or(session.CommonConfig.MaximumHits);
    return {.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit};
}

void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err) {
    Search search(session);
    const RunOptions run = PrepareSearch(search, session, command, ui, raw);
    HitPrinter printer(session, command.Format, raw, out);
    std::int64_t printed = 0;
    if (command.Sort) {
        printed = PrintSorted(search, run, session, command.Language, *command.Sort, printer);
    } else {
        PrintingSink sink(session, command.Language, printer);
        search.Run(run, sink);
        printed = sink.Printed();
    }
    out.flush();
    err << printed << " matches\n";
}

} // namespace tavrinel::cli
