// Rendering of a concordance line: the context around the hit read from the corpus file, the
// key word, and the formatting runs of the key word, the collocates and the secondary hits.

#include "corpus/thread_readers.h"
#include "results/concord_item.h"
#include "search/make_hit.h"
#include "session/concord_config.h"
#include "settings/common_config.h"

#include <algorithm>
#include <cmath>

namespace tavrinel {
namespace {

/// Positions read on each side of a hit for a context of characters, words or lines.
constexpr std::int32_t kContextReach = 640;
/// Bytes classified before a stretch so that tags open before it are recognised.
constexpr std::int32_t kClassHistory = BufStream::kHistory;
constexpr const char* kLeadingEllipsis = "... ";
constexpr const char* kTrailingEllipsis = " ...";

/// How a stretch longer than `Limit` positions is cut: its first `Head` and last `Tail`
/// positions around " ... ".
struct Cut {
    std::int32_t Limit, Head, Tail;
};
constexpr Cut kContextCut{640, 317, 318};
constexpr Cut kSegmentCut{1280, 634, 636};

/// Per byte of a piece of line text, the file position just after the byte it was copied from
/// (-1 for inserted text).
using Positions = std::vector<std::int32_t>;

/// Every class a byte outside tags can have is admitted: runs of such bytes are copied whole.
bool AdmitsPlainText(const AdmittedClasses& admitted) {
    return admitted.test(Index(CharType::Word)) && admitted.test(Index(CharType::Delimiter)) &&
           admitted.test(Index(CharType::WhiteSpace)) && admitted.test(Index(CharType::NewLine));
}

/// Copies `run`, whose first byte is at file position `from`, a tab as a space; with
/// `positions` the file position after each byte copied is added to it.
void CopyPlainRun(std::string_view run, std::int32_t from, LineBreakCopier& copier,
                  std::vector<std::int32_t>* positions) {
    if (!positions) {
        // Only tabs and carriage returns are not copied as they are: the bytes between them
        // go in whole.
        while (!run.empty()) {
            const std::size_t plain = std::min(run.find('\t'), run.find('\r'));
            copier.AppendPlain(run.substr(0, plain));
            if (plain == std::string_view::npos)
                return;
            copier.Append(run[plain] == '\t' ? ' ' : '\r');
            run.remove_prefix(plain + 1);
        }
        return;
    }
    for (std::size_t i = 0; i < run.size(); ++i) {
        const char c = run[i] == '\t' ? ' ' : run[i];
        if (copier.Append(c) && positions)
            positions->push_back(from + static_cast<std::int32_t>(i) + 1);
    }
}

/// Copies the admitted bytes of [a, b) into `copier`, a tab as a space; with `positions` the
/// file position after each byte copied is added to it.
void CopyStretch(BufStream& reader, std::int32_t a, std::int32_t b, const AdmittedClasses& admitted,
                 LineBreakCopier& copier, std::vector<std::int32_t>* positions) {
    if (b <= a)
        return;
    reader.SetWindowAfter(std::max(0, a - kClassHistory), a, b);
    const bool plainAdmitted = AdmitsPlainText(admitted);
    while (reader.Position() < b) {
        if (plainAdmitted) {
            const std::string_view run = reader.PlainRun(b - reader.Position());
            if (!run.empty()) {
                CopyPlainRun(run, reader.Position(), copier, positions);
                reader.Skip(run.size());
                continue;
            }
        }
        std::int32_t at = reader.Position();
        Classified c = reader.ReadClassified();
        if (reader.Position() == at)
            return;
        if (!admitted.test(Index(c.Type)))
            continue;
        if (copier.Append(c.Char == '\t' ? ' ' : static_cast<char>(c.Char)) && positions)
            positions->push_back(reader.Position());
    }
}

/// Appends the text of [a, b) to `text`, cut by `cut` when too long; with `positions` the
/// positions of its bytes go there.
void AppendPart(BufStream& reader, std::int32_t a, std::int32_t b, const AdmittedClasses& admitted,
                const Cut& cut, std::string& text, Positions* positions = nullptr) {
    LineBreakCopier copier(text);
    b = std::min(b, reader.Source().Size());
    if (b - a <= cut.Limit) {
        CopyStretch(reader, a, b, admitted, copier, positions);
        return;
    }
    CopyStretch(reader, a, a + cut.Head, admitted, copier, positions);
    copier.AppendText(kEllipsis);
    if (positions)
        positions->insert(positions->end(), std::string_view(kEllipsis).size(), -1);
    CopyStretch(reader, b - cut.Tail, b, admitted, copier, positions);
}

/// Reading `next` after `current` (in reading order) completes one unit of the context.
bool EndsUnit(ContextKind contextType, CharType current, CharType next) {
    if (contextType == ContextKind::Words)
        return current == CharType::Word && next != CharType::Word;
    return next == CharType::NewLine;
}

/// Start of a context of `size` words or lines before `start`.
std::int32_t LeftUnitsBound(BufStream& reader, std::int32_t start, ContextKind contextType,
                            std::int32_t size) {
    std::int32_t floor = std::max(0, start - kContextReach);
    reader.ClassifyRange(floor, start);
    reader.Seek(start);
    CharType later = CharType::None;
    for (std::int32_t units = 0;;) {
        std::int32_t at = reader.Position();
        Classified c = reader.ReadPrevClassified();
        if (reader.Position() == at)
            return floor;
        if (EndsUnit(contextType, later, c.Type) && ++units == size)
            return reader.Position() + 1;
        later = c.Type;
    }
}

/// End of a context of `size` words or lines after `end`.
std::int32_t RightUnitsBound(BufStream& reader, std::int32_t end, ContextKind contextType,
                             std::int32_t size) {
    std::int32_t ceiling = std::min(reader.Source().Size(), end + kContextReach);
    reader.ClassifyRange(std::max(0, end - kClassHistory), ceiling);
    reader.Seek(end);
    CharType earlier = CharType::None;
    for (std::int32_t units = 0; reader.Position() < ceiling;) {
        std::int32_t at = reader.Position();
        Classified c = reader.ReadClassified();
        if (reader.Position() == at)
            break;
        if (EndsUnit(contextType, earlier, c.Type) && ++units == size)
            return reader.Position();
        earlier = c.Type;
    }
    return ceiling;
}

/// Left part [first, hit start) and right part [hit end, second) of a line.
struct Bounds {
    std::int32_t Left, Right;
};

/// The sentence that holds the hit start; the hit alone without sentence list.
Bounds SentenceBounds(const ConcordConfig& language, const ConcordItem& item) {
    const AlignIndex* index = item.FileIndex < language.FileCount()
                                  ? language.Files[item.FileIndex].Indexes.Sentences.get()
                                  : nullptr;
    std::int32_t i = index ? index->IndexOfFloor(item.HitStart) : -1;
    if (i < 0)
        return {item.HitStart, item.HitEnd};
    AlignRec sentence = index->GetItem(i);
    return {std::min(sentence.StartPos, item.HitStart), std::max(sentence.EndPos, item.HitEnd)};
}

Bounds ContextBounds(BufStream& reader, const ConcordConfig& language, const ConcordItem& item,
                     const LineOptions& options) {
    std::int32_t size = options.ContextSize;
    switch (options.ContextType) {
    case ContextKind::Segments:
        if (!item.HasSegment())
            return {item.HitStart, item.HitEnd};
        return {std::min(item.SegStart, item.HitStart), std::max(item.SegEnd, item.HitEnd)};
    case ContextKind::Sentences:
        return SentenceBounds(language, item);
    default:
        if (size <= 0)
            return {item.HitStart, item.HitEnd};
        if (options.ContextType == ContextKind::Characters) {
            std::int32_t reach = std::min(size, kContextReach);
            return {std::max(0, item.HitStart - reach),
                    std::min(reader.Source().Size(), item.HitEnd + reach)};
        }
        return {LeftUnitsBound(reader, item.HitStart, options.ContextType, size),
                RightUnitsBound(reader, item.HitEnd, options.ContextType, size)};
    }
}

/// Colour of a collocate of rank `rank` among `top` highlighted frequencies: each channel v
/// fades towards v div 10 as the rank grows.
std::uint32_t CollocateColor(std::uint32_t base, int rank, int top) {
    if (top <= 0)
        return base;
    std::uint32_t color = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        auto v = static_cast<std::int32_t>((base >> shift) & 0xFF);
        auto faded = v - std::lround(double(rank) * (v - v / 10) / top);
        color |= static_cast<std::uint32_t>(faded) << shift;
    }
    return color;
}

/// Builds the runs of the context parts of one line.
class PartRuns {
public:
    PartRuns(const ConcordItem& item, const ConcordConfig& language, const LineOptions& options,
             FormatArray& runs)
        : item_(item), language_(language), options_(options), runs_(runs) {}

