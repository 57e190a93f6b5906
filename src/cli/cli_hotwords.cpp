/*
 * Implements `hotwords`. The parser takes --in, --choose and --translations and hands everything
 * else to the search parser. The run searches the pattern without gathering context words, then
 * reads the stored indexes and has ResultHotWords list candidate words of language In, scored
 * against that language's corpus. Without --choose the candidates are printed one per line. With
 * it, the named words are applied as hot words and every line is printed through a BatchPrinter as
 * `search` prints it, with the attached hits. Messages and the match count go to `err`.
 */
#include "cli/cli_hotwords.h"

#include "base/text_utils.h"
#include "cli/cli_batch_printer.h"
#include "cli/cli_hit_output.h"
#include "cli/cli_options.h"
#include "cli/cli_parallel.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/stop_request.h"
#include "results/concordance.h"
#include "results/hot_words.h"
#include "search/handed_off_sink.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/languages.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace tavrinel::cli {
namespace {

/// One listed candidate: "score word a c flagged", the score as "%.2f".
void WriteCandidate(std::ostream& out, const std::string& word, const FreqItem& candidate,
                    const FreqList& corpus) {
    char score[64];
    // "%.2Lf" formats a long double; c is printed as 0 when the candidate is not in the corpus
    // list.
    std::snprintf(score, sizeof score, "%.2Lf", candidate.Score);
    const FreqItem* inCorpus = corpus.FindWord(candidate.Word);
    out << score << '\t' << word << '\t' << candidate.Count << '\t'
        << (inCorpus ? inCorpus->Count : 0) << '\t' << (candidate.Flagged ? 1 : 0) << '\n';
}

/// The listed candidates named by `words` (typed in UTF-8 unless `raw`); an unlisted word is
/// wrong usage.
std::vector<FreqItem> Chosen(const Session& session, int language, const CandidateList& listed,
                             const std::vector<std::string>& words, bool raw) {
    const CodePage& page = LanguageCodePageTable(session.Language(language).Language);
    const FreqList& corpus = *session.Language(language).FreqList;
    std::vector<FreqItem> chosen;
    for (const std::string& typed : words) {
        // The typed word is converted from UTF-8 into the language's code page unless `raw`. It is
        // then matched with the corpus list's own comparison, not byte equality. The first match
        // is taken, and a word typed twice is chosen twice.
        const std::string word = raw ? typed : page.FromUtf8(typed);
        auto found = std::ranges::find_if(listed.Items, [&](const FreqItem& candidate) {
            return corpus.CompareWords(candidate.Word, word) == 0;
        });
        if (found == listed.Items.end())
            throw UsageError("hotwords: --choose: \"" + typed + "\" is not among the words listed");
        chosen.push_back(*found);
    }
    return chosen;
}

} // namespace

HotWordsCommand ParseHotWordsCommand(const std::vector<std::string>& args, int languagesCount) {
    HotWordsCommand command;
    std::vector<std::string> search;
    // Only --in and --choose take a value; the pattern and every search option pass through to
    // ParseSearchCommand. A repeated option keeps its last value, and --in turns the 1-based value
    // into a 0-based index.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--in" || arg == "--choose";
        // Checked before `args[++i]`, so a trailing option never reads past the end.
        if (takesValue && i + 1 == args.size())
            throw UsageError(arg + " needs a value");
        if (arg == "--in")
            command.In = ParseNumber(args[++i], 1, languagesCount, "--in") - 1;
        else if (arg == "--choose")
            command.Choose = SplitCommas(args[++i]);
        else if (arg == "--translations")
            command.Translations = true;
        else
            search.push_back(arg);
    }
    command.Search = ParseSearchCommand(search, languagesCount);
    // The search options are parsed first, so their usage errors are reported before this one. A
    // negative In is taken to mean --in was not given.
    if (command.In < 0)
        throw UsageError("hotwords needs --in N, the language whose words are proposed");
    if (command.In == command.Search.Language)
        throw UsageError("hotwords: --in must name another language than the searched one");
    return command;
}

