#include "cli/cli_search.h"

#include "cli/cli_options.h"
#include "config/common_config.h"

#include <charconv>

namespace tavrinel::cli {
namespace {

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

std::uint8_t ParseSyntax(const std::string& value) {
    if (value == "text")
        return synText;
    if (value == "regex")
        return synRegex;
    if (value == "tag")
        return synTag;
    throw UsageError("--syntax must be text, regex or tag");
}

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
        const char* name;
        ContextKind kind;
    };
    const Kind kinds[] = {{"chars", ctxCharacters},
                          {"words", ctxWords},
                          {"lines", ctxLines},
                          {"sentence", ctxSentences},
                          {"segment", ctxSegments}};
    std::size_t colon = value.find(':');
    std::string name = value.substr(0, colon);
    for (const Kind& k : kinds) {
        if (name != k.name)
            continue;
        bool sized = k.kind <= ctxLines;
        if (sized != (colon != std::string::npos))
            break;
        command.contextType = k.kind;
        if (sized) {
            const ContextSizeLimit& limit = kContextSizeLimits[k.kind];
            command.contextSize = ParseNumber(value.substr(colon + 1), limit.Minimum, limit.Maximum,
                                              "--context " + name);
        }
        return;
    }
    throw UsageError("--context must be chars:N, words:N, lines:N, sentence or segment");
}

} // namespace

SearchCommand ParseSearchCommand(const std::vector<std::string>& args, int languagesCount) {
    SearchCommand command;
    bool havePattern = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--lang")
            command.language = ParseNumber(value(), 1, languagesCount, a) - 1;
        else if (a == "--syntax")
            command.syntax = ParseSyntax(value());
        else if (a == "--case")
            command.caseSensitive = true;
        else if (a == "--sentence")
            command.sentenceMode = true;
        else if (a == "--skip-equal")
            command.skipEqual = true;
        else if (a == "--max")
            command.maxHits = ParseNumber(value(), 0, 2147483647, a);
        else if (a == "--every")
            command.every = ParseNumber(value(), 1, 16000, a);
        else if (a == "--context")
            ParseContext(value(), command);
        else if (a == "--heading") {
            const std::string& v = value();
            std::size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                throw UsageError("--heading expects NAME=PATTERN");
            command.heading = {v.substr(0, eq), v.substr(eq + 1)};
        } else if (a == "--left")
            command.left = value();
        else if (a == "--right")
            command.right = value();
        else if (a == "--format")
            command.format = ParseFormat(value());
        else if (a.starts_with("--") || havePattern)
            throw UsageError("search: unexpected argument " + a);
        else {
            command.pattern = a;
            havePattern = true;
        }
    }
    if (!havePattern)
        throw UsageError("search needs a PATTERN");
    if (command.right && !command.left)
        throw UsageError("--right needs --left");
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

tsv: one line per hit: n, lang, file, start, end, line (1-based), left, key, right, then for
every other language seg_start, seg_end and the aligned text ("N/A" when there is none);
tabs and line breaks inside texts are written as spaces. kwic: readable columns. json: one
object per line with the same fields. The last line on stderr reads "N matches".
)";
}

} // namespace tavrinel::cli
