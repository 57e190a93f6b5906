/*
 * Parses and runs the `freq` and `collocates` commands. Each parser fills a FreqOverrides from the
 * command line. Each run first writes those overrides into the chosen language's frequency
 * settings held by the session, loading a stop list if one is named, and only then builds its
 * table. `freq` prints the corpus word list. `collocates` reuses the search parser with extra
 * options, searches every hit, counts the collocates of the hits and prints the table row by row,
 * each line passed through CorpusText with the language and `raw`.
 */
#include "cli/cli_freq.h"

#include "cli/cli_options.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "results/collocation.h"
#include "results/concordance.h"
#include "scan/word_list.h"
#include "search/search_engine.h"
#include "session/session.h"

#include <ostream>

namespace tavrinel::cli {
namespace {

/// The options of the frequency settings that both commands take; --span only with `span`.
std::vector<OptionSpec> OverrideSpecs(FreqOverrides& overrides, bool span) {
    // Every lambda captures `overrides` by reference, so the returned specs must not be used after
    // the FreqOverrides they fill is gone; here that is the command being parsed.
    std::vector<OptionSpec> options = {
        {"--stop-list", true, [&overrides](const std::string& v) { overrides.StopListFile = v; }},
    };
    if (span)
        options.push_back({"--span", true, [&overrides](const std::string& v) {
                               // The span is the number of words on each side of the hit, limited
                               // to 1 to 4 as the usage text says.
                               overrides.CollocateSpan = ParseNumber(v, 1, 4, "--span");
                           }});
    return options;
}

/// The stop list file's words, from UTF-8 into the language's code page unless `raw`.
void LoadStopList(Session& session, int language, const std::string& file, Ui& ui, bool raw) {
    // The stop list belongs to the session's language and is changed in place; its file name is
    // set before the load reads it.
    StopList& list = session.Language(language).StopList;
    list.SetFileName(file);
    // With `raw` no code page is passed, so the file's words are not converted from UTF-8.
    const CodePage* page =
        raw ? nullptr : &LanguageCodePageTable(session.Language(language).Language);
    // LoadFromFile is handed the ui; a false result stops the run with SilentAbort, which carries
    // no text of its own.
    if (!list.LoadFromFile(page, ui))
        throw SilentAbort();
    list.SetActive(true);
}

/// The overrides applied to the language's frequency settings for this run.
void ApplyOverrides(Session& session, int language, const FreqOverrides& overrides, Ui& ui,
                    bool raw) {
    // `language` is 0-based here, so the message's "1 to N" matches the 1-based --lang. Only the
    // upper bound is checked: freq's parser already bounds --lang, but collocates takes its
    // language from the search parser.
    if (language >= session.LanguagesCount)
        throw UsageError("--lang takes a language from 1 to " +
                         std::to_string(session.LanguagesCount));
    FreqSettings& settings = session.FreqSettings[language];
    // value_or keeps the current setting when an option was not given, so only the given overrides
    // change the session's settings.
    settings.MaximumLines = overrides.MaximumLines.value_or(settings.MaximumLines);
    settings.MinimumFrequency = overrides.MinimumFrequency.value_or(settings.MinimumFrequency);
    settings.CollocateSpan = overrides.CollocateSpan.value_or(settings.CollocateSpan);
    // An empty StopListFile leaves both the list and CountAllWords as they were; CountAllWords is
    // cleared only when a stop list is loaded.
    if (!overrides.StopListFile.empty()) {
        LoadStopList(session, language, overrides.StopListFile, ui, raw);
        settings.CountAllWords = false;
    }
}

// Appended to both usage texts, so the --stop-list help is written once.
const char* kFreqCommonHelp =
    R"(  --stop-list FILE           leave out the words of FILE (one word a line, UTF-8 or the
                             language's code page); a file that cannot be read stops
                             with "Unable to load stop-list words from file"
)";

} // namespace

FreqCommand ParseFreqCommand(const std::vector<std::string>& args, int languagesCount) {
    FreqCommand command;
    std::vector<OptionSpec> options = OverrideSpecs(command.Overrides, false);
    FreqOverrides& overrides = command.Overrides;
    // The lambdas capture `command` by reference; they run inside ParseArguments, before `command`
    // is returned. --lang turns the 1-based value into a 0-based index.
    options.push_back({"--lang", true, [&](const std::string& v) {
                           command.Language = ParseNumber(v, 1, languagesCount, "--lang") - 1;
                       }});
    options.push_back(Flag("--alpha", command.Alphabetical));
    options.push_back({"--max", true, [&](const std::string& v) {
                           // 0 means all lines, as the usage text says.
                           overrides.MaximumLines = ParseNumber(v, 0, kMaximumLinesCap, "--max");
                       }});
    options.push_back({"--min", true, [&](const std::string& v) {
                           overrides.MinimumFrequency = ParseNumber(v, 1, 2147483647, "--min");
                       }});
    ArgumentRules rules;
    // freq takes no positional argument; the first leftover one is named in the error.
    rules.Unexpected = [](std::span<const std::string> rest) {
        return "freq: unexpected argument " + rest.front();
    };
    ParseArguments(args, options, rules);
    return command;
}