std::string HotWordsUsageText() {
    return R"(usage: tavrinel-cli SOURCE... hotwords [SEARCH OPTIONS] --in N [--translations]
           [--choose W,...] PATTERN

Searches PATTERN as `search` does (see `search --help` for the options; --max limits the
lines) and proposes the likely translations of it in language N: the words that occur in the
segments of language N aligned with the hits markedly more often than in that language's whole
corpus, scored by log-likelihood, as the result window's "&Hot Words..." chooser lists them:
one tab-separated line per candidate, best first:

  score  word  a  c  flagged

score "%.2f"; a the word's count in the aligned segments (each segment counted once), c its
count in the corpus; flagged 1 when the paradigm option pooled it with related words. The
settings' MinHitsForHotWords, MaxHotWordsCandidates and the language's thresholds apply.

--translations  lists the best word of each translation pass instead (TranslationPasses):
                each pass sets aside the lines whose aligned text holds the word found before.
--choose W,...  applies the listed words W as hot words and prints every line as `search`
                does; json adds "hits":[{"start","end","text","kind":"hot"}] to the aligned
                object of language N, kwic marks them with [[ ]].

The chooser's messages ("There are not enough matches. ...", "No automatic translation
available. ...") go to stderr, the exit status stays 0. --in missing or equal to the searched
language, and a --choose word that is not listed, are wrong usage (exit 1).
)";
}

void RunHotWordsCommand(Session& session, const HotWordsCommand& command, Ui& ui, bool raw,
                        std::ostream& out, std::ostream& err) {
    const SearchCommand& searchCommand = command.Search;
    SearchRec request = PrepareRequest(session, searchCommand, ui, raw);
    Search search(session);
    const PrepareError prepared = search.Prepare(request);
    // An error in preparing the query stops the run with Error, its message converted like corpus
    // text.
    if (prepared.Place != ErrorPlace::None)
        throw Error(CorpusText(session, searchCommand.Language, prepared.Message, raw));
    search.ReadWaitingIndexes();
    Concordance lines(session, searchCommand.Language);
    // No collocates are gathered for these lines.
    lines.CollocatesWanted.fill(false);
    // --max, else the common MaximumHits; a value of 0 or less means no limit.
    const std::int32_t maxHits = searchCommand.MaxHits.value_or(session.CommonConfig.MaximumHits);
    // Hot words count the words of the aligned text, not those around the hits.
    RunHandedOff(search, {.MaxHits = maxHits > 0 ? maxHits : kNoHitLimit, .ContextWords = false},
                 lines);
    // The corpus's frequency lists, which no search reads, wait until now.
    session.ReadAllStoredIndexes();

    const int language = command.In;
    ResultHotWords hotWords(lines);
    // When EnsureCorpusList fails, the run ends here without printing anything.
    if (!hotWords.EnsureCorpusList(language))
        return;
    const CandidateList listed = command.Translations ? hotWords.TranslationCandidates(language)
                                                      : hotWords.HotWordCandidates(language);
    // The chooser's message goes to `err`, but the run goes on and the exit status is not changed.
    if (!listed.Message.empty())
        err << listed.Message << '\n';
    const FreqList& corpus = *session.Language(language).FreqList;
    if (command.Choose.empty()) {
        for (const FreqItem& candidate : listed.Items)
            WriteCandidate(out, CorpusText(session, language, candidate.Word, raw), candidate,
                           corpus);
        return;
    }
    // Chosen throws UsageError for an unlisted word before anything is applied or printed.
    hotWords.Choose(language, Chosen(session, language, listed, command.Choose, raw));
    hotWords.ApplyChosen(language);
    const HitFormat format = searchCommand.Format;
    BatchPrinter printer(
        RecordRenderers(session, raw,
                        [&session, format, raw](Concordance& result, int i, HitRecord& record,
                                                std::ostream& stream) {
                            // TSV ignores attached hits, so they are computed only for kwic and
                            // json.
                            WriteHit(record, format, stream,
                                     format == HitFormat::Tsv
                                         ? std::vector<AttachedHits>()
                                         : AttachedToLine(session, result, i, record, raw));
                        }),
        WriteTo(out));
    printer.PrintAll(lines);
    // The printed lines are flushed before a stop request is checked, so they reach `out` even
    // when the stop throws.
    out.flush();
    ThrowIfStopRequested();
    // The match count goes to `err`, so `out` holds only the records.
    err << lines.Count() << " matches\n";
}

} // namespace tavrinel::cli
