/*
 * Runs `align-edit`. ParseAlignEditOptions collects the options and turns each positional argument
 * into an EditStep through ParseEdit. RunAlignEdit opens an AlignEditor on one file pair, applies
 * the steps in order through Apply, saves the workspace if asked, then prints the edited pair with
 * PrintAlignment. The first refused edit throws, so nothing after it is saved or printed. Language
 * and file numbers are 1-based on the command line and held 0-based in AlignEditOptions.
 */
#include "cli/cli_align_edit.h"

#include "cli/cli_align.h"
#include "cli/cli_options.h"
#include "platform/error.h"
#include "session/session.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tavrinel::cli {
namespace {

struct EditName {
    std::string_view Name;
    EditCommand Command;
};

// The names accepted as NAME, matched exactly; undo has no entry because it is accepted only as
// the bare word "undo".
constexpr EditName kEditNames[] = {
    {"split", EditCommand::SplitUnit},
    {"split-sentence", EditCommand::SplitSentence},
    {"merge-next", EditCommand::MergeNextUnit},
    {"merge-next-sentence", EditCommand::MergeNextSentence},
    {"merge-prev", EditCommand::MergePrevUnit},
    {"merge-prev-sentence", EditCommand::MergePrevSentence},
    {"insert-empty", EditCommand::InsertEmptyUnit},
    {"split-section", EditCommand::SplitSection},
    {"merge-section", EditCommand::MergeSection},
    {"align-paragraphs", EditCommand::AlignParagraphs},
};

// from_chars must consume the whole text, so "12x", "", "+3" and a number beyond the int32 range
// all give nullopt, and so does a negative number such as "-1".
std::optional<std::int32_t> NonNegative(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

EditStep ParseEdit(const std::string& text) {
    EditStep step;
    step.Text = text;
    // undo keeps the default Command, Undo, and needs no side or place.
    if (text == "undo")
        return step;
    auto bad = [&]() {
        return UsageError("an edit is NAME:pivot|other:POSITION|#K or undo, not " + text);
    };
    // The second colon is searched for after the first; a missing colon refuses the argument. For
    // "split:pivot:12" the name is "split", the side "pivot" and the place "12"; any further colon
    // falls into the place and makes it fail to parse.
    std::size_t colon1 = text.find(':');
    std::size_t colon2 = colon1 == std::string::npos ? colon1 : text.find(':', colon1 + 1);
    if (colon2 == std::string::npos)
        throw bad();
    std::string_view name(text.data(), colon1);
    std::string_view side(text.data() + colon1 + 1, colon2 - colon1 - 1);
    std::string_view place(text.data() + colon2 + 1);
    auto known = std::find_if(std::begin(kEditNames), std::end(kEditNames),
                              [&](const EditName& e) { return e.Name == name; });
    if (known == std::end(kEditNames) || (side != "pivot" && side != "other"))
        throw bad();
    step.Command = known->Command;
    step.Side = side == "pivot" ? EditorSide::Pivot : EditorSide::Other;
    // A leading '#' gives a unit number, anything else a byte position, so at most one of them is
    // set; a place that does not parse leaves both empty and is refused below. For example,
    // "merge-next:other:#3" sets Unit to 3.
    if (place.starts_with('#'))
        step.Unit = NonNegative(place.substr(1));
    else
        step.Position = NonNegative(place);
    if (!step.Unit && !step.Position)
        throw bad();
    return step;
}

/// Applies one edit; false when the editor refused it.
bool Apply(AlignEditor& editor, const EditStep& step, Confirmation confirmation) {
    // Undo ignores the step's side and is run with the pivot side.
    if (step.Command == EditCommand::Undo)
        return editor.Run(EditCommand::Undo, EditorSide::Pivot);
    // A unit places the cursor through PlaceAtUnit, which can refuse, and a refusal counts as a
    // refused edit; a byte position is placed without a check.
    if (step.Unit && !editor.PlaceAtUnit(step.Side, *step.Unit))
        return false;
    if (step.Position)
        editor.PlaceAt(step.Side, *step.Position);
    // Confirmation is Given with --yes and Ask otherwise; it is passed on to the editor for edits
    // that would destroy the alignment.
    return editor.Run(step.Command, step.Side, confirmation);
}

} // namespace

AlignEditOptions ParseAlignEditOptions(const std::vector<std::string>& args, int languagesCount) {
    AlignEditOptions options;
    auto pair = [&](const std::string& value) {
        // --pair L must lie from 2 to languagesCount and is stored 0-based, so --pair 3 gives 2.
        std::optional<std::int32_t> language = NonNegative(value);
        if (!language || *language < 2 || *language > languagesCount)
            throw UsageError("--pair takes a language from 2 to " + std::to_string(languagesCount));
        options.Language = *language - 1;
    };
    auto file = [&](const std::string& value) {
        std::optional<std::int32_t> number = NonNegative(value);
        // --file N must be at least 1 and is stored as N - 1.
        if (!number || *number < 1)
            throw UsageError("--file takes a file number from 1");
        options.File = *number - 1;
    };
    // Only the file name is kept here; RunAlignEdit fills in the kept indexes at save time.
    auto save = [&](const std::string& value) { options.Save = SaveWorkspaceOptions{value, {}}; };
    const OptionSpec specs[] = {{"--pair", true, pair},
                                {"--file", true, file},
                                Flag("--paragraphs", options.Paragraphs),
                                Flag("--yes", options.Yes),
                                {"--save-workspace", true, save}};
    ArgumentRules rules = RefusingWith([](const std::string& argument) {
        return "align-edit takes [--pair L] [--file N] [--paragraphs] [--yes] "
               "[--save-workspace FILE] EDIT..., not " +
               argument;
    });
    // Every argument that is not an option is an EDIT and is parsed at once, so a malformed edit
    // is a usage error before the corpus is loaded.
    rules.Positional = [&](const std::string& argument) {
        options.Edits.push_back(ParseEdit(argument));
        return true;
    };
    ParseArguments(args, specs, rules);
    // Options alone are refused; there must be at least one edit to apply.
    if (options.Edits.empty())
        throw UsageError("align-edit needs at least one EDIT");
    return options;
}

void RunAlignEdit(Session& session, const AlignEditOptions& options, bool raw, std::ostream& out) {
    // Parsing checked only the command line's ranges, and with a workspace it allowed languages up
    // to kMaxLanguages. Here both numbers are checked against the loaded corpus, with the file
    // counted in the pivot language.
    if (options.Language >= session.LanguagesCount ||
        options.File >= session.Language(0).FileCount())
        throw Error("align-edit: the corpus has no file " + std::to_string(options.File + 1) +
                    " in languages 1 and " + std::to_string(options.Language + 1) + ".");
    AlignEditor editor(session, options.Language, options.File,
                       options.Paragraphs ? EditorMode::Paragraphs : EditorMode::Segments, 0);
    const Confirmation confirmation = options.Yes ? Confirmation::Given : Confirmation::Ask;
    for (const EditStep& step : options.Edits)
        if (!Apply(editor, step, confirmation))
            throw Error("align-edit: " + step.Text + " refused; nothing was saved.");
    // The kept indexes follow the session's own choices, with the last flag set to true, so the
    // save keeps the edited lists as the help text says.
    if (options.Save) {
        SaveWorkspaceOptions save = *options.Save;
        save.Keep = KeepOptions{session.KeepLinesPages, session.KeepWatchedTags,
                                session.KeepFrequency, true};
        SaveWorkspaceCommand(session, save);
    }
    AlignOptions print;
    // AlignOptions counts languages 1-based, so the 0-based Language is shifted back by one. Only
    // this pair is printed, and without text.
    print.Language = options.Language + 1;
    PrintAlignment(session, print, raw, out);
}

std::string AlignEditUsageText() {
    return R"(usage: tavrinel-cli SOURCE... align-edit [--pair L] [--file N] [--paragraphs] [--yes]
                   [--save-workspace FILE] EDIT...

Edits the alignment of one file pair with the alignment editor's rules, then prints the pair
as align does.

  --pair L                 the pair of languages 1 and L (default 2)
  --file N                 the N-th file pair (default 1)
  --paragraphs             edit the paragraphs and sections instead of the aligned segments;
                           an edit of an aligned pair's paragraphs destroys its alignment
  --yes                    answer Yes when an edit would destroy the alignment (else the
                           edit is refused)
  --save-workspace FILE    after all edits, write the corpus as a workspace keeping the
                           edited lists

EDIT is NAME:SIDE:PLACE or undo. NAME: split, split-sentence, merge-next,
merge-next-sentence, merge-prev, merge-prev-sentence, insert-empty, split-section,
merge-section, align-paragraphs. SIDE: pivot or other. PLACE: a byte position of the file
(the cursor; its section is shown) or #K, unit K of the file as align numbers it (the cursor
at its start). A refused edit exits with status 2 naming it; nothing is saved.
)";
}

} // namespace tavrinel::cli
