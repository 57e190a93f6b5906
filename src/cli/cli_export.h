#pragma once
/// \file
/// `tavrinel-cli ... export --dir D [--prefix P] [--format lines|tags] [--tag T]
/// [--attribute A] [--overwrite]` and `export --format tmx|tsv --output F [--keep-empty]
/// [--header] [--keep-line-breaks] [--keep-tags] [--overwrite]`: the corpus export of the
/// desktop program.

#include <optional>
#include <string>
#include <vector>

namespace tavrinel {
class Session;
}

namespace tavrinel::cli {

/// The export arguments; an option not given takes the settings' value.
struct ExportArgs {
    std::string Dir;
    std::optional<std::string> Prefix;
    std::optional<int> Format;
    std::optional<std::string> Tag;
    std::optional<std::string> Attribute;
    /// The one file of the row formats (tmx, tsv).
    std::string Output;
    bool KeepEmpty = false;
    bool Header = false;
    bool KeepLineBreaks = false;
    bool KeepTags = false;
    /// Existing files are replaced; without it an existing file stops the export.
    bool Overwrite = false;
};

/// Parses the arguments after `export`; throws `UsageError` for anything else.
ExportArgs ParseExportArgs(const std::vector<std::string>& args);

/// Exports the corpus as the desktop command does. Throws `SilentAbort` when the folder is
/// missing or an existing file was not to be replaced (the message has gone to the session's
/// ui), and `Error` when the export failed.
void ExportCommand(Session& session, const ExportArgs& args);

} // namespace tavrinel::cli
