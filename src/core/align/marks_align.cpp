#include "align/marks_align.h"

#include "corpus/tag.h"
#include "corpus/tags_collection.h"
#include "corpus/text_format.h"
#include "platform/ui.h"
#include "session/session.h"

#include <algorithm>
#include <span>

namespace tavrinel {
namespace {

/// How far after a tag's start its stop character is looked for.
constexpr std::int32_t kTagProbeBytes = 128;
/// How many identifiers ahead the start/stop format looks for a lost identifier.
constexpr std::size_t kResyncWindow = 5;

bool EndsTag(char c, char tagStop) {
    if (tagStop == '#')
        return c == '\t' || c == '\n' || c == '\r' || c == ' ';
    return c == tagStop;
}

/// The segments of one file in text order and, with an identifier attribute, the identifier
/// of each.
struct SideSegments {
    std::vector<AlignRec> Items;
    std::vector<std::string> Ids;
};

std::span<const std::int32_t> PositionsOf(const TagsCollection& tags, const std::string& name) {
    const IntegerList* list = tags.Positions(name);
    return list ? list->Items() : std::span<const std::int32_t>{};
}

/// Where the text of a file's last segment ends: before a final line break, which closes the
/// last line rather than belonging to it. A file without one keeps its last byte.
std::int32_t TextEnd(SynchroStream& file) {
    std::int32_t at = file.Size() - 1;
    char last = 0;
    if (at >= 0 && file.LockedRead(at, &last, 1) == 1 && (last == '\n' || last == '\r'))
        return file.Size() - 1;
    return file.Size();
}

/// The whole file as one segment ending at `end`.
SideSegments WholeFile(std::int32_t end) {
    return {{AlignRec{0, end, 0}}, {}};
}

/// Segment i is line i (without its line feed); lines beyond the file's last are empty
/// segments at its end.
SideSegments LineSegments(const IntegerList& lines, SynchroStream& file, std::size_t count) {
    SideSegments side;
    auto n = static_cast<std::size_t>(lines.Count());
    std::int32_t textEnd = TextEnd(file);
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t start = i < n ? lines[static_cast<std::int32_t>(i)] : file.Size();
        std::int32_t end = i + 1 < n ? lines[static_cast<std::int32_t>(i + 1)] - 1 : textEnd;
        side.Items.push_back({start, end, 0});
    }
    return side;
}

/// Segment i runs from after delimiter i-1 (the file start for the first) to delimiter i;
/// the segments after the file's last delimiter end with its text.
SideSegments DelimitedSegments(std::span<const std::int32_t> delimiters, SynchroStream& file,
                               const CommonConcordConfig& common, std::size_t count) {
    SideSegments side;
    std::int32_t start = 0;
    std::int32_t textEnd = TextEnd(file);
    for (std::size_t i = 0; i < count; ++i) {
        bool tagged = i < delimiters.size();
        side.Items.push_back({start, tagged ? delimiters[i] : textEnd, 0});
        start = tagged ? ReadTagExtent(file, delimiters[i], common).End : file.Size();
    }
    return side;
}

/// Segment i begins after start tag i and ends at the first stop tag before the next start
/// tag, else at that start tag; segments beyond the file's start tags are empty at its end.
/// With `attribute` each segment's identifier is that attribute of its start tag.
SideSegments StartStopSegments(std::span<const std::int32_t> starts,
                               std::span<const std::int32_t> stops, SynchroStream& file,
                               const CommonConcordConfig& common, std::size_t count,
                               const std::string& attribute) {
    SideSegments side;
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t begin = file.Size();
        std::string id;
        if (i < starts.size()) {
            TagExtent tag = ReadTagExtent(file, starts[i], common);
            begin = tag.End;
            if (!attribute.empty())
                id = Tag(common.TagStart, tag.Text, common.TagStop).AttributeValue(attribute);
        }
        std::int32_t next = i + 1 < starts.size() ? starts[i + 1] : file.Size();
        auto stop = std::lower_bound(stops.begin(), stops.end(), begin);
        side.Items.push_back({begin, stop != stops.end() && *stop < next ? *stop : next, 0});
        side.Ids.push_back(std::move(id));
    }
    return side;
}

