/*
 * Implements the `parallel` command: parsing splits the arguments at each --with into a first
 * search and further requests, and running prepares them all as search records, checks them
 * together and streams the kept hits out. The first search's options go through
 * ParseSearchCommand, each --with group through ParseFurther with a smaller table. While
 * RunParallelSearch runs, the concordance's OnHitAdded callback records, numbers and writes each
 * new line at once, adding the aligned languages' marked text and hits except for tsv, and clears
 * the concordance every kBatch lines.
 */
#include "cli/cli_parallel.h"

#include "cli/cli_hit_output.h"
#include "cli/cli_options.h"
#include "corpus/thread_readers.h"
#include "platform/error.h"
#include "platform/stop_request.h"
#include "results/concordance.h"
#include "results/parallel_search.h"
#include "search/make_hit.h"
#include "search/parallel_requests.h"
#include "session/session.h"

#include <algorithm>
#include <ostream>

namespace tavrinel::cli {
namespace {

// The one marker that splits the arguments into groups, also used as the option name in
// ParseNumber's message.
constexpr const char* kWith = "--with";

/// The arguments of one `--with` after its language number: options, then the pattern.
FurtherRequest ParseFurther(std::span<const std::string> args, int language) {
    // Only --not and the four search options below are taken after --with N; the pattern reaches
    // request.Pattern through PatternRules.
    FurtherRequest further;
    SearchCommand& request = further.Request;
    request.Language = language;
    const OptionSpec options[] = {
        Flag("--not", further.Negated),
        {"--syntax", true, [&](const std::string& v) { request.Syntax = ParseSyntax(v); }},
        Flag("--case", request.CaseSensitive),
        Flag("--sentence", request.SentenceMode),
        Flag("--skip-equal", request.SkipEqual),
    };
    ParseArguments(args, options, PatternRules(request.Pattern, "parallel"));
    // A group with options but no pattern, as in "--with 2 --case", is refused, naming the
    // language 1-based.
    if (request.Pattern.empty())
        throw UsageError("parallel: --with " + std::to_string(language + 1) + " needs a PATTERN");
    return further;
}

/// The line with every run of a hit (the key word and the secondary hits) in [[ ]].
std::string MarkHits(const std::string& line, const FormatArray& runs) {
    // done only moves forward, so hit runs must come in text order without overlap. For the line
    // "abc def" with one hit run over bytes 4 to 7, the result is "abc [[def]]".
    std::string marked;
    std::size_t done = 0;
    for (const FormatInfo& run : runs) {
        if (!run.Hit && !IsSecondaryHitRun(run))
            continue;
        // BytesOfRun maps the run to a byte range within the line's size.
        const RunBytes bytes = BytesOfRun(run, line.size());
        marked += line.substr(done, bytes.First - done) + "[[" +
                  line.substr(bytes.First, bytes.Count) + "]]";
        done = bytes.First + bytes.Count;
    }
    return marked + line.substr(done);
}

/// The hits attached to an aligned item, in text order.
std::vector<AlignedHit> HitsOf(const Session& session, const ConcordItem& item, bool raw) {
    std::vector<AlignedHit> hits;
    // An item without a hit yields an empty list.
    if (item.HitKind == HitKind::None)
        return hits;
    // Each hit's text is read through the file's rendering reader and labelled "hot" for a hot
    // word, "query" otherwise.
    auto add = [&](std::int32_t start, std::int32_t end, bool hotWord) {
        BufStream& reader = RenderingReader(
            session.Language(item.LangIndex).Files[static_cast<std::size_t>(item.FileIndex)]);
        hits.push_back(
            {start, end,
             CorpusText(session, item.LangIndex, CharacterHitText(reader, start, end), raw),
             hotWord ? "hot" : "query"});
    };
    add(item.HitStart, item.HitEnd, item.HitKind == HitKind::HotWord);
    for (const SubItem& sub : item.SubItems)
        add(sub.HitStart, sub.HitEnd, sub.IsHotWord);
    // The main hit is added before the sub-items, so sorting by Start is what puts them in text
    // order.
    std::ranges::sort(hits, {}, &AlignedHit::Start);
    return hits;
}

} // namespace

ParallelCommand ParseParallelCommand(const std::vector<std::string>& args, int languagesCount) {
    // Everything before the first --with is the first search, so at least one --with is required;
    // --not is refused there because only a further request can be negated.
    const auto with = std::ranges::find(args, kWith);
    if (with == args.end())
        throw UsageError("parallel needs at least one --with N PATTERN");
    const std::vector<std::string> first(args.begin(), with);
    if (std::ranges::find(first, "--not") != first.end())
        throw UsageError("parallel: --not belongs to a request after --with N");
    ParallelCommand command;
    command.First = ParseSearchCommand(first, languagesCount);
    // Each group runs from one --with to the next: "p1 --with 2 p2 --with 3 --not p3" gives groups
    // [2 p2] and [3 --not p3]. A --with at the end, or right before another --with, has no number.
    for (auto group = with; group != args.end();) {
        const auto next = std::find(group + 1, args.end(), kWith);
        if (group + 1 == next)
            throw UsageError("--with needs a language number");
        // The group's first argument is the language, range-checked against the corpus and stored
        // 0-based.
        const int language = ParseNumber(*(group + 1), 1, languagesCount, kWith) - 1;
        command.With.push_back(ParseFurther({group + 2, next}, language));
        group = next;
    }
    return command;
}

std::vector<AttachedHits> AttachedToLine(const Session& session, Concordance& lines, int i,
                                         const HitRecord& record, bool raw) {
    std::vector<AttachedHits> attached;
    for (const AlignedText& aligned : record.Aligned) {
        // Aligned languages are counted from 1 here while the concordance's items and lines are
        // indexed from 0, hence the minus one.
        const int language = aligned.Language - 1;
        const ConcordItem& item = lines.Items(language).Item(i);
        const std::string line = lines.Lines(language).Get(i);
        attached.push_back({HitsOf(session, item, raw),
                            CorpusText(session, language, MarkHits(line, item.Format), raw)});
    }
    return attached;
}

std::string ParallelUsageText() {
    return R"(usage: tavrinel-cli SOURCE... parallel [SEARCH OPTIONS] PATTERN1
           --with N [--not] [--syntax text|regex|tag] [--case] [--sentence] [--skip-equal]
           PATTERN2 [--with M ...]

Runs the desktop "Parallel Search": every hit of PATTERN1 in language --lang (default 1) is
kept when the aligned text of language N holds a match of PATTERN2, or with --not holds none;
each further --with adds a language that must agree too. The options after --with N belong to
that language's request; the search options before PATTERN1 are those of `search` (see
`search --help`), --max counting the kept hits.

Output as `search`: tsv unchanged; kwic shows the matches found in each aligned line in [[ ]];
json adds to each aligned object "hits":[{"start","end","text","kind"}] (kind "query").
The last line on stderr reads "N matches". A language given twice is refused with
"This language must be different.".
)";
}

