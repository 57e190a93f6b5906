/*
 * Round-trips ints, bools and strings through memory and file streams, and checks that both kinds
 * of stream write the same bytes. Ints take four little-endian bytes and bools are written as
 * ints. Short or damaged input makes the readers throw Error carrying kStreamReadError.
 */
#include "base/stream_io.h"

#include "platform/error.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tavrinel;

namespace {

void WriteSample(OutStream& out) {
    WriteInt(out, -2);
    WriteBool(out, true);
    WriteString(out, "tag");
    WriteString(out, "");
}

void ExpectSample(InStream& in) {
    EXPECT_EQ(ReadInt(in), -2);
    EXPECT_TRUE(ReadBool(in));
    EXPECT_EQ(ReadString(in), "tag");
    EXPECT_EQ(ReadString(in), "");
    // Nothing is left over, so each read took exactly the bytes its write produced.
    EXPECT_EQ(in.Remaining(), 0);
}

} // namespace

TEST(StreamIo, PrimitivesRoundTripInMemoryAndThroughFiles) {
    std::string bytes;
    MemoryOutStream memoryOut(bytes);
    WriteSample(memoryOut);
    // -2 gives FE FF FF FF, then true is written as the int 1.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xFE\xFF\xFF\xFF\x01\x00\x00\x00", 8));
    MemoryInStream memoryIn(bytes);
    ExpectSample(memoryIn);

    std::stringstream file;
    FileOutStream fileOut(file);
    WriteSample(fileOut);
    EXPECT_EQ(file.str(), bytes);
    FileInStream fileIn(file);
    ExpectSample(fileIn);
}

TEST(StreamIo, AnyNonZeroIntegerReadsAsTrue) {
    std::string bytes("\x07\x00\x00\x00", 4);
    MemoryInStream in(bytes);
    EXPECT_TRUE(ReadBool(in));
}

TEST(StreamIo, ShortOrDamagedDataRaiseAReadError) {
    // Returns the Error message, or "no error" when the read succeeds.
    auto error = [](std::string bytes, auto read) {
        MemoryInStream in(bytes);
        try {
            read(in);
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(error(std::string("\x01\x00", 2), ReadInt), kStreamReadError);
    // The length prefix asks for far more bytes than the three that follow.
    EXPECT_EQ(error(std::string("\xFF\xFF\xFF\x7F"
                                "abc",
                                7),
                    ReadString),
              kStreamReadError);
    // The prefix reads as -1.
    EXPECT_EQ(error(std::string("\xFF\xFF\xFF\xFF", 4), ReadString), kStreamReadError);
    std::stringstream file(std::string("\x05\x00\x00\x00"
                                       "ab",
                                       6));
    FileInStream fileIn(file);
    EXPECT_THROW(ReadString(fileIn), Error);
}