std::unique_ptr<DoubleAlignIndex> Paired(const SideSegments& pivot, const SideSegments& other) {
    auto pair = std::make_unique<DoubleAlignIndex>();
    for (const AlignRec& item : pivot.Items)
        pair->PivotIndex->AddItem(item);
    for (const AlignRec& item : other.Items)
        pair->OtherIndex->AddItem(item);
    return pair;
}

/// One side of the identifier resynchronisation: the segments not yet placed and the list
/// they are placed into.
class ResyncSide {
public:
    ResyncSide(const SideSegments& segments, std::int32_t fileSize, AlignIndex& out)
        : segments_(segments), fileSize_(fileSize), out_(out) {}

    /// The identifier `ahead` places after the current one; empty beyond the segments.
    const std::string& Id(std::size_t ahead = 0) const {
        static const std::string none;
        return next_ + ahead < segments_.Ids.size() ? segments_.Ids[next_ + ahead] : none;
    }
    /// Where the current identifier recurs among the next five of `other`: 1..5, or 0.
    std::size_t FindAhead(const std::string& id) const {
        for (std::size_t d = 1; d <= kResyncWindow && next_ + d < segments_.Ids.size(); ++d)
            if (segments_.Ids[next_ + d] == id)
                return d;
        return 0;
    }
    bool Exhausted(std::size_t position) const {
        return static_cast<std::size_t>(out_.Count()) + (segments_.Items.size() - next_) <=
               position;
    }
    /// Places the current segment, if any is left.
    void Take(std::size_t times = 1) {
        for (; times > 0 && next_ < segments_.Items.size(); --times)
            out_.AddItem(segments_.Items[next_++]);
    }
    /// Places an empty segment before the current one (at the file's end when none is left).
    void Skip(std::size_t times = 1) {
        std::int32_t at =
            next_ < segments_.Items.size() ? segments_.Items[next_].StartPos : fileSize_;
        for (; times > 0; --times)
            out_.AddItem({at, at - 1, 0});
    }

private:
    const SideSegments& segments_;
    std::int32_t fileSize_;
    AlignIndex& out_;
    std::size_t next_ = 0;
};

/// Pairs segments with equal identifiers: an identifier missing on one side within the next
/// five gets an empty counterpart, and two identifiers found on neither side are each paired
/// with nothing. Runs in one pass over both sides.
std::unique_ptr<DoubleAlignIndex> PairedByIds(const SideSegments& pivot, std::int32_t pivotSize,
                                              const SideSegments& other, std::int32_t otherSize) {
    auto pair = std::make_unique<DoubleAlignIndex>();
    ResyncSide side1(pivot, pivotSize, *pair->PivotIndex);
    ResyncSide side2(other, otherSize, *pair->OtherIndex);
    for (std::size_t c = 0; !side1.Exhausted(c) || !side2.Exhausted(c);) {
        if (side1.Id() == side2.Id()) {
            side1.Take();
            side2.Take();
            c += 1;
        } else if (std::size_t g = side2.FindAhead(side1.Id())) {
            side1.Skip(g);
            side1.Take();
            side2.Take(g + 1);
            c += g + 1;
        } else if (std::size_t h = side1.FindAhead(side2.Id())) {
            side2.Skip(h);
            side2.Take();
            side1.Take(h + 1);
            c += h + 1;
        } else {
            side2.Skip();
            side2.Take();
            side1.Take();
            side1.Skip();
            c += 2;
        }
    }
    return pair;
}

std::unique_ptr<DoubleAlignIndex> AlignByStartStopTags(const CommonConcordConfig& common,
                                                       const MarkedFile& pivot,
                                                       const MarkedFile& other) {
    std::string start = TagNameOf(common.AlignStart, common.TagStart, common.TagStop);
    std::string stop = TagNameOf(common.AlignStop, common.TagStart, common.TagStop);
    auto starts1 = PositionsOf(*pivot.Tags, start);
    auto starts2 = PositionsOf(*other.Tags, start);
    if (starts1.empty() || starts2.empty())
        return Paired(WholeFile(pivot.Stream.Size()), WholeFile(other.Stream.Size()));
    std::size_t count = std::max(starts1.size(), starts2.size());
    SideSegments side1 = StartStopSegments(starts1, PositionsOf(*pivot.Tags, stop), pivot.Stream,
                                           common, count, common.AlignAttrib);
    SideSegments side2 = StartStopSegments(starts2, PositionsOf(*other.Tags, stop), other.Stream,
                                           common, count, common.AlignAttrib);
    if (common.AlignAttrib.empty())
        return Paired(side1, side2);
    return PairedByIds(side1, pivot.Stream.Size(), side2, other.Stream.Size());
}

