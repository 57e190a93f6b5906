#pragma once
/// \file
/// Settings that hold for all languages: search options, wildcards, alignment marks, tags,
/// word tags and corpus export. The member defaults are the defaults of the settings file.

#include "platform/enum_index.h"
#include "settings/advanced_sort_options.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {

enum class ContextKind : std::uint8_t {
    Characters = 0,
    Words = 1,
    Lines = 2,
    Sentences = 3,
    Segments = 4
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
enum class AlignFormatKind : std::uint8_t {
    TextFormat = 0,
    NewLine = 1,
    Delimiter = 2,
    StartStop = 3
};

enum class WordTagMode : std::uint8_t { None = 0, Delimited = 1, StartStrings = 2 };

struct CommonConcordConfig {
    std::int32_t LastUsedLanguage = 0;
    std::int32_t MaximumHits = 500;
    std::int32_t FrequencyOfHits = 1;
    ContextKind ContextType = ContextKind::Characters;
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
    AlignFormatKind AlignFormat = AlignFormatKind::NewLine;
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
    WordTagMode WordTag = WordTagMode::None;
    bool WordTagBefore = false;
    char WordTagDelimiter = '_';
    std::vector<std::string> WordTagStarts;
    char WordTagStop = '>';
    /// Named groups of word tags.
    std::vector<std::pair<std::string, std::vector<std::string>>> MetaTags;
    std::string ExportDir;
    std::string ExportFilePrefix = "A_";
    std::uint8_t ExportAlignFormat = 1;
    std::string ExportTag = "seg";
    std::string ExportAttribute = "id";
    /// The one file of the translation-memory formats (TMX, tab-separated).
    std::string ExportFile;
    bool ExportKeepEmpty = false;
    bool ExportKeepLineBreaks = false;
    bool ExportKeepTags = false;
    bool ExportHeader = false;

    bool operator==(const CommonConcordConfig&) const = default;
};

} // namespace tavrinel
