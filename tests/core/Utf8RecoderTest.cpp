/*
 * Tests Utf8Recoder, which gives back UTF-8 text for a copy read in a code page. It takes the
 * bytes of the UTF-8 original the copy was converted from, or converts the page itself when no
 * original is given. Each test builds the recoder from a CodePage and the original's path, feeds
 * the copy one byte at a time through Next, then calls Finish. A copy and original that disagree
 * surface as an Error thrown while Recoded runs. A missing original throws from the constructor.
 */
#include "workspace/utf8_recoder.h"

#include "platform/code_page.h"
#include "platform/error.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

/// Feeds `copy` byte by byte and collects the text given back.
std::string Recoded(Utf8Recoder& recoder, const std::string& copy) {
    std::string out;
    for (char c : copy)
        out += recoder.Next(c);
    // Finish is called only after every byte has gone through Next; the returned text is gathered
    // from Next alone.
    recoder.Finish();
    return out;
}

struct RecodeCase {
    const char* Name;
    int Page;
    /// The UTF-8 file the copy was converted from; none for a file in the code page.
    const char* Original;
    /// The text the program reads, as UTF-8 (converted to the page, as loading does).
    const char* Read;
    const char* Expected;
};

TEST(Utf8RecoderTest, GivesBackTheOriginalOrConvertsTheCodePage) {
    const RecodeCase cases[] = {
        // Characters the code page lacks read as "?" and come back from the original.
        {"single-byte original", 1252, "caf\xC3\xA9 \xE2\x88\x91 \xF0\x9F\x98\x80?\r\n",
         "caf\xC3\xA9 \xE2\x88\x91 \xF0\x9F\x98\x80?\r\n",
         "caf\xC3\xA9 \xE2\x88\x91 \xF0\x9F\x98\x80?\r\n"},
        {"single-byte page", 1252, nullptr, "\xC5\x92uvre l\xC3\xA9", "\xC5\x92uvre l\xC3\xA9"},
        {"double-byte original", 932, "\xE6\x97\xA5\xE6\x9C\xAC a\xF0\x9F\x98\x80\n",
         "\xE6\x97\xA5\xE6\x9C\xAC a\xF0\x9F\x98\x80\n",
         "\xE6\x97\xA5\xE6\x9C\xAC a\xF0\x9F\x98\x80\n"},
        {"double-byte page", 932, nullptr, "\xE6\x97\xA5\xE6\x9C\xAC a",
         "\xE6\x97\xA5\xE6\x9C\xAC a"},
    };
    TempFolder folder("recoder_");
    for (const RecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const CodePage& page = *CodePage::Get(c.Page);
        std::string original = c.Original ? folder.Put("original.txt", c.Original) : "";
        Utf8Recoder recoder(page, original);
        // Expected equals Read in every case. So each case checks that the round trip through the
        // page loses nothing, whether the lost characters come back from the original file or the
        // page holds them all.
        EXPECT_EQ(Recoded(recoder, page.FromUtf8(c.Read)), c.Expected);
        // None of these originals begins with a byte order mark, so none is reported.
        EXPECT_FALSE(recoder.HasByteOrderMark());
    }
}

TEST(Utf8RecoderTest, SkipsAndReportsTheByteOrderMark) {
    TempFolder folder("recoder_");
    // The original starts with the three byte order mark bytes, but neither the copy handed to
    // Recoded nor the expected output holds them, so the mark is skipped.
    Utf8Recoder recoder(*CodePage::Get(1252),
                        folder.Put("bom.txt", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9"));
    // The mark is reported before any byte is fed, so it is found when the recoder is constructed.
    EXPECT_TRUE(recoder.HasByteOrderMark());
    EXPECT_EQ(Recoded(recoder, "\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}

TEST(Utf8RecoderTest, AnOriginalThatNoLongerMatchesItsCopyIsRefused) {
    struct Mismatch {
        const char* Name;
        const char* Original;
        const char* Copy;
    };
    // The copy and original differ in three ways: a byte that differs, an original with bytes left
    // after the copy ends, and an original that ends before the copy.
    const Mismatch cases[] = {
        {"other text", "cafe", "cafX"},
        {"original longer", "cafe au lait", "cafe"},
        {"original shorter", "caf", "cafe"},
    };
    TempFolder folder("recoder_");
    for (const Mismatch& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case writes the same file name, replacing the previous case's original.
        std::string original = folder.Put("changed.txt", c.Original);
        Utf8Recoder recoder(*CodePage::Get(1252), original);
        try {
            Recoded(recoder, c.Copy);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The message names the original's full path as Put returned it.
            EXPECT_EQ(std::string(e.what()), "The file \"" + original +
                                                 "\" has changed since it was loaded: load it "
                                                 "again to export it as UTF-8.");
        }
    }
    // A missing original fails in the constructor, before any byte is fed.
    EXPECT_THROW(Utf8Recoder(*CodePage::Get(1252), folder.Path() + "missing.txt"), Error);
}

} // namespace
} // namespace tavrinel