std::unique_ptr<DoubleAlignIndex> AlignByDelimiters(const CommonConcordConfig& common,
                                                    const MarkedFile& pivot,
                                                    const MarkedFile& other) {
    std::string name = TagNameOf(common.AlignDelimiter, common.TagStart, common.TagStop);
    auto delimiters1 = PositionsOf(*pivot.Tags, name);
    auto delimiters2 = PositionsOf(*other.Tags, name);
    if (delimiters1.empty() || delimiters2.empty())
        return Paired(WholeFile(TextEnd(pivot.Stream)), WholeFile(TextEnd(other.Stream)));
    std::size_t count = std::max(delimiters1.size(), delimiters2.size()) + 1;
    return Paired(DelimitedSegments(delimiters1, pivot.Stream, common, count),
                  DelimitedSegments(delimiters2, other.Stream, common, count));
}

MarkedFile MarkedFileOf(ConcordConfig& language, int file) {
    const CorpusFile& f = language.Files[static_cast<std::size_t>(file)];
    return {*f.Stream, f.Indexes.Lines.get(), f.Indexes.Tags.get()};
}

/// Aligns the file pairs of pair `pair` (the pivot with language `pair`) that are not aligned.
void AlignMarkedPair(Session& session, int pair, int file) {
    ConcordConfig& pivot = session.Language(0);
    ConcordConfig& other = session.Language(pair);
    if (pivot.FileCount() == 0 || other.FileCount() != pivot.FileCount())
        return;
    DoubleAlignIndexes& list = *session.AlignPairs[static_cast<std::size_t>(pair - 1)];
    int first = file < 0 ? 0 : file;
    int last = file < 0 ? pivot.FileCount() - 1 : std::min(file, pivot.FileCount() - 1);
    for (int i = first; i <= last; ++i) {
        auto& entry = list[static_cast<std::size_t>(i)];
        if (!entry)
            entry = AlignMarkedFiles(session.CommonConfig, MarkedFileOf(pivot, i),
                                     MarkedFileOf(other, i));
    }
}

} // namespace

TagExtent ReadTagExtent(SynchroStream& file, std::int32_t position,
                        const CommonConcordConfig& common) {
    char bytes[kTagProbeBytes];
    std::int32_t at = position;
    std::int32_t read = file.LockedRead(at, bytes, kTagProbeBytes);
    for (std::int32_t k = 0; k < read; ++k)
        if (EndsTag(bytes[k], common.TagStop))
            return {position + k + 1, std::string(bytes, static_cast<std::size_t>(k))};
    return {position, std::string(bytes, static_cast<std::size_t>(read))};
}

std::unique_ptr<DoubleAlignIndex> AlignMarkedFiles(const CommonConcordConfig& common,
                                                   const MarkedFile& pivot,
                                                   const MarkedFile& other) {
    switch (common.AlignFormat) {
    case AlignFormatKind::NewLine: {
        if (!pivot.Lines || !other.Lines)
            return nullptr;
        auto count = static_cast<std::size_t>(std::max(pivot.Lines->Count(), other.Lines->Count()));
        return Paired(LineSegments(*pivot.Lines, pivot.Stream, count),
                      LineSegments(*other.Lines, other.Stream, count));
    }
    case AlignFormatKind::Delimiter:
        return pivot.Tags && other.Tags ? AlignByDelimiters(common, pivot, other) : nullptr;
    case AlignFormatKind::StartStop:
        return pivot.Tags && other.Tags ? AlignByStartStopTags(common, pivot, other) : nullptr;
    default:
        return nullptr;
    }
}

AlignRunResult AlignLoadedCorpus(Session& session, int pair, int file) {
    WaitCursor wait(session.ui());
    PadAlignPairs(session);
    if (session.CommonConfig.AlignFormat == AlignFormatKind::TextFormat)
        return AlignCorpus(session);
    for (int p = 1; p < session.LanguagesCount; ++p)
        if (pair < 0 || pair == p)
            AlignMarkedPair(session, p, file);
    return {};
}

} // namespace tavrinel
