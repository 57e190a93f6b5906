/*
 * Tests TrackedTagValue, which uses a TagsCollection to find the watched tag last in force before
 * a position, then reads its text through a BufStream. TaggedFile holds the stream, the reader and
 * the tag index, so each test supplies only text, a WatchedTag and a position. A paired tag gives
 * its open tag, content and close tag. A tag that carries its value gives the tag alone. A
 * position before any occurrence gives 'N/A', and reads are capped at 128 bytes.
 */
#include "corpus/tracked_tag_value.h"

#include "corpus/buf_stream.h"
#include "corpus/file_synchro_stream.h"
#include "corpus/tags_collection.h"

#include <gtest/gtest.h>

using namespace tavrinel;

namespace {

/// A file's bytes with its tag index, as the scanner builds it for tags that start with '<'.
struct TaggedFile {
    // Each tagStart begins a tag whose name runs to the next blank, '>' or '#'. If none follows,
    // npos makes substr take the rest of the text.
    explicit TaggedFile(std::string text, char tagStart = '<') : Stream(text), Reader(Stream) {
        for (std::size_t at = text.find(tagStart); at != std::string::npos;
             at = text.find(tagStart, at + 1)) {
            std::size_t end = text.find_first_of(" \t\r\n>#", at + 1);
            Tags.AddPosition(text.substr(at + 1, end - at - 1), static_cast<std::int32_t>(at));
        }
    }
    std::string Value(const WatchedTag& tag, std::int32_t position, char stop = '>') {
        return TrackedTagValue(tag, Tags, Reader, '<', stop, position);
    }
    // Members initialize in this order, so Stream exists before Reader is bound to it.
    MemorySynchroStream Stream;
    BufStream Reader;
    TagsCollection Tags;
};

// kTitle has an end tag, while kSpeaker has none and sets the last field, the case the Cocoa test
// covers.
const WatchedTag kTitle{"Title", "<title>", "</title>", false};
const WatchedTag kSpeaker{"Speaker", "<S>", "", true};

} // namespace

TEST(TrackedTagValue, ReadsTheTagInForceAtAPlace) {
    TaggedFile file("text <title>Part One</title> words <title>Part\r\nTwo</title> more");
    // Position 2 lies before the first title, so no value is in force.
    EXPECT_EQ(file.Value(kTitle, 2), "N/A");
    EXPECT_EQ(file.Value(kTitle, 5), "<title>Part One</title>");
    EXPECT_EQ(file.Value(kTitle, 34), "<title>Part One</title>");
    EXPECT_EQ(file.Value(kTitle, 80), "<title>Part Two</title>"); // CR LF: one space
}

TEST(TrackedTagValue, CocoaTagsCarryTheirValue) {
    TaggedFile file("<S Narrator> It was\tso. <S Alice\x01> Oh!\n<s Bob>");
    EXPECT_EQ(file.Value(kSpeaker, 15), "<S Narrator>");
    EXPECT_EQ(file.Value(kSpeaker, 30), "<S Alice>"); // control byte dropped
    EXPECT_EQ(file.Value(kSpeaker, 60), "<s Bob>");   // names ignore case
    const WatchedTag hashSpeaker{"Speaker", "<S", "", true};
    EXPECT_EQ(file.Value(hashSpeaker, 15, '#'), "<S"); // '#' stop: the first blank ends the tag
}

TEST(TrackedTagValue, ReadsAtMost128Bytes) {
    const std::string longTitle(200, 'x');
    TaggedFile file("<title>" + longTitle + "</title>");
    // The 7 bytes of '<title>' plus 121 x's make up the 128-byte cap, so the close tag is cut off.
    EXPECT_EQ(file.Value(kTitle, 10), "<title>" + longTitle.substr(0, 121));
    TaggedFile unclosed("<S " + longTitle);
    EXPECT_EQ(unclosed.Value(kSpeaker, 10).size(), 128u);
    TaggedFile atEnd("<title>end");
    // When the data ends first, the bytes read so far are returned.
    EXPECT_EQ(atEnd.Value(kTitle, 9), "<title>end");
}