    /// Runs of the part with `positions`, whose first byte is column `column` of the line;
    /// secondary hits count only in the right part.
    void Add(const Positions& positions, std::int32_t column, bool rightPart) {
        column_ = column;
        int slot = -1;
        int secondary = -1;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            std::int32_t pos = positions[i];
            int newSlot = SlotAt(pos);
            if (newSlot != slot) {
                Close(i);
                slot = newSlot;
                if (slot >= 0 && item_.CollocRank[slot] >= 0)
                    Open(i, CollocateFont(item_.CollocRank[slot]));
            }
            int newSecondary = rightPart ? SecondaryAt(pos) : -1;
            if (newSecondary == secondary)
                continue;
            secondary = newSecondary;
            if (slot < 0)
                Close(i);
            if (secondary >= 0 && !open_)
                Open(i, SecondaryFont());
        }
        Close(positions.size());
    }

private:
    int SlotAt(std::int32_t pos) const {
        if (!options_.ShowCollocates)
            return -1;
        for (int j = options_.FirstCollocSlot; j <= options_.LastCollocSlot; ++j)
            if (j != kKeyWordSlot && !item_.Words[j].empty() && item_.WordStart[j] < pos &&
                pos <= item_.WordEnd[j])
                return j;
        return -1;
    }
    int SecondaryAt(std::int32_t pos) const {
        for (std::size_t m = 0; m < item_.SubItems.size(); ++m)
            if (item_.SubItems[m].HitStart < pos && pos <= item_.SubItems[m].HitEnd)
                return static_cast<int>(m);
        return -1;
    }
    FontInfo CollocateFont(int rank) const {
        FontInfo font(language_.Fonts[Index(FontSlot::Collocates)]);
        font.Color = CollocateColor(options_.CollocColor, rank, options_.CollocTop);
        return font;
    }
    FontInfo SecondaryFont() const {
        FontInfo font(language_.Fonts[Index(FontSlot::HotWords)]);
        font.Color = kColorNavy;
        return font;
    }
    void Open(std::size_t i, const FontInfo& font) {
        open_ = true;
        openAt_ = i;
        font_ = font;
    }
    void Close(std::size_t i) {
        if (!open_)
            return;
        open_ = false;
        if (i > openAt_)
            runs_.push_back({column_ + static_cast<std::int32_t>(openAt_),
                             static_cast<std::int32_t>(i - openAt_), false, false, font_});
    }

