/*
 * Parses the `lines` command's options, supplies its help text and prints one corpus file's lines
 * or their count. ParseLinesOptions turns the arguments into a LinesOptions, checking number
 * ranges and that --to is not before --from. PrintLines then checks the language and file against
 * the session, opens the file's line list, waits for its count, sets the suppression and writes
 * lines From..To, in UTF-8 unless raw. Language and file are held 0-based while From and To stay
 * 1-based, so PrintLines subtracts one only when it fetches a line.
 */
#include "cli/cli_lines.h"

#include "cli/cli_options.h"
#include "platform/code_page.h"
#include "results/file_strings.h"
#include "session/session.h"

#include <limits>
#include <ostream>
#include <sstream>

namespace tavrinel::cli {
namespace {

// Builds the suppression from a comma list: each name sets one kind, and SetSuppressed answering
// false, as it does for a third kind, becomes a usage error. An empty value reads no name at all
// and suppresses nothing.
ExtractOptions ParseSuppression(const std::string& value) {
    ExtractOptions options;
    std::stringstream in(value);
    for (std::string name; std::getline(in, name, ',');) {
        // The throw in the last branch makes any other name a usage error that quotes it,
        // including the empty name that ",tags" yields first.
        Suppress which = name == "tags"       ? Suppress::Tags
                         : name == "wordtags" ? Suppress::WordTags
                         : name == "words"    ? Suppress::Words
                                              : throw UsageError("--suppress takes tags, wordtags "
                                                                    "and words, not \"" +
                                                                 name + "\"");
        if (!SetSuppressed(options, which, true))
            throw UsageError("--suppress takes at most two of tags, wordtags and words");
    }
    return options;
}

} // namespace

LinesOptions ParseLinesOptions(const std::vector<std::string>& args, int languagesCount) {
    LinesOptions options;
    // Files and lines get no upper bound of their own here; kMax only keeps the number within
    // int32, and PrintLines checks the file against the corpus later.
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    const OptionSpec specs[] = {
        {"--lang", true,
         [&](const std::string& v) {
             // Only --lang knows its range at parse time; the value is stored 0-based, so --lang 2
             // gives Language 1.
             options.Language = ParseNumber(v, 1, languagesCount, "--lang") - 1;
         }},
        {"--file", true,
         [&](const std::string& v) { options.File = ParseNumber(v, 1, kMax, "--file") - 1; }},
        Flag("--count", options.Count),
        {"--from", true,
         [&](const std::string& v) { options.From = ParseNumber(v, 1, kMax, "--from"); }},
        {"--to", true, [&](const std::string& v) { options.To = ParseNumber(v, 1, kMax, "--to"); }},
        {"--suppress", true,
         [&](const std::string& v) { options.Suppression = ParseSuppression(v); }},
    };
    // Positional is left unset, so any argument that is no option of the table, with a dash or
    // without, is reported as unexpected.
    ArgumentRules rules;
    rules.Unexpected = [](std::span<const std::string> rest) {
        return "lines: unexpected argument " + rest.front();
    };
    ParseArguments(args, specs, rules);
    // Refuses a reversed range such as --from 5 --to 3; with --to absent, the range runs to the
    // last line.
    if (options.To && *options.To < options.From)
        throw UsageError("--to must not be before --from");
    return options;
}

std::string LinesUsageText() {
    return R"(usage: tavrinel-cli SOURCE... lines [OPTIONS]

Reads one corpus file line by line, as the corpus text window shows it, without scanning the
corpus. Line breaks are LF, CR or CR LF; a line's text leaves its break out.

  --lang N                   the file's language (1-based, default 1)
  --file K                   the K-th file of that language (1-based, default 1)
  --count                    print the number of lines only: the line starts, so a file that
                             ends with a line break counts one more (empty) line than wc -l
  --from I --to J            print lines I to J (1-based, inclusive, as sed -n I,Jp; default
                             every line)
  --suppress tags,wordtags,words
                             leave out normal tags, word tags or words (at most two)

Each line printed ends with a line feed, except the file's last line.
)";
}

void PrintLines(const Session& session, const LinesOptions& options, bool raw, std::ostream& out) {
    // Language and file are checked here against the session, because the parser only knew the
    // language count; both are 0-based, so --lang 5 with four languages arrives as 4 and is
    // refused.
    if (options.Language >= session.LanguagesCount)
        throw UsageError("--lang takes a language from 1 to " +
                         std::to_string(session.LanguagesCount));
    const int files = session.Language(options.Language).FileCount();
    if (options.File >= files)
        throw UsageError("--file takes a file from 1 to " + std::to_string(files));
    std::unique_ptr<FileStrings> lines = OpenFileStrings(session, options.Language, options.File);
    // Waits for the line count, which both the --count answer and the end of the range below read.
    lines->WaitCounted();
    if (options.Count) {
        out << lines->Count() << '\n';
        return;
    }
    // Each of the three kinds is set on or off explicitly from the parsed suppression.
    for (Suppress s : {Suppress::Tags, Suppress::WordTags, Suppress::Words})
        lines->SetSuppression(s, IsSuppressed(options.Suppression, s));
    // A --to past the end is clamped: a 10-line file with --to 50 prints lines From to 10, and a
    // From past the end prints nothing.
    const int last = std::min(options.To.value_or(lines->Count()), lines->Count());
    const CodePage& page = lines->TextCodePage();
    for (int n = options.From; n <= last; ++n) {
        std::string text = lines->Get(n - 1);
        out << (raw ? text : page.ToUtf8(text));
        // No line feed follows the file's last line: on a 10-line file, --to 9 ends with a line
        // feed and --to 10 does not.
        if (n < lines->Count())
            out << '\n';
    }
}

} // namespace tavrinel::cli
