/*
 * Tests the sentence-boundary rules of a language config. SentenceRules decides whether a word
 * followed by a delimiter ends a sentence, using either smart abbreviation detection or the
 * exception list. SentenceExceptionList edits, saves and loads that list on a working copy, and
 * only Apply writes it back to SentExceptions. File failures throw Error with the path in the
 * message, and the list's words are kept.
 */
#include "corpus/sentence_exceptions.h"
#include "corpus/sentence_rules.h"
#include "platform/error.h"
#include "session/concord_config.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

/// An English language with the given sentence rules.
struct English {
    ConcordConfig C{0};
    // Exceptions are stored exactly as given, without case folding, which the case-sensitivity
    // cases below depend on.
    explicit English(bool smart, std::vector<std::string> exceptions = {}) {
        C.SetLanguage(0x409, "English");
        C.SmartAbbrDetect = smart;
        C.SentExceptions = std::move(exceptions);
    }
};

struct EndCase {
    bool Smart;
    std::vector<std::string> Exceptions;
    std::string Word;
    char Delimiter;
    bool Ends;
};

TEST(SentenceRules, EndsSentenceByFormOrException) {
    // Smart mode judges by form alone, counting the period: "Fig." (four bytes) does not end a
    // sentence, while "Figs." does. Without smart mode the word is folded before being compared
    // with the list, so a stored "ETC" never matches. A delimiter other than a period always ends
    // the sentence.
    const EndCase cases[] = {
        // Smart detection: a lower-case letter, numbers, a capital with up to two letters.
        {true, {}, "e", '.', false},
        {true, {}, "12", '.', false},
        {true, {}, "Mr", '.', false},
        {true, {}, "Dr", '.', false},
        {true, {}, "Mrs", '.', false},
        {true, {}, "USA", '.', false},
        {true, {}, "", '.', false}, // a lone period counts as digits only
        {true, {}, "Fig", '.', false},
        {true, {}, "Figs", '.', true}, // five bytes with the period
        {true, {}, "end", '.', true},
        {true, {}, "Hello", '!', true},
        {true, {}, "Mr", '?', true},
        {true, {}, "A1", '.', true},
        {true, {"fig"}, "figs", '.', true}, // the exception list is not used
        {true, {"fig"}, "fig", '.', true},
        // Exceptions, compared case-folded, only before a period.
        {false, {"etc"}, "Etc", '.', false},
        {false, {"etc"}, "etc", '!', true},
        {false, {"ETC"}, "etc", '.', false}, // a loaded list keeps its case
        {false, {}, "Mr", '.', true},
        {false, {}, "", '.', true},
        {false, {"abcdefghijklmnopqrstuvwxyz"}, "Abcdefghijklmnopqrstuvwxyz", '.', false},
    };
    for (const EndCase& e : cases) {
        SentenceRules rules(English(e.Smart, e.Exceptions).C);
        EXPECT_EQ(rules.EndsSentence(e.Word, static_cast<unsigned char>(e.Delimiter)), e.Ends)
            << (e.Smart ? "smart " : "") << e.Word << e.Delimiter;
    }
}

TEST(SentenceRules, DelimitersAreTheLanguagesAndStoredWithoutSpaces) {
    English english(false);
    ConcordConfig& c = english.C;
    // The spaces are dropped, leaving only the delimiter characters.
    c.SentDelimiters = SentDelimitersOf(" . ! ? ");
    EXPECT_EQ(c.SentDelimiters, ".!?");
    SentenceRules rules(c);
    EXPECT_TRUE(rules.IsSentenceDelimiter('!'));
    EXPECT_FALSE(rules.IsSentenceDelimiter(';'));
    EXPECT_FALSE(rules.IsSentenceDelimiter(' '));
}

TEST(SentenceExceptionList, AddFoldsCaseDropsThePeriodAndKeepsOrder) {
    English english(false, {"etc"});
    ConcordConfig& c = english.C;
    SentenceExceptionList list(c);
    // Add trims the text, drops the period and folds case, then returns the sorted position it
    // lands at. Duplicates and text left empty return -1.
    EXPECT_EQ(list.Add("  Dr. "), 0);
    EXPECT_EQ(list.Add("Dr"), -1); // already listed as dr
    EXPECT_EQ(list.Add(" . "), -1);
    EXPECT_EQ(list.Add("Zb."), 2);
    EXPECT_EQ(list.Words(), (std::vector<std::string>{"dr", "etc", "zb"}));
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(c.SentExceptions, std::vector<std::string>{"etc"}); // until applied
    // Indices refer to the sorted list, so {2, 0} removes "zb" and "dr" and leaves "etc".
    list.Remove({2, 0});
    list.Apply();
    EXPECT_EQ(c.SentExceptions, std::vector<std::string>{"etc"});
    list.Clear();
    list.Apply();
    EXPECT_TRUE(c.SentExceptions.empty());
}

TEST(SentenceExceptionList, SavesAndLoadsWordFiles) {
    TempFolder folder;
    English english(false, {"etc", "dr"});
    ConcordConfig& c = english.C;
    SentenceExceptionList list(c);
    // Here ".TXT" is appended to a name given without an extension. Words are written one per line
    // in sorted order, and the folder is recorded in SentDelimitersPath.
    list.Save(folder.Path() + "words");
    EXPECT_EQ(list.FileName(), folder.Path() + "words.TXT");
    EXPECT_EQ(ReadFile(folder.Path() + "words.TXT"), "dr\netc\n");
    EXPECT_EQ(c.SentDelimitersPath, folder.Path());

    // Loading splits CRLF lines, skips the empty one and keeps each word's case as it is in the
    // file.
    std::string other = folder.Put("other.txt", "Fig\r\n\r\nvs\r\n");
    SentenceExceptionList loaded(c);
    loaded.Load(other);
    EXPECT_EQ(loaded.Words(), (std::vector<std::string>{"Fig", "vs"}));
    EXPECT_TRUE(loaded.Modified());

    try {
        loaded.Load(folder.Path() + "missing.txt");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to load words from \r\n" + folder.Path() + "missing.txt.");
    }
    EXPECT_EQ(loaded.Words(), (std::vector<std::string>{"Fig", "vs"})); // kept
    // A failed save throws and leaves FileName empty.
    try {
        list.Save(folder.Path() + "no/such/folder/x.txt");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to save to file \r\n" + folder.Path() + "no/such/folder/x.txt.");
    }
    EXPECT_EQ(list.FileName(), "");
}

} // namespace
} // namespace tavrinel