    const ConcordItem& item_;
    const ConcordConfig& language_;
    const LineOptions& options_;
    FormatArray& runs_;
    std::int32_t column_ = 1;
    bool open_ = false;
    std::size_t openAt_ = 0;
    FontInfo font_;
};

} // namespace

bool IsSecondaryHitRun(const FormatInfo& run) {
    return !run.Hit && run.Font.Color == kColorNavy;
}

std::string ConcordItem::BuildLine(const ConcordConfig& language, const CommonConcordConfig& common,
                                   const LineOptions& options) {
    std::string line;
    BuildLine(language, common, options, line);
    return line;
}

void ConcordItem::BuildLine(const ConcordConfig& language, const CommonConcordConfig& common,
                            const LineOptions& options, std::string& line) {
    line.clear();
    Format.clear();
    if (FileIndex < 0 || FileIndex >= language.FileCount())
        return;
    BufStream& reader = RenderingReader(language.Files[FileIndex]);
    reader.Configure(common, language.NonWordChars);
    reader.ResetState();
    if (!HasKeyWord()) {
        if (HasSegment())
            AppendPart(reader, SegStart, SegEnd, options.Admitted, kSegmentCut, line);
        return;
    }

    Bounds bounds = ContextBounds(reader, language, *this, options);
    const bool ellipses = options.ContextType <= ContextKind::Words && options.ContextSize > 0;
    if (ellipses)
        line = kLeadingEllipsis;
    // Positions place the runs of collocates and secondary hits.
    const bool runs = options.ShowCollocates || !SubItems.empty();
    Positions left, right;
    const auto leftColumn = static_cast<std::int32_t>(line.size()) + 1;
    AppendPart(reader, bounds.Left, HitStart, options.Admitted, kContextCut, line,
               runs ? &left : nullptr);
    const auto keyColumn = static_cast<std::int32_t>(line.size()) + 1;
    AppendCharacterHitText(reader, HitStart, HitEnd, line);
    const auto rightColumn = static_cast<std::int32_t>(line.size()) + 1;
    AppendPart(reader, HitEnd, bounds.Right, options.Admitted, kContextCut, line,
               runs ? &right : nullptr);
    if (ellipses)
        line += kTrailingEllipsis;

    PartRuns parts(*this, language, options, Format);
    if (options.ShowCollocates)
        parts.Add(left, leftColumn, false);
    FontInfo hiliteFont(language.Fonts[Index(FontSlot::Hilite)]);
    hiliteFont.Color = options.HighlightColor;
    Format.push_back({keyColumn, rightColumn - keyColumn, options.ContextType <= ContextKind::Words,
                      true, std::move(hiliteFont)});
    if (runs)
        parts.Add(right, rightColumn, true);
}

} // namespace tavrinel