void RunParallelCommand(Session& session, const ParallelCommand& command, Ui& ui, bool raw,
                        std::ostream& out, std::ostream& err) {
    // The first request leads the list and each further one keeps its --not as Negated; a fault
    // CheckParallelRequests finds in the set is thrown as an Error before any search runs.
    std::vector<SearchRec> requests{PrepareRequest(session, command.First, ui, raw)};
    for (const FurtherRequest& further : command.With) {
        requests.push_back(PrepareRequest(session, further.Request, ui, raw));
        requests.back().Negated = further.Negated;
    }
    if (std::optional<ParallelFault> fault = CheckParallelRequests(requests))
        throw Error(fault->Message);
    // Lines are printed as they come and dropped in batches, so that a run of millions of
    // hits runs in the memory of a few thousand.
    constexpr int kBatch = 4096;
    Concordance lines(session, command.First.Language, ParallelLanguageCount(requests));
    // Collocate counts are switched off for every slot, since none are printed.
    lines.CollocatesWanted.fill(false);
    std::int64_t printed = 0;
    LineRecorder recorder(session, raw);
    lines.OnHitAdded = [&](bool) {
        // The new line is the last one, whose index starts again at 0 after each Clear, while
        // printed keeps numbering the hits across batches.
        const int line = lines.Count() - 1;
        HitRecord& record = recorder.Record(lines, line);
        record.N = ++printed;
        // tsv prints no attached hits: they are not gathered for it.
        const HitFormat format = command.First.Format;
        WriteHit(record, format, out,
                 format == HitFormat::Tsv ? std::vector<AttachedHits>()
                                          : AttachedToLine(session, lines, line, record, raw));
        // The concordance is cleared at exactly kBatch lines, after the line has been written, so
        // the indices used above are still valid when it is read.
        if (lines.Count() == kBatch)
            lines.Clear();
    };
    // --max overrides the settings' MaximumHits; a limit of zero or less means none, passed on as
    // kNoHitLimit.
    const std::int32_t maxHits = command.First.MaxHits.value_or(session.CommonConfig.MaximumHits);
    // A printed record shows the rendered line, not the words around the hit.
    RunParallelSearch(lines, requests,
                      {.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit, .ContextWords = false});
    // Output is flushed before the stop check, so hits printed before a timeout or Ctrl+C reach
    // the output; the "N matches" line follows only when no stop was requested.
    out.flush();
    ThrowIfStopRequested();
    err << printed << " matches\n";
}

} // namespace tavrinel::cli
