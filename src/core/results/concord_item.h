#pragma once
/// \file
/// One line of one language in a result: for the searched language a hit with up to four
/// words on each side and its place in a corpus file, for every other language the segment
/// aligned with that hit, which may later receive hits of its own. The line itself is never
/// stored: `BuildLine` renders it from the corpus file whenever it is shown.

#include "corpus/buf_stream.h"
#include "results/format_runs.h"
#include "search/hit_sink.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

class ConcordConfig;
class Session;
struct CommonConcordConfig;

/// Word slots of an item: 0 the key word, 4..1 the first to fourth word on the left, 5..8 the
/// first to fourth word on the right.
constexpr int kItemWords = 9;
constexpr int kKeyWordSlot = 0;
/// `Letter` of an item the user gave no letter.
constexpr std::uint8_t kNoLetter = 255;
/// `CollocRank` of a word that is no highlighted collocate.
constexpr std::int8_t kNoRank = -1;

/// Where the main hit of an item of a non-searched language came from.
enum class HitKind : std::uint8_t { None = 0, Query = 1, HotWord = 2 };

/// A secondary hit inside the segment of an item.
struct SubItem {
    std::int32_t HitStart = 0;
    std::int32_t HitEnd = 0;
    /// Found as a hot word rather than by a search query.
    bool IsHotWord = false;
};

/// The character classes a line shows, indexed by `CharType`.
using AdmittedClasses = std::bitset<Index(CharType::POSTag) + 1>;

/// Every class but those the three suppress flags leave out: tags, word tags, and words with
/// the delimiters between them.
AdmittedClasses AdmittedUnless(bool suppressNormalTags, bool suppressSpecialTags,
                               bool suppressWords);

/// How `BuildLine` renders a line.
struct LineOptions {
    /// 0 characters, 1 words, 2 lines, 3 sentence, 4 whole segment (`ContextKind`).
    ContextKind ContextType = ContextKind::Segments;
    /// Context size of that type.
    std::int32_t ContextSize = 1;
    /// Collocate runs are drawn, for the slots First..Last.
    bool ShowCollocates = false;
    std::uint8_t FirstCollocSlot = 0;
    std::uint8_t LastCollocSlot = 0;
    /// Number of highlighted collocate frequencies: the rank that fades a colour to a tenth.
    int CollocTop = 0;
    std::uint32_t CollocColor = 0;
    std::uint32_t HighlightColor = 0;
    AdmittedClasses Admitted;
};

class ConcordItem {
public:
    /// An item of `language` without hit, file or segment.
    explicit ConcordItem(int language);

    /// The item of a search hit, with its line number and segment.
    static std::unique_ptr<ConcordItem> FromHit(const SearchHit& hit, const Session& session);

    bool HasKeyWord() const { return !Words[kKeyWordSlot].empty(); }
    /// Forgets every word, its positions and its rank, and the line number.
    void ClearWords();
    /// Reads the key word and the words around the hit [`start`, `end`) with `reader`.
    void LoadHitWords(BufStream& reader, std::int32_t start, std::int32_t end, bool characterHit);
    /// Takes the hit's positions, its text as key word and the words around it.
    void SetHitWords(const SearchHit& hit);
    /// Makes [`start`, `end`) of the item's segment its hit: the key word and the words around
    /// it are read again, as words, keeping only those inside the segment; the line number
    /// follows.
    void MoveHitTo(std::int32_t start, std::int32_t end, const ConcordConfig& language);
    /// The line of `HitStart` in its file's line index; -1 without key word or index.
    void UpdateLineNo(const ConcordConfig& language);
    /// The aligned segment that holds the hit; -1 for both ends without segment list.
    void UpdateSegment(const Session& session);
    /// Renders the line with the language's file reader and fonts; `Format` receives its runs.
    std::string BuildLine(const ConcordConfig& language, const CommonConcordConfig& common,
                          const LineOptions& options);
    /// The same into `line`, whose bytes it replaces (reusing its room from line to line).
    void BuildLine(const ConcordConfig& language, const CommonConcordConfig& common,
                   const LineOptions& options, std::string& line);
    /// The segment is known.
    bool HasSegment() const { return SegStart >= 0 && SegEnd >= 0; }

    std::array<std::string, kItemWords> Words;
    std::array<std::int32_t, kItemWords> WordStart{};
    std::array<std::int32_t, kItemWords> WordEnd{};
    std::array<std::int8_t, kItemWords> CollocRank;
    /// Text of the tracked tag of the hit.
    std::string SortText;
    std::int32_t LangIndex;
    /// Position in the list when the item was added: the original text order.
    std::int32_t OrderNo = 0;
    std::int32_t FileIndex = -1;
    std::int32_t HitStart = 0;
    std::int32_t HitEnd = 0;
    /// Runs of the line rendered last.
    FormatArray Format;
    std::uint8_t Letter = kNoLetter;
    std::int32_t LineNo = -1;
    std::int32_t SegStart = -1;
    std::int32_t SegEnd = -1;
    std::vector<SubItem> SubItems;
    tavrinel::HitKind HitKind = HitKind::None;
};

/// A run of a secondary hit (drawn in navy).
bool IsSecondaryHitRun(const FormatInfo& run);

} // namespace tavrinel
