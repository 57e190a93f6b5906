/*
 * Writes each byte string to a temporary file and checks IsTextFile on it: four NUL bytes still
 * pass, five fail, bytes beyond the first 256 are not counted, and an empty file passes.
 */
#include "corpus/is_text_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

TEST(IsTextFile, CountsControlBytesInTheFirst256) {
    TempFolder folder;
    struct Case {
        std::string Bytes;
        bool Text;
    };
    const Case cases[] = {
        {"plain text\r\n\twith tabs\f", true},
        {"ab" + std::string(4, '\0') + "cd", true},
        {"ab" + std::string(5, '\0') + "cd", false},
        {"\x01\x0B\x1F\x7F\xFF", false},
        {std::string(256, 'a') + std::string(10, '\0'), true}, // past the sample
        {"", true},
        {std::string("\xFF\xFEh\0e\0l\0l\0o\0", 12), true}, // UTF-16 with its mark
        {std::string("h\0e\0l\0l\0o\0", 10), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTextFile(folder.Put("f.bin", c.Bytes)), c.Text) << c.Bytes.size();
    // A path that does not exist counts as text.
    EXPECT_TRUE(IsTextFile(folder.Path() + "missing.txt"));
}

} // namespace
} // namespace tavrinel
