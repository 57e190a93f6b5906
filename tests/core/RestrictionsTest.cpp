/*
 * Checks how heading markers are prepared and found. PrepareMarker turns a marker pattern into the
 * text to look for, optionally case-folded. FindMarker then scans a BufStream over a SynchroStream
 * for that text, reports positions to a SearchObserver, and returns -1 when it finds nothing or is
 * cancelled. An in-memory source feeds the reader, and a recording observer keeps the positions it
 * reports.
 */
#include "search/restrictions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrinel {
namespace {

/// Bytes held in memory.
class MemorySource : public SynchroStream {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {
        size_ = static_cast<std::int32_t>(bytes_.size());
    }
    std::int32_t LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) override {
        // The count is clamped so that a read at or past the end returns 0 and never a negative
        // count.
        std::int32_t n = std::max(0, std::min(count, size_ - pos));
        bytes_.copy(buffer, static_cast<std::size_t>(n), static_cast<std::size_t>(pos));
        pos += n;
        return n;
    }

private:
    std::string bytes_;
};

/// An observer that records the positions it hears of.
struct RecordingObserver : SearchObserver {
    std::vector<std::int32_t> Positions;
    void Tick() override {}
    void Position(std::int32_t position) override { Positions.push_back(position); }
    void Reached(std::int32_t) override {}
    void Step(SearchStep, int) override {}
};

// Only A to Z are lowered; every other byte maps to itself.
FoldMap AsciiFold() {
    FoldMap fold{};
    for (int c = 0; c < 256; ++c)
        fold[static_cast<std::size_t>(c)] =
            static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return fold;
}

TEST(PrepareMarker, BlanksFoldingAndTrailingBlank) {
    FoldMap fold = AsciiFold();
    struct Case {
        const char* Marker;
        const FoldMap* Fold;
        std::string Text;
        bool WhiteSpaceAfter;
    } cases[] = {{"Chapter#", &fold, "chapter", true},
                 {"Chapter#", nullptr, "Chapter", true},
                 {"<H>#X", &fold, "<h> x", false},
                 {"#", nullptr, "", true}};
    // A trailing "#" is dropped and sets WhiteSpaceAfter, and an inner "#" becomes a blank. Length
    // stays the length of the marker as written, "#" included: "<H>#X" keeps 5.
    for (const Case& c : cases) {
        Marker m = PrepareMarker(c.Marker, c.Fold);
        EXPECT_EQ(m.Text, c.Text) << c.Marker;
        EXPECT_EQ(m.WhiteSpaceAfter, c.WhiteSpaceAfter) << c.Marker;
        EXPECT_EQ(m.Length, static_cast<std::int32_t>(std::string(c.Marker).size()));
    }
}

TEST(FindMarker, TrailingBlankWantsSpaceOrLineBreakAfter) {
    MemorySource source("chapters chapter 1 Chapter\r\nchapterx");
    BufStream reader(source);
    RecordingObserver observer;
    FoldMap fold = AsciiFold();
    Marker marker = PrepareMarker("chapter#", &fold);
    std::vector<std::int32_t> found;
    // After each hit, the reader seeks past the marker, so the next call searches further on.
    for (std::int32_t at = FindMarker(reader, marker, observer); at >= 0;
         at = FindMarker(reader, marker, observer)) {
        found.push_back(at);
        reader.Seek(at + marker.Length);
    }
    // "chapters" at 0 and "chapterx" at 28 fail the blank rule. "chapter 1" at 9 matches, and so
    // does "Chapter" before CR LF at 19, through folding.
    EXPECT_EQ(found, (std::vector<std::int32_t>{9, 19}));
    EXPECT_FALSE(observer.Positions.empty());
}

TEST(FindMarker, StaysInTheRangeAndStopsWhenCancelled) {
    std::string text(20000, 'x');
    text += "<h>";
    MemorySource source(text);
    BufStream reader(source);
    RecordingObserver observer;
    Marker marker = PrepareMarker("<h>", nullptr);
    EXPECT_EQ(FindMarker(reader, marker, observer), 20000);
    // The window ends at 20002, which cuts off the marker's last byte, so the marker is not found.
    reader.SetWindow(0, 20002);
    EXPECT_EQ(FindMarker(reader, marker, observer), -1);
    reader.ResetWindow();
    observer.Cancel();
    // A cancelled observer ends the search with -1 even with the whole text in range.
    EXPECT_EQ(FindMarker(reader, marker, observer), -1);
}

} // namespace
} // namespace tavrinel