CollocatesCommand ParseCollocatesCommand(const std::vector<std::string>& args, int languagesCount) {
    CollocatesCommand command;
    std::vector<OptionSpec> extra = OverrideSpecs(command.Overrides, true);
    // --rows sets the same MaximumLines that freq's --max sets; in collocates, --max belongs to
    // the search options.
    extra.push_back({"--rows", true, [&](const std::string& v) {
                         command.Overrides.MaximumLines =
                             ParseNumber(v, 0, kMaximumLinesCap, "--rows");
                     }});
    try {
        command.Search = ParseSearchCommand(args, languagesCount, extra);
    } catch (const UsageError& error) {
        // The search's parser names its own command in its messages.
        std::string message = error.what();
        // "search" is six characters, so "search: unexpected argument x" becomes "collocates:
        // unexpected argument x".
        if (message.starts_with("search"))
            message.replace(0, 6, "collocates");
        throw UsageError(message);
    }
    const SearchCommand& search = command.Search;
    // Tsv is treated as the unset format, so an explicit `--format tsv` passes this check.
    if (search.Format != HitFormat::Tsv || search.Sort || search.Tracked)
        throw UsageError("collocates takes no --format, --sort or --tracked");
    return command;
}

void RunFreqCommand(Session& session, const FreqCommand& command, Ui& ui, bool raw,
                    std::ostream& out) {
    // The overrides must be applied before the word list is built, or it would use the old
    // settings.
    ApplyOverrides(session, command.Language, command.Overrides, ui, raw);
    std::optional<WordListRecords> rows =
        CorpusWordList(session, command.Language, command.Alphabetical, {});
    // An empty optional means the language has no corpus word list.
    if (!rows)
        throw Error("The corpus has no word list for this language.");
    for (const std::string& line : WordListLines({GridCells(*rows, true, 0)}, {}))
        out << CorpusText(session, command.Language, line, raw) << '\n';
}

void RunCollocatesCommand(Session& session, const CollocatesCommand& command, Ui& ui, bool raw,
                          std::ostream& out) {
    const int language = command.Search.Language;
    ApplyOverrides(session, language, command.Overrides, ui, raw);
    std::unique_ptr<Concordance> result = SearchAllHits(session, command.Search, ui, raw);
    ConcordItems& items = result->Items(language);
    // A false result from CountCollocates stops with SilentAbort and prints no table.
    if (!CountCollocates(items, ui))
        throw SilentAbort();
    CollocTable table = MakeCollocTable(items);
    for (const std::vector<CollocCell>& row : table.Rows) {
        std::string line;
        // Each cell gives two tab-separated fields. For example, the cells ("the", 12) and an
        // empty one give "12\tthe\t\t": the empty cell keeps its two empty fields, so the columns
        // stay in line.
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += '\t';
            if (!row[i].Word.empty())
                line += std::to_string(row[i].Count);
            line += '\t' + row[i].Word;
        }
        // The whole row is converted in one call once it is built.
        out << CorpusText(session, language, line, raw) << '\n';
    }
}

std::string FreqUsageText() {
    return std::string(
               R"(usage: tavrinel-cli SOURCE... freq [--lang N] [--alpha] [--max N] [--min N]
                                  [--stop-list FILE]

Prints the corpus word list of one language as the word list window shows it, after the
frequency filter (minimum and maximum frequency, stop list): one line per word,
"count<TAB>pct<TAB>word", pct the word's share of the language's words ("%1.4f%").

  --lang N                   language N (1-based, default 1)
  --alpha                    alphabetical order (default: most frequent first)
  --max N                    at most N lines (0 = all; default: the settings' "MaximumLines")
  --min N                    leave out words counted fewer than N times (default: the
                             settings' "MinimumFrequency")
)") + kFreqCommonHelp;
}

std::string CollocatesUsageText() {
    return std::string(
               R"(usage: tavrinel-cli SOURCE... collocates [SEARCH OPTIONS] [--span N] [--rows N]
                                        [--stop-list FILE] PATTERN

Searches PATTERN and prints the collocation table of the hits as "Frequency Statistics"
shows it: the words found at each position around the search term, most frequent first,
after the frequency filter. One line per row; per position, from the leftmost (NL) to the
rightmost (NR), a "count<TAB>word" pair, both empty where a position has run out.

  SEARCH OPTIONS             --lang --syntax --case --sentence --skip-equal --max --every
                             --context --heading --left --right, as "search --help" tells
                             (no --format, --sort or --tracked)
  --span N                   N words each side, 1 to 4 (default: the settings'
                             "CollocateSpan")
  --rows N                   at most N + 1 rows (0 = all; default: the settings'
                             "MaximumLines")
)") + kFreqCommonHelp;
}

} // namespace tavrinel::cli
