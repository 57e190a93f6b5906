#pragma once
/// \file
/// The `align-edit` command of tavrinel-cli: edits of one file pair with the alignment editor's
/// own rules, then the alignment printed as `align` prints it.

#include "align/align_editor.h"
#include "cli/cli_workspace.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {
class Session;
}

namespace tavrinel::cli {

/// One EDIT argument: `NAME:SIDE:PLACE` or `undo`.
struct EditStep {
    std::string Text; ///< the argument as given, for messages
    EditCommand Command = EditCommand::Undo;
    EditorSide Side = EditorSide::Pivot;
    std::optional<std::int32_t> Position; ///< a byte position
    std::optional<std::int32_t> Unit;     ///< `#K`: unit K of the file
};

struct AlignEditOptions {
    int Language = 1; ///< --pair L: the other language (1..3)
    int File = 0;     ///< --file N (1-based on the command line)
    bool Paragraphs = false;
    bool Yes = false;
    std::optional<SaveWorkspaceOptions> Save;
    std::vector<EditStep> Edits;
};

/// Parses the arguments after `align-edit`; throws `UsageError` for anything else.
AlignEditOptions ParseAlignEditOptions(const std::vector<std::string>& args, int languagesCount);

/// Applies the edits in order and prints the pair as `align`; a refused edit raises an error
/// naming it before anything is saved.
void RunAlignEdit(Session& session, const AlignEditOptions& options, bool raw, std::ostream& out);

/// The text of `align-edit --help`.
std::string AlignEditUsageText();

} // namespace tavrinel::cli
