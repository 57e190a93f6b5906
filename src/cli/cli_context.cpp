/*
 * Parses and runs the two one-hit commands, larger-context and match-info. Both parsers go through
 * ParseOneHit, which adds --hit (and, for larger-context only, --size) to the search options and
 * refuses a missing --hit or a changed --format. Both printers rerun the search up to hit N with
 * SearchToHit, then take that hit's item from the searched language's concordance items. Corpus
 * text is converted to UTF-8 through the language's code page unless raw output was asked for.
 */
#include "cli/cli_context.h"

#include "cli/cli_options.h"
#include "platform/code_page.h"
#include "results/concordance.h"
#include "results/larger_context.h"
#include "results/match_info.h"
#include "session/session.h"
#include "settings/languages.h"

#include <ostream>

namespace tavrinel::cli {
namespace {

OneHitCommand ParseOneHit(const std::vector<std::string>& args, int languagesCount,
                          const std::string& name, bool sized) {
    OneHitCommand command;
    // The callbacks capture `command` by reference and run inside ParseSearchCommand.
    // `command.Search` is assigned only after that call returns, so the Hit and Size they set are
    // kept.
    std::vector<OptionSpec> extra = {{"--hit", true, [&](const std::string& v) {
                                          // The upper bound is the largest std::int32_t, so any
                                          // accepted value fits in Hit.
                                          command.Hit = ParseNumber(v, 1, 2147483647, "--hit");
                                      }}};
    if (sized)
        extra.push_back({"--size", true, [&](const std::string& v) {
                             // The range check alone lets 15 through. The remainder test then
                             // leaves only 10, 20 and 30, because 15 % 10 is 5.
                             command.Size = ParseNumber(v, 10, 30, "--size");
                             if (*command.Size % 10 != 0)
                                 throw UsageError("--size takes 10, 20 or 30");
                         }});
    command.Search = ParseSearchCommand(args, languagesCount, extra);
    // Hit stays at its default 0 only when --hit was never given, because a parsed value is at
    // least 1.
    if (command.Hit == 0)
        throw UsageError(name + " needs --hit N");
    // Tsv is treated as the unchanged default. Any other format means --format was given, and
    // these commands print their own layout instead.
    if (command.Search.Format != HitFormat::Tsv)
        throw UsageError(name + " takes no --format");
    return command;
}

/// Text of a language for the console: UTF-8 unless `raw`.
std::string Shown(const Session& session, int language, const std::string& bytes, bool raw) {
    // With raw set, the corpus bytes are printed exactly as stored.
    return raw ? bytes : LanguageCodePageTable(session.Language(language).Language).ToUtf8(bytes);
}

} // namespace

OneHitCommand ParseLargerContext(const std::vector<std::string>& args, int languagesCount) {
    return ParseOneHit(args, languagesCount, "larger-context", true);
}

OneHitCommand ParseMatchInfo(const std::vector<std::string>& args, int languagesCount) {
    return ParseOneHit(args, languagesCount, "match-info", false);
}

std::string LargerContextUsageText() {
    return R"(usage: tavrinel-cli SOURCE... larger-context [search options] --hit N [--size 10|20|30] PATTERN

Runs the search as `search` does and prints the larger context of hit N (1-based): the corpus
text from K x 512 positions before the hit to K x 512 after it, the hit in [[ ]]. K is --size
(default: the settings' BigContextSize). The search options are those of `search --help`.
)";
}

std::string MatchInfoUsageText() {
    return R"(usage: tavrinel-cli SOURCE... match-info [search options] --hit N PATTERN

Runs the search as `search` does and prints the "Info" of hit N (1-based), one
`name<TAB>value` line each: Match, File, Absolute Line, Page, Line, Segment, then every
tracked tag. The search options are those of `search --help`.
)";
}

void PrintLargerContext(Session& session, const OneHitCommand& command, Ui& ui, bool raw,
                        std::ostream& out) {
    auto result = SearchToHit(session, command.Search, ui, raw, command.Hit);
    const int language = command.Search.Language;
    ConcordItems& items = result->Items(language);
    // Hit is 1-based and the items are 0-based, so --hit 3 reads item 2.
    const ConcordItem& item = items.Item(command.Hit - 1);
    // Without --size, the half-width comes from the session's BigContextSize. The admitted filter
    // copies the tag and word suppressions of the result items, so the window text hides what the
    // hit list hides.
    const LargerContext context = ReadLargerContext(
        session.Language(language), session.CommonConfig, item,
        command.Size.value_or(session.BigContextSize),
        AdmittedUnless(items.SuppressNormalTags, items.SuppressSpecialTags, items.SuppressWords));
    out << Shown(session, language, MarkedLargerContext(context), raw) << "\n";
}

void PrintMatchInfo(Session& session, const OneHitCommand& command, Ui& ui, bool raw,
                    std::ostream& out) {
    auto result = SearchToHit(session, command.Search, ui, raw, command.Hit);
    const int language = command.Search.Language;
    const MatchInfo info = MatchInfoOf(session, result->Items(language).Item(command.Hit - 1));
    // Only the File value is printed as it is. Every other value passes through Shown.
    for (const auto& [name, value] : MatchInfoRows(info))
        out << name << '\t' << (name == "File" ? value : Shown(session, language, value, raw))
            << '\n';
}

} // namespace tavrinel::cli
