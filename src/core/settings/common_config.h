#pragma once
/// \file
/// Settings that hold for all languages: search options, wildcards, alignment marks, tags,
/// word tags and corpus export. The member defaults are the defaults of the settings file.

#include "settings/advanced_sort_options.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {

enum ContextKind : std::uint8_t {
    ctxCharacters = 0,
    ctxWords = 1,
    ctxLines = 2,
    ctxSentences = 3,
    ctxSegments = 4
};

/// The sizes a concordance context of one type may take, and the step of the size box.
struct ContextSizeLimit {
    std::int32_t Minimum;
    std::int32_t Maximum;
    std::int32_t Step;
};

/// Limits by `ContextKind`: characters 0..1000, words 0..40, lines 0..10; a sentence or a
/// segment is always one.
inline constexpr std::array<ContextSizeLimit, 5> kContextSizeLimits = {
    {{0, 1000, 10}, {0, 40, 1}, {0, 10, 1}, {1, 1, 1}, {1, 1, 1}}};

/// How loaded files mark alignment.
enum AlignFormatKind : std::uint8_t {
    afTextFormat = 0,
    afNewLine = 1,
    afDelimiter = 2,
    afStartStop = 3
};

enum WordTagMode : std::uint8_t { wtNone = 0, wtDelimited = 1, wtStartStrings = 2 };

struct CommonConcordConfig {
    std::int32_t LastUsedLanguage = 0;
    std::int32_t MaximumHits = 500;
    std::int32_t FrequencyOfHits = 1;
    std::uint8_t ContextType = ctxCharacters;
    std::array<std::int32_t, 5> ContextSizes = {40, 8, 3, 1, 0};
    char WildCard0orMore = '*';
    char WildCard0or1 = '%';
    char WildCardExactly1 = '?';
    char WildCardMatchWords = '@';
    std::uint8_t MatchWordsLo = 2;
    std::uint8_t MatchWordsHi = 5;
    char TagSearchSeparator = '&';
    bool IgnoreCase = true;
    bool SentenceMode = false;
    bool RegularExpressions = false;
    bool UseSkipEqualChars = false;
    bool TagSearch = false;
    std::uint8_t AlignFormat = afNewLine;
    std::string AlignDelimiter = "seg";
    std::string AlignStart = "seg";
    std::string AlignStop = "/seg";
    std::string AlignAttrib;
    AdvancedSortColOptions ColSortOptions;
    char TagStart = '<';
    char TagStop = '>';
    std::string PageSeparator;
    bool ShowLines = false;
    bool ShowPages = false;
    bool RelativeLines = false;
    std::uint8_t WordTag = wtNone;
    bool wTagBefore = false;
    char wTagDelimiter = '_';
    std::vector<std::string> wTagStarts;
    char wTagStop = '>';
    /// Named groups of word tags.
    std::vector<std::pair<std::string, std::vector<std::string>>> MetaTags;
    std::string exportDir;
    std::string exportFilePrefix = "A_";
    std::uint8_t exportAlignFormat = 1;
    std::string exportTag = "seg";
    std::string exportAttribute = "id";

    bool operator==(const CommonConcordConfig&) const = default;
};

} // namespace tavrinel
