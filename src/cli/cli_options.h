#pragma once
/// \file
/// The command line of tavrinel-cli: where the corpus comes from, and which command runs.

#include "settings/common_config.h"
#include "settings/languages.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel::cli {

/// Wrong usage: the message and the usage text go to stderr, exit status 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Encoding : std::uint8_t { Auto, Utf8, Ansi };

struct LanguageSource {
    LanguageId Id;
    std::vector<std::string> Files;
};

struct Options {
    std::vector<LanguageSource> Languages;
    cli::Encoding Encoding = cli::Encoding::Auto;
    std::optional<AlignFormatKind> AlignFormat; ///< the settings' value when absent
    /// Tag names of the delimiter and start/stop formats; the settings' values when absent.
    std::optional<std::string> AlignDelimiter, AlignStart, AlignStop, AlignAttrib;
    std::string SettingsFile;
    std::string Workspace;
    /// `--tmx FILE`: a TMX file read as a corpus aligned by lines.
    std::string Tmx;
    /// `--tmx-langs`: the TMX languages to take, in order; empty for the first four.
    std::vector<std::string> TmxLanguages;
    /// `--tmx-dir`: where the language files of the TMX go; empty for a temporary folder.
    std::string TmxDir;
    bool Quiet = false;
    bool Raw = false;
    /// Reads corpus files that do not look like text instead of refusing them.
    bool Force = false;
    bool Help = false;
    std::string Command;
    std::vector<std::string> CommandArgs;
};

/// One option a command line takes: its name, and what it does with its value (a flag has no
/// value and gets an empty string).
struct OptionSpec {
    std::string_view Name;
    bool TakesValue;
    std::function<void(const std::string& value)> Set;
};

/// How `ParseArguments` treats what is not an option of the table, and the words of its
/// usage errors.
struct ArgumentRules {
    /// An argument that starts with this and is no option of the table is unexpected; any other
    /// is positional.
    std::string_view OptionPrefix = "-";
    /// Takes a positional argument and answers whether the command had a place for it; absent
    /// when the command takes none.
    std::function<bool(const std::string& argument)> Positional;
    /// The parse ends after the first positional argument (the rest belongs to a command).
    bool StopAfterPositional = false;
    /// The message for an option given last, without its value.
    std::function<std::string(const std::string& option)> MissingValue =
        [](const std::string& option) { return option + " needs a value"; };
    /// The message for an argument the command does not take; `rest` starts with it.
    std::function<std::string(std::span<const std::string> rest)> Unexpected;
};

/// Rules under which every usage error reads `message(argument)`: a command that answers all
/// wrong usage with its one line of usage.
ArgumentRules RefusingWith(const std::function<std::string(const std::string& argument)>& message);

/// An option without a value that sets `field`.
inline OptionSpec Flag(std::string_view name, bool& field) {
    return {name, false, [&field](const std::string&) { field = true; }};
}

/// An option whose value is kept as it is in `field` (a string or an optional one).
template <class Field> OptionSpec Text(std::string_view name, Field& field) {
    return {name, true, [&field](const std::string& value) { field = value; }};
}

/// Walks `args` with the table of `options` and the `rules`, and returns how many arguments it
/// took. A value is the argument after its option, whatever it looks like. Throws `UsageError`
/// with the rules' messages, and whatever the options' setters throw.
std::size_t ParseArguments(std::span<const std::string> args, std::span<const OptionSpec> options,
                           const ArgumentRules& rules);

/// A whole decimal number from `minimum` to `maximum`, or the usage error naming `option`.
std::int32_t ParseNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum,
                         const std::string& option);

/// `--help` before the command, or `COMMAND --help` alone after it: answered without a corpus.
bool AsksForHelp(const Options& options);
/// Parses and checks the arguments (without the program name). Throws `UsageError` for
/// malformed usage and `tavrinel::Error` for input that cannot be used (a missing file).
Options ParseOptions(const std::vector<std::string>& args);

/// The text of `tavrinel-cli --help`.
std::string UsageText();

} // namespace tavrinel::cli
