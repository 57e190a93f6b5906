/*
 * Tests the language tables against each other and against ICU. Every id with a name must map to a
 * code page that CodePage::Get can build. The installed list must be sorted by name and hold each
 * name once. Locale tags, hex ids and the environment must resolve to ids. SetLanguage must fill
 * LowerCaseMap from the chosen code page. CodePage conversions must match ICU's, with IcuUtf8
 * serving as the reference converter.
 */
#include "settings/languages.h"
#include "platform/code_page.h"
#include "session/concord_config.h"
#include "text/language_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <unicode/ucnv.h>

namespace tavrinel {
namespace {

TEST(Languages, EveryNamedLanguageHasAConvertibleCodePage) {
    // Ids with no name are skipped, so only languages the name table knows need a code page; a
    // failure prints the id in hex and the page in decimal.
    for (LanguageId id = 0; id <= 0x500A; ++id) {
        if (GetLanguageName(id).empty())
            continue;
        int cp = LanguageCodePage(id);
        ASSERT_NE(CodePage::Get(cp), nullptr) << std::hex << id << " cp " << std::dec << cp;
    }
}

TEST(Languages, NamesAndInstalledList) {
    EXPECT_EQ(GetLanguageName(0x0409), "English (United States)");
    EXPECT_EQ(GetLanguageName(0x0C1A), "Serbian");
    EXPECT_EQ(GetLanguageName(0x081A), "Serbian");
    EXPECT_EQ(GetLanguageName(0x0417), "");

    const auto& installed = InstalledLanguages();
    std::multiset<std::string> names;
    for (const auto& l : installed)
        names.insert(l.Name);
    // 0x0C1A and 0x081A both carry the name Serbian, yet the list holds that name once.
    EXPECT_EQ(names.count("Serbian"), 1u);
    EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end(),
                               [](const auto& a, const auto& b) { return a.Name < b.Name; }));
    EXPECT_GE(installed.size(), 100u);
    // Asked one by one, a language is installed exactly when the list offers it: the second
    // Serbian id, whose name the first one took, is not.
    for (LanguageId id = 0; id < 0x5000; ++id)
        EXPECT_EQ(IsInstalled(id),
                  std::ranges::any_of(installed, [id](const auto& l) { return l.Id == id; }))
            << id;
    EXPECT_TRUE(IsInstalled(0x081A));
    EXPECT_FALSE(IsInstalled(0x0C1A));
}

TEST(Languages, CodePagesOfLanguages) {
    struct Case {
        LanguageId Id;
        int CodePage;
        bool DoubleByte;
    } cases[] = {{0x0409, 1252, false}, {0x0415, 1250, false}, {0x0419, 1251, false},
                 {0x0C1A, 1251, false}, {0x081A, 1250, false}, {0x0408, 1253, false},
                 {0x041F, 1254, false}, {0x040D, 1255, false}, {0x0401, 1256, false},
                 {0x0425, 1257, false}, {0x041E, 874, true},   {0x0411, 932, true},
                 {0x0804, 936, true},   {0x0412, 949, true},   {0x0404, 950, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageCodePage(c.Id), c.CodePage) << std::hex << c.Id;
        EXPECT_EQ(IsDoubleByteLanguage(c.Id), c.DoubleByte) << std::hex << c.Id;
    }
}

TEST(Languages, LanguageFromTagsAndHexIds) {
    EXPECT_EQ(LanguageFromText("en"), 0x0409u);
    EXPECT_EQ(LanguageFromText("en-GB"), 0x0809u);
    EXPECT_EQ(LanguageFromText("pt_BR"), 0x0416u);
    EXPECT_EQ(LanguageFromText("zh-TW"), 0x0404u);
    EXPECT_EQ(LanguageFromText("0x0C0A"), 0x0C0Au);
    EXPECT_EQ(LanguageFromText("0419"), 0x0419u);
    EXPECT_EQ(LanguageFromText("de"), 0x0407u); // a tag, though it reads as hex too
    // A hex id is refused when it names no language: 0x0417 has an empty name, so its hex form
    // fails like the unknown tag "xx".
    EXPECT_FALSE(LanguageFromText("xx"));
    EXPECT_FALSE(LanguageFromText("0x0417"));
    EXPECT_FALSE(LanguageFromText(""));
}

TEST(Languages, UserDefaultLanguageFromEnvironment) {
    struct Case {
        const char* Lang;
        LanguageId Id;
    } cases[] = {{"de_AT.UTF-8", 0x0C07},
                 {"fr_FR.UTF-8", 0x040C},
                 {"ru_UA", 0x0419},
                 {"C.UTF-8", 0x0409},
                 {"", 0x0409}};
    // LC_ALL and LC_MESSAGES are cleared so that LANG alone is left to decide each case; "C.UTF-8"
    // and an empty LANG both fall back to 0x0409, and the encoding after the dot plays no part.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const auto& c : cases) {
        setenv("LANG", c.Lang, 1);
        EXPECT_EQ(UserDefaultLanguage(), c.Id) << c.Lang;
    }
}

