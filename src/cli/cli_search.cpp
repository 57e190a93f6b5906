#include "cli/cli_search.h"

#include "cli/cli_hit_output.h"
#include "cli/cli_options.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "results/concordance.h"
#include "search/heading_definitions.h"
#include "search/query_defaults.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/common_config.h"

#include "platform/replacing_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>

namespace tavrinel::cli {
namespace {

SearchSyntax ParseSyntax(const std::string& value) {
    if (value == "text")
        return SearchSyntax::Text;
    if (value == "regex")
        return SearchSyntax::Regex;
    if (value == "tag")
        return SearchSyntax::Tag;
    throw UsageError("--syntax must be text, regex or tag");
}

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

/// Calls `set` for each comma-separated name of `value`, each of which must be one of `names`.
void ParseNames(const std::string& value, std::initializer_list<const char*> names,
                const std::string& option, const std::function<void(std::string_view)>& set) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        const std::string name = value.substr(start, comma - start);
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
    OutputOptions& o = output.Options;
    return {
        Text("--output", output.Path),
        Flag("--overwrite", output.Overwrite),
        {"--out-lang", true,
         [&o, languagesCount](const std::string& v) {
             o.Language = v == "all" ? -1 : ParseNumber(v, 1, languagesCount, "--out-lang") - 1;
         }},
        {"--max-lines", true,
         [&o](const std::string& v) { o.MaxLines = ParseNumber(v, 0, 2147483647, "--max-lines"); }},
        {"--with", true,
         [&o](const std::string& v) {
             ParseNames(v, {"file", "seq", "line", "page", "relative", "tags", "letters"}, "--with",
                        [&o](std::string_view name) {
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

/// Hands each hit as it comes to `print` and keeps only a batch of them, so that a search of
/// millions of hits runs in the memory of a few thousand.
class BatchSink : public HitSink {
public:
    /// Prints item `i` of the batch as hit `number` (0-based).
    using Print = std::function<void(Concordance& batch, int i, std::int64_t number)>;

    BatchSink(Session& session, int language, Print print)
        : session_(session), language_(language), print_(std::move(print)) {
        NewBatch();
    }
    HitAnswer Accept(SearchHit hit) override {
        batch_->Accept(std::move(hit));
        print_(*batch_, batch_->Count() - 1, printed_++);
        if (batch_->Count() == kBatch)
            NewBatch();
        return HitAnswer::Keep;
    }
    std::int64_t Printed() const { return printed_; }

private:
    static constexpr int kBatch = 4096;

    void NewBatch() {
        batch_ = std::make_unique<Concordance>(session_, language_);
        batch_->CollocatesWanted.fill(false);
    }

    Session& session_;
    int language_;
    Print print_;
    std::unique_ptr<Concordance> batch_;
    std::int64_t printed_ = 0;
};

/// Prints a hit as a tab-separated line, key-word columns or JSON.
class HitPrinter {
public:
    HitPrinter(const Session& session, int language, HitFormat format, bool raw, std::ostream& out)
        : session_(session), language_(language), format_(format), raw_(raw), out_(out) {}

    void operator()(Concordance& batch, int i, std::int64_t number) const {
        const ConcordItem& item = batch.Items(language_).Item(i);
        KwicColumns columns = SplitAtKeyWord(batch.Lines(language_), i);
        HitRecord record{
            number + 1,
            language_ + 1,
            session_.Language(language_).Files[static_cast<std::size_t>(item.FileIndex)].Entry.Name,
            item.HitStart,
            item.HitEnd,
            item.LineNo + 1,
            Text(language_, columns.Left),
            Text(language_, columns.Key),
            Text(language_, columns.Right),
            {}};
        for (int language = 0; language < batch.LanguageCount(); ++language) {
            if (language == language_)
                continue;
            const ConcordItem& aligned = batch.Items(language).Item(i);
            record.Aligned.push_back({language + 1, aligned.SegStart, aligned.SegEnd,
                                      Text(language, batch.Lines(language).Get(i))});
        }
        WriteHit(record, format_, out_);
    }

private:
    std::string Text(int language, const std::string& bytes) const {
        return raw_ ? bytes
                    : LanguageCodePageTable(session_.Language(language).Language).ToUtf8(bytes);
    }

    const Session& session_;
    int language_;
    HitFormat format_;
    bool raw_;
    std::ostream& out_;
};

/// Where the bytes of `--format text|html` go: standard output, or a file that replaces its
/// target only when written whole.
class ResultBytes {
public:
    ResultBytes(const ResultFileArgs& args, std::ostream& out) : out_(out) {
        if (args.Path.empty())
            return;
        if (!args.Overwrite && std::filesystem::exists(args.Path))
            throw Error("\"" + args.Path + "\" exists. Give --overwrite to replace it.");
        file_ = std::make_unique<ReplacingFile>(args.Path);
    }
    void Write(std::string_view bytes) {
        if (file_)
            file_->Write(bytes);
        else
            out_ << bytes;
    }
    void Commit() {
        if (file_)
            file_->Commit();
    }

private:
    std::ostream& out_;
    std::unique_ptr<ReplacingFile> file_;
};

/// The search request of the command, checked as the search dialog checks it.
SearchRec CheckedRequest(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                         Search& search) {
    if (command.Language >= session.LanguagesCount)
        throw UsageError("--lang takes a language from 1 to " +
                         std::to_string(session.LanguagesCount));
    ApplySettings(session.CommonConfig, command);
    SearchRec request = RequestOf(session, Encoded(session, command, raw));
    const CodePage& page = LanguageCodePageTable(session.Language(command.Language).Language);
    auto fail = [&](const std::string& message) {
        throw Error(raw ? message : page.ToUtf8(message));
    };
    if (auto fault = AcceptRequest(session, request, QueryMode::Ordinary, ui))
        fail(fault->Message.empty() ? "The search was cancelled." : fault->Message);
    PrepareError prepared = search.Prepare(request);
    if (prepared.Place != ErrorPlace::None)
        fail(prepared.Message);
    return request;
}

} // namespace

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

SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount,
                                 std::span<const OptionSpec> extra) {
    SearchCommand command;
    bool havePattern = false;
    auto number = [](auto& field, std::int32_t minimum, std::int32_t maximum, const char* option) {
        return [&field, minimum, maximum, option](const std::string& value) {
            field = ParseNumber(value, minimum, maximum, option);
        };
    };
    auto heading = [&](const std::string& value) {
        std::size_t eq = value.find('=');
        if (eq == std::string::npos || eq == 0)
            throw UsageError("--heading expects NAME=PATTERN");
        command.Heading = {value.substr(0, eq), value.substr(eq + 1)};
    };
    std::vector<OptionSpec> options = {
        {"--lang", true,
         [&](const std::string& v) {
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
    };
    std::ranges::copy(OutputOptionSpecs(command.Output, languagesCount),
                      std::back_inserter(options));
    options.insert(options.end(), extra.begin(), extra.end());
    ArgumentRules rules;
    rules.OptionPrefix = "--";
    rules.Positional = [&](const std::string& pattern) {
        if (havePattern)
            return false;
        command.Pattern = pattern;
        havePattern = true;
        return true;
    };
    rules.Unexpected = [](std::span<const std::string> rest) {
        return "search: unexpected argument " + rest.front();
    };
    ParseArguments(args, options, rules);
    if (!havePattern || command.Pattern.empty())
        throw UsageError("search needs a PATTERN");
    if (command.Right && !command.Left)
        throw UsageError("--right needs --left");
    if (command.Format != HitFormat::Text && command.Format != HitFormat::Html &&
        !(command.Output == ResultFileArgs{}))
        throw UsageError("--output, --out-lang, --max-lines, --with, --conceal and --suppress "
                         "belong to --format text|html");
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

tsv: one line per hit: n, lang, file, start, end, line (1-based), left, key, right, then for
every other language seg_start, seg_end and the aligned text ("N/A" when there is none);
tabs and line breaks inside texts are written as spaces. kwic: readable columns. json: one
object per line with the same fields. The last line on stderr reads "N matches".
)";
}

void RunSearchCommand(Session& session, const SearchCommand& command, Ui& ui, bool raw,
                      std::ostream& out, std::ostream& err) {
    Search search(session);
    const SearchRec request = CheckedRequest(session, command, ui, raw, search);
    std::int32_t maxHits = command.MaxHits.value_or(session.CommonConfig.MaximumHits);
    const bool resultFile = command.Format == HitFormat::Text || command.Format == HitFormat::Html;
    const OutputOptions& options = command.Output.Options;
    if (resultFile && options.MaxLines > 0 && (maxHits <= 0 || options.MaxLines < maxHits))
        maxHits = options.MaxLines;
    std::int64_t printed = 0;
    if (resultFile) {
        ResultBytes bytes(command.Output, out);
        const ResultWriter writer(session, options, command.Language, session.LanguagesCount,
                                  request.Terms.front());
        bytes.Write(writer.Head());
        BatchSink sink(session, command.Language,
                       [&](Concordance& batch, int i, std::int64_t number) {
                           bytes.Write(writer.LineBytes(batch, i, static_cast<int>(number)));
                       });
        search.Run({.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit}, sink);
        bytes.Write(writer.Tail());
        bytes.Commit();
        printed = sink.Printed();
    } else {
        BatchSink sink(session, command.Language,
                       HitPrinter(session, command.Language, command.Format, raw, out));
        search.Run({.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit}, sink);
        printed = sink.Printed();
    }
    out.flush();
    err << printed << " matches\n";
}

std::unique_ptr<Concordance> SearchToHit(Session& session, const SearchCommand& command, Ui& ui,
                                         bool raw, std::int32_t hit) {
    Search search(session);
    CheckedRequest(session, command, ui, raw, search);
    auto result = std::make_unique<Concordance>(session, command.Language);
    search.Run({.MaxHits = hit}, *result);
    result->Finish();
    if (result->Count() < hit)
        throw Error("There is no hit " + std::to_string(hit) + ".");
    return result;
}

} // namespace tavrinel::cli
