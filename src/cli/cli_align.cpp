/*
 * Prints the `align` listing: for each language paired with the pivot, each file pair and each
 * item number k up to the longer side's count, one tab-separated line holding both sides'
 * positions and, with --text, both sides' text. ParseAlignOptions turns `--pair` and `--text` into
 * the AlignOptions that PrintAlignment reads. PrintSide writes one side of a line and, for text,
 * reads the span through SegmentText, then converts it to UTF-8 by the language's code page unless
 * raw. A pair is printed only when both its list and its DoubleAlignIndex exist.
 */
#include "cli/cli_align.h"

#include "cli/cli_options.h"
#include "platform/code_page.h"
#include "session/session.h"
#include "settings/languages.h"

#include <ostream>

namespace tavrinel::cli {
namespace {

/// The bytes of [start, end) of a file with every run of spaces, tabs and line breaks as one
/// space; empty for an empty or inverted span.
std::string SegmentText(SynchroStream& file, std::int32_t start, std::int32_t end) {
    // max(0, end - start) makes an inverted span read nothing; the buffer is then cut to what
    // LockedRead returned, so a read that stops short at the file's end leaves no trailing zero
    // bytes.
    std::string bytes(static_cast<std::size_t>(std::max(0, end - start)), '\0');
    bytes.resize(static_cast<std::size_t>(
        file.LockedRead(start, bytes.data(), static_cast<std::int32_t>(bytes.size()))));
    std::string text;
    for (char c : bytes) {
        // A blank is added only when the text so far does not already end in a space, so every
        // run, leading or trailing too, becomes one space: "\n a\t\tb" gives " a b".
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            text += c;
        else if (text.empty() || text.back() != ' ')
            text += ' ';
    }
    return text;
}

/// Start and end of item k of a side, and with `text` the item's text; "-" when there is none.
void PrintSide(const Session& session, int language, int file, const AlignIndex& side,
               std::int32_t k, const AlignOptions& options, bool raw, std::ostream& out,
               std::string& text) {
    // PrintAlignment runs k up to the larger side's count, so the shorter side runs out first and
    // prints two dashes, with "-" as its text.
    if (k >= side.Count()) {
        out << "\t-\t-";
        text = "-";
        return;
    }
    AlignRec item = side.GetItem(k);
    out << '\t' << item.StartPos << '\t' << item.EndPos;
    if (!options.Text)
        return;
    const ConcordConfig& c = session.Language(language);
    // The file number is shared by both languages: pair lists are indexed by file, so file k of
    // the pivot is paired with file k of the other language.
    text = SegmentText(*c.Files[static_cast<std::size_t>(file)].Stream, item.StartPos, item.EndPos);
    if (!raw)
        text = LanguageCodePageTable(c.Language).ToUtf8(text);
}

} // namespace

AlignOptions ParseAlignOptions(const std::vector<std::string>& args, int languagesCount) {
    AlignOptions options;
    auto pair = [&](const std::string& value) {
        // Only a single digit from 2 to 4 is accepted, and none above languagesCount: with 3
        // languages "4" is refused, and "10" is refused for its length. The language is stored
        // 1-based.
        bool digit = value.size() == 1 && value[0] >= '2' && value[0] <= '4';
        if (!digit || value[0] - '0' > languagesCount)
            throw UsageError("--pair takes a language from 2 to " + std::to_string(languagesCount));
        options.Language = value[0] - '0';
    };
    const OptionSpec specs[] = {Flag("--text", options.Text), {"--pair", true, pair}};
    ParseArguments(args, specs, RefusingWith([](const std::string& argument) {
                       return "align takes [--pair L] [--text], not " + argument;
                   }));
    return options;
}

void PrintAlignment(const Session& session, const AlignOptions& options, bool raw,
                    std::ostream& out) {
    const ConcordConfig& pivot = session.Language(0);
    for (int language = 1; language < session.LanguagesCount; ++language) {
        const auto& list = session.AlignPairs[static_cast<std::size_t>(language - 1)];
        // AlignPairs is indexed by language - 1 because the pivot has no pair with itself; --pair
        // holds the 1-based number, so 0-based language 2 matches only --pair 3.
        if (!list || (options.Language && *options.Language != language + 1))
            continue;
        for (int file = 0; file < static_cast<int>(list->size()); ++file) {
            const DoubleAlignIndex* pair = (*list)[static_cast<std::size_t>(file)].get();
            if (!pair)
                continue;
            std::int32_t count = std::max(pair->PivotIndex->Count(), pair->OtherIndex->Count());
            for (std::int32_t k = 0; k < count; ++k) {
                std::string pivotText, otherText;
                // The pair column is 1-based, e.g. language index 2 prints "1-3"; the file column
                // always uses the pivot file's name.
                out << "1-" << language + 1 << '\t'
                    << pivot.Files[static_cast<std::size_t>(file)].Entry.Name << '\t' << k;
                PrintSide(session, 0, file, *pair->PivotIndex, k, options, raw, out, pivotText);
                PrintSide(session, language, file, *pair->OtherIndex, k, options, raw, out,
                          otherText);
                if (options.Text)
                    out << '\t' << pivotText << '\t' << otherText;
                out << '\n';
            }
        }
    }
}

} // namespace tavrinel::cli
