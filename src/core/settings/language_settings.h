#pragma once
/// \file
/// The settings of one language: its locale and case table, the text format and sentence rules
/// its files are scanned with, skipping and equal characters, heading definitions and hot-word
/// thresholds. The member defaults are the defaults of the settings file.

#include "settings/languages.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {

/// A named heading definition used by heading restrictions.
struct HeadRecord {
    std::string HeadStart, HeadStop, TextStart, TextStop;
    /// A definition is accepted only when all four texts are given.
    bool IsComplete() const;
    bool operator==(const HeadRecord&) const = default;
};

enum HeadingFormatKind : std::uint8_t { hfMarkers = 0, hfPattern = 1, hfRegExp = 2 };
enum ParagraphFormatKind : std::uint8_t {
    pfMarkers = 0,
    pfNewLine = 1,
    pfTwoNewLines = 2,
    pfIndented = 3
};
enum SentenceFormatKind : std::uint8_t { sfMarkers = 0, sfAutomatic = 1 };

/// The settings of a language: what the settings file stores for it besides the interface
/// state, and what the scanner and the search read.
struct LanguageSettings {
    /// Stores a new locale and rebuilds the case table; nothing happens when both are unchanged.
    void SetLanguage(LanguageId locale, const std::string& name);

    LanguageId Language = 0;
    std::string LanguageName;
    bool IsDoubleByte = false;
    std::array<unsigned char, 256> LowerCaseMap = IdentityCaseMap();
    std::string NonWordChars = ".,;:!#$^&()[]{}<>+=/\\|`~\"";
    std::string SentDelimiters = ".!?";
    bool SmartAbbrDetect = false;
    bool IncludeTrailingQuotes = false;
    std::uint8_t HeadingFormat = hfMarkers;
    std::string HStart = "H", HStop = "/H", HPattern;
    std::uint8_t ParagraphFormat = pfNewLine;
    std::string PStart = "P", PStop = "/P";
    std::uint8_t SentenceFormat = sfAutomatic;
    std::string SStart = "S", SStop = "/S";
    bool HiliteNumbers = false;
    std::vector<std::string> Markers;
    std::string SkippingChars = "-=";
    std::string EqualChars;
    /// The classes `EqualChars` holds, as `ParseEqualChars` read them.
    std::vector<std::bitset<256>> EqualCharClasses;
    std::vector<std::pair<std::string, HeadRecord>> HeadingDefinitions;
    std::vector<std::string> SentExceptions;
    std::string CorpusPath, StopListPath, SentDelimitersPath;
    long double RankFunctionThreshold = 0.001L;
    bool ParadigmOption = false;
    long double ParadigmThreshold = 0.6L;
    long double ParadigmRankThreshold = 0.0001L;

private:
    static std::array<unsigned char, 256> IdentityCaseMap();
};

} // namespace tavrinel