TEST(Languages, LowerCaseMapFollowsTheCodePage) {
    ConcordConfig english(0), japanese(0), russian(0), polish(0);
    english.SetLanguage(0x0409, "English (United States)");
    japanese.SetLanguage(0x0411, "Japanese");
    russian.SetLanguage(0x0419, "Russian");
    polish.SetLanguage(0x0415, "Polish");

    EXPECT_EQ(english.LowerCaseMap['A'], 'a');
    EXPECT_EQ(english.LowerCaseMap['a'], 'a');
    EXPECT_EQ(english.LowerCaseMap[0xC9], 0xE9); // É
    // For Japanese, a double-byte page, the map is the identity on all 256 bytes.
    for (int b = 0; b < 256; ++b)
        ASSERT_EQ(japanese.LowerCaseMap[b], b);
    EXPECT_EQ(russian.LowerCaseMap[0xC0], 0xE0); // А -> а in cp1251
    EXPECT_EQ(russian.LowerCaseMap[0xA8], 0xB8); // Ё -> ё
    EXPECT_EQ(polish.LowerCaseMap[0xA3], 0xB3);  // Ł -> ł in cp1250
    EXPECT_EQ(polish.LowerCaseMap[0x8C], 0x9C);  // Ś -> ś
}

TEST(Languages, CaseHelpers) {
    ConcordConfig c(0);
    c.SetLanguage(0x0409, "English (United States)");
    EXPECT_EQ(FoldCase(c, "The CAT"), "the cat");
    EXPECT_EQ(UpperOf(c, 'q'), 'Q');
    EXPECT_EQ(OtherCase(c, 'Q'), 'q');
    EXPECT_EQ(OtherCase(c, 'q'), 'Q');
    // OtherCase returns 0 for a byte with no other case, such as a digit.
    EXPECT_EQ(OtherCase(c, '7'), 0);
    // The bool selects case-insensitive comparison: with true, "Abc" folds to "abc" and compares
    // equal; with false, 'A' (0x41) sorts before 'a' (0x61), and a longer string with an equal
    // prefix sorts after.
    EXPECT_EQ(CompareBytes("Abc", "abc", true, c), 0);
    EXPECT_LT(CompareBytes("Abc", "abc", false, c), 0);
    EXPECT_GT(CompareBytes("abcd", "abc", false, c), 0);
}

TEST(CodePage, ConvertsBothWays) {
    const CodePage& cyr = *CodePage::Get(1251);
    EXPECT_EQ(cyr.ToUtf8("\xcc\xe8\xf0"), "Мир");
    EXPECT_EQ(cyr.FromUtf8("Мир"), "\xcc\xe8\xf0");
    const CodePage& sjis = *CodePage::Get(932);
    EXPECT_TRUE(sjis.IsDoubleByte());
    EXPECT_TRUE(sjis.IsLeadByte(0x82));
    EXPECT_FALSE(sjis.IsLeadByte('A'));
    EXPECT_EQ(sjis.ToUtf8("\x82\xa0"), "あ");
    // The free IsLeadByte takes a page number: 0xB0 leads a pair in 936 but is a plain byte in
    // 1252.
    EXPECT_TRUE(IsLeadByte(936, 0xB0));
    EXPECT_FALSE(IsLeadByte(1252, 0xB0));
}

/// ICU's own conversion of `bytes` in code page `number` to UTF-8.
std::string IcuUtf8(int number, const std::string& bytes) {
    UErrorCode err = U_ZERO_ERROR;
    // Both opens and the conversion share err, and ICU calls do nothing once it holds a failure,
    // so the single U_SUCCESS check at the end covers every step.
    UConverter* from = ucnv_open(CodePage::IcuName(number), &err);
    UConverter* to = ucnv_open("UTF-8", &err);
    // Room for three UTF-8 bytes per input byte; the string is cut back afterwards to what was
    // written.
    std::string out(bytes.size() * 3, '\0');
    char* target = out.data();
    const char* source = bytes.data();
    ucnv_convertEx(to, from, &target, out.data() + out.size(), &source, bytes.data() + bytes.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &err);
    ucnv_close(from);
    ucnv_close(to);
    EXPECT_TRUE(U_SUCCESS(err));
    // target has moved past the last byte written, so its distance from the start is the output
    // length.
    out.resize(static_cast<std::size_t>(target - out.data()));
    return out;
}

TEST(CodePage, ConvertsEveryByteOfEachPageAsIcuDoes) {
    std::string every;
    // Every byte value from 255 down to 0, so each page meets all its single bytes, unassigned
    // bytes and lead bytes followed by other high bytes.
    for (int b = 255; b >= 0; --b)
        every += static_cast<char>(b);
    for (int number :
         {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        SCOPED_TRACE(number);
        // A mixed tail of high bytes, pairs and ASCII is appended; the same bytes read as single
        // characters or as lead-trail pairs depending on the page.
        const std::string text = every + "\xc4\xe9 \x81\x8d\x82\xa0 abc";
        EXPECT_EQ(CodePage::Get(number)->ToUtf8(text), IcuUtf8(number, text));
    }
}

} // namespace
} // namespace tavrinel
