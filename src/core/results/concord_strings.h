#pragma once
/// \file
/// Read-only line lists over the items of one language of a result, for the text-lines view:
/// each line is rendered from the corpus file when the view asks for it, with its runs.

#include "results/concord_items.h"
#include "results/string_list.h"

namespace tavrinel {

inline constexpr const char* kConcordStringsClear =
    "\"Clear\" is unsupported method for TConcordStrings";
inline constexpr const char* kConcordStringsInsert =
    "\"Insert\" is unsupported method for TConcordStrings";
/// The line of an item that could not be rendered for lack of memory.
inline constexpr const char* kOutOfMemoryLine = "<out of memory>";
/// The line of an aligned item without segment.
inline constexpr const char* kNoSegmentLine = "N/A";

/// The bytes of a line of `lineSize` bytes that `run` covers, cut to the line.
struct RunBytes {
    std::size_t First = 0;
    std::size_t Count = 0;
};
RunBytes BytesOfRun(const FormatInfo& run, std::size_t lineSize);

/// The lines of the searched language: every item rendered with its list's options, key words
/// and collocates concealed as the list asks.
class ConcordStrings : public StringList {
public:
    explicit ConcordStrings(ConcordItems& items) : items_(items) {}

    int Count() const override { return items_.Count(); }
    std::string Get(int index) const override;
    /// Line `index` as `Get` gives it, into `line` (reusing its room from line to line).
    virtual void Render(int index, std::string& line) const;
    const CodePage& TextCodePage() const override;
    const FormatArray& Format(int index) const override { return items_.Item(index).Format; }

    /// Deletes item `index`.
    void Delete(int index) { items_.DeleteHit(index); }
    /// Refused: a result list is only ever shortened line by line.
    [[noreturn]] void Clear();
    /// Refused: lines come from the items only.
    [[noreturn]] void Insert(int index, const std::string& line);

protected:
    /// The rendered line of item `index` with concealment applied, into `line`.
    void KeyWordLine(int index, std::string& line) const;

    ConcordItems& items_;
};

/// The lines of another language: like `ConcordStrings` for an item with a hit of its own,
/// else the whole aligned segment without runs, or "N/A" when there is no segment.
class ParallelConcordStrings : public ConcordStrings {
public:
    using ConcordStrings::ConcordStrings;
    void Render(int index, std::string& line) const override;
};

} // namespace tavrinel
