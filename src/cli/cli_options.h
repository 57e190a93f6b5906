#pragma once
/// \file
/// The command line of tavrinel-cli: where the corpus comes from, and which command runs.

#include "settings/languages.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrinel::cli {

/// Wrong usage: the message and the usage text go to stderr, exit status 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Encoding { Auto, Utf8, Ansi };

struct LanguageSource {
    LanguageId id;
    std::vector<std::string> files;
};

struct Options {
    std::vector<LanguageSource> languages;
    Encoding encoding = Encoding::Auto;
    std::optional<int> alignFormat; ///< 0..3; the settings' value when absent
    std::string settingsFile;
    std::string workspace;
    bool quiet = false;
    bool raw = false;
    bool help = false;
    std::string command;
    std::vector<std::string> commandArgs;
};

/// Parses and checks the arguments (without the program name). Throws `UsageError` for
/// malformed usage and `tavrinel::Error` for input that cannot be used (a missing file).
Options ParseOptions(const std::vector<std::string>& args);

/// The text of `tavrinel-cli --help`.
std::string UsageText();

} // namespace tavrinel::cli
