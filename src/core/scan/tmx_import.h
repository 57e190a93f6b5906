#pragma once
/// \file
/// Import of a translation memory: a TMX file is streamed (expat, never expanding entities or
/// reading a DTD) into one UTF-8 file per language, one segment per line, so that the files
/// load as a corpus aligned by lines.

#include "settings/languages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

/// The most languages a corpus holds, and so the most a TMX import takes.
inline constexpr std::size_t kMaxImportLanguages = 4;
/// A segment longer than this refuses the import: no translation unit is that long, and a
/// file that claims one is damaged or hostile.
inline constexpr std::size_t kMaxTmxSegmentBytes = 1 << 20;

inline constexpr const char* kTmxImportTitle = "Import TMX";
inline constexpr const char* kTmxLanguagesPrompt =
    "The file holds more than four languages. Languages to take, in order:";

/// One language the import wrote.
struct ImportedLanguage {
    std::string Tag; ///< as the TMX file writes it
    LanguageId Id = 0;
    std::string Path; ///< the UTF-8 file, one segment per line
};

/// What to import.
struct TmxImportRequest {
    std::string Path;
    /// The languages to take, in corpus order; empty: the first four in the order they appear.
    std::vector<std::string> Languages;
    /// Where the language files go; they are named after the TMX file and the language tag.
    std::string Folder;
};

/// The language tags of a TMX file in the order they first appear (a streaming pass). Raises
/// `Error` naming the line for a file that cannot be read as TMX.
std::vector<std::string> TmxLanguages(const std::string& path);

/// Writes the language files: per translation unit one line in every language's file, the
/// segment's text with inline codes (`<bpt>`, `<ept>`, `<ph>`, `<it>`, `<ut>`) left out,
/// `<hi>` reduced to its text, and white space runs as one space; a unit without a language
/// gives an empty line. Raises `Error` naming the line for malformed or truncated XML, another
/// encoding than declared, an internal DTD subset, entity declarations or references, a
/// segment over `kMaxTmxSegmentBytes`, a file with no translation unit, a language asked for
/// that never occurs or a language tag no language id matches; then no file is left.
std::vector<ImportedLanguage> ImportTmx(const TmxImportRequest& request);

} // namespace tavrinel
