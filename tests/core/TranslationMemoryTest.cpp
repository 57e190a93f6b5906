/*
 * Tests the translation-memory path end to end. A three-language corpus is loaded, scanned and
 * aligned by lines, then written as tab-separated rows or as TMX. The TMX is imported back, and
 * output goes through a write that replaces the target only when complete. LanguageTagTest checks
 * the mapping between numeric language ids and language tags. TmxImportTest wraps units in a small
 * TMX file and checks good imports. It also checks the exact message for each bad file, and that
 * every failure leaves the output folder empty.
 */
#include "align/marks_align.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "scan/corpus_files.h"
#include "scan/scanner.h"
#include "scan/tmx_import.h"
#include "session/session.h"
#include "settings/languages.h"
#include "temp_folder.h"
#include "workspace/export_corpus.h"
#include "workspace/row_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;

TEST(LanguageTagTest, TagsComeFromIcusMappingBothWays) {
    const std::pair<LanguageId, const char*> table[] = {
        {0x0409, "en-US"}, {0x0C0A, "es-ES"},      {0x0404, "zh-TW"}, {0x0816, "pt-PT"},
        {0x0804, "zh-CN"}, {0x081A, "sr-Latn-CS"}, {0x0416, "pt-BR"}, {0x0809, "en-GB"}};
    for (auto [id, tag] : table) {
        EXPECT_EQ(LanguageTag(id), tag) << std::hex << id;
        EXPECT_EQ(LanguageFromTag(tag), id) << tag;
    }
    // Lookup ignores case. Tags with script or variant subtags, and a bare language, still resolve
    // to an id. An unknown tag gives nullopt.
    EXPECT_EQ(LanguageFromTag("EN-us"), 0x0409u);
    EXPECT_EQ(LanguageFromTag("zh-Hant-TW"), 0x0404u);
    EXPECT_EQ(LanguageFromTag("es"), 0x0C0Au);
    EXPECT_EQ(LanguageFromTag("de-DE-1996"), 0x0407u);
    EXPECT_EQ(LanguageFromTag("xx-YY"), std::nullopt);
}

/// English, French and German aligned by lines, with CRLF line breaks, a tag, a word tag, a
/// control byte, the characters XML escapes, an empty line and a line German lacks.
class TranslationMemoryTest : public ::testing::Test {
protected:
    // A language id and the file that holds that language's text.
    struct Source {
        LanguageId Id;
        std::string Path;
    };

    TranslationMemoryTest() {
        session_.CommonConfig.WordTag = WordTagMode::Delimited;
        // Each language has four lines. The third is empty everywhere, and German's fourth is
        // empty too, so some rows have empty sides.
        Load(session_,
             {{0x0409, folder_.Put("en.txt", "One & <b>two</b>.\r\nThree_NN "
                                             "four\x01.\r\n\r\nLast \"q\" > 1.\r\n")},
              {0x040C, folder_.Put("fr.txt", "Un & <i>deux</i>.\r\nTrois quatre."
                                             "\r\n\r\nDernier.\r\n")},
              {0x0407, folder_.Put("de.txt", "Eins.\r\nDrei vier.\r\n\r\n\r\n")}},
             false);
    }

    // Languages must be reset to the source count before each one is configured and given its
    // file, and scanning must finish before alignment. An ASSERT here returns only from Load.
    static void Load(Session& s, const std::vector<Source>& sources, bool utf8) {
        s.ResetLanguages(static_cast<int>(sources.size()));
        // Aligning by new lines pairs the nth line of every language.
        s.CommonConfig.AlignFormat = AlignFormatKind::NewLine;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            int language = static_cast<int>(i);
            s.Language(language).SetLanguage(sources[i].Id, GetLanguageName(sources[i].Id));
            ASSERT_TRUE(AddFile(s, language, sources[i].Path, utf8));
        }
        ASSERT_TRUE(ScanAll(s));
        AlignLoadedCorpus(s);
    }

    // When report is given, it receives the counts WriteAlignedRows returned.
    static std::string Rows(const Session& s, const RowExportOptions& options,
                            RowExportReport* report = nullptr) {
        std::ostringstream out;
        RowExportReport written = WriteAlignedRows(s, options, out);
        if (report)
            *report = written;
        return out.str();
    }

    Session NewSession() {
        // Every folder the session uses lies inside the test's temporary folder.
        return Session(ui_, Folders{folder_.Path(), folder_.Path() + "config/", folder_.Path()});
    }

    // folder_ and ui_ are declared before session_, so both exist when session_ is built.
    TempFolder folder_{"tm_"};
    ScriptedUi ui_;
    Session session_{ui_, Folders{folder_.Path(), folder_.Path() + "config/", folder_.Path()}};
};

TEST_F(TranslationMemoryTest, TabSeparatedRowsLeaveOutEmptySidesUnlessKept) {
    RowExportReport report;
    // The header row names the language tags. Tags, the '_NN' word tag and the control byte are
    // gone from the text.
    EXPECT_EQ(Rows(session_, {kExportTsv, false, true, {}}, &report),
              "en-US\tfr-FR\tde-DE\n"
              "One & two.\tUn & deux.\tEins.\n"
              "Three four.\tTrois quatre.\tDrei vier.\n");
    // The counts are rows written, rows left out for an empty side, and control bytes dropped.
    EXPECT_EQ(report, (RowExportReport{2, 3, 1}));
    // These options keep tags and empty rows and write no header, so all five lines appear and
    // none are left out.
    EXPECT_EQ(Rows(session_, {kExportTsv, true, false, {true, true}}, &report),
              "One & <b>two</b>.\tUn & <i>deux</i>.\tEins.\n"
              "Three four.\tTrois quatre.\tDrei vier.\n"
              "\t\t\n"
              "Last \"q\" > 1.\tDernier.\t\n"
              "\t\t\n");
    EXPECT_EQ(report, (RowExportReport{5, 0, 1}));
}

TEST_F(TranslationMemoryTest, LineBreaksInsideASegmentAreKeptOnlyWhenAsked) {
    // The range spans the first two English lines.
    const PosRange twoLines{0, 38};
    std::string text;
    for (auto [keep, expected] :
         {std::pair(false, "One & two. Three four."), std::pair(true, "One & two.\nThree four.")}) {
        SegmentTextReader reader(session_, 0, 0, {keep, false});
        reader.Text(twoLines, text);
        EXPECT_EQ(text, expected);
        // The one control byte is dropped and counted in both modes.
        EXPECT_EQ(reader.DroppedControls(), 1);
    }
}

TEST_F(TranslationMemoryTest, TmxEscapesTextAndNamesLanguagesFilesAndSegments) {
    std::string tmx = Rows(session_, {kExportTmx, true, false, {false, true}});
    EXPECT_TRUE(
        tmx.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n"
                        "<header creationtool=\"Tavrinel\" creationtoolversion=\"1.0\" "
                        "segtype=\"block\" o-tmf=\"Tavrinel\" adminlang=\"en-US\" "
                        "srclang=\"en-US\" datatype=\"plaintext\"/>\n<body>\n"));
    // Kept tags appear as escaped text inside seg, each unit carries its segment number, and each
    // tuv names its source file.
    EXPECT_NE(tmx.find("<tu><prop type=\"x-segment\">1</prop>\n<tuv xml:lang=\"en-US\"><prop "
                       "type=\"x-file\">en.txt</prop><seg>One &amp; &lt;b&gt;two&lt;/b&gt;.</seg>"
                       "</tuv>\n<tuv xml:lang=\"fr-FR\">"),
              std::string::npos);
    // An empty side still gets a tuv with an empty seg, and quotes and '>' are escaped.
    EXPECT_NE(tmx.find("<seg>Last &quot;q&quot; &gt; 1.</seg></tuv>\n<tuv xml:lang=\"fr-FR\">"
                       "<prop type=\"x-file\">fr.txt</prop><seg>Dernier.</seg></tuv>\n"
                       "<tuv xml:lang=\"de-DE\"><prop type=\"x-file\">de.txt</prop><seg></seg>"),
              std::string::npos);
    // The control byte, which XML cannot hold, must appear nowhere.
    EXPECT_EQ(tmx.find('\x01'), std::string::npos);
    EXPECT_TRUE(tmx.ends_with("</tu>\n</body>\n</tmx>\n"));
}

TEST_F(TranslationMemoryTest, ATmxExportImportsBackToTheSameSegments) {
    TempFolder imported("tm_import_");
    std::string tmx = folder_.Put("corpus.tmx", Rows(session_, {kExportTmx, false, false, {}}));
    // With no languages named, all three languages are imported, one text file each, into the
    // output folder.
    std::vector<ImportedLanguage> languages = ImportTmx({tmx, {}, imported.Path()});
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[1].Tag, "fr-FR");
    EXPECT_EQ(languages[2].Id, 0x0407u);
    // Each segment becomes one line ending in LF.
    EXPECT_EQ(ReadFile(languages[0].Path), "One & two.\nThree four.\n");

    Session reloaded = NewSession();
    std::vector<Source> sources;
    for (const ImportedLanguage& language : languages)
        sources.push_back({language.Id, language.Path});
    // Imported files are UTF-8, and the reloaded corpus must export the same rows as the original.
    Load(reloaded, sources, true);
    EXPECT_EQ(Rows(reloaded, {kExportTsv, false, true, {}}),
              Rows(session_, {kExportTsv, false, true, {}}));
}

TEST_F(TranslationMemoryTest, TheOneFileIsReplacedOnlyWhenComplete) {
    std::string target = folder_.Put("rows.tsv", "old");
    // The writer throws after writing part of its output, so the old content must survive.
    EXPECT_THROW(WriteFileReplacing(target,
                                    [](std::ostream& out) {
                                        out << "half";
                                        throw Error("disk full");
                                    }),
                 Error);
    EXPECT_EQ(ReadFile(target), "old");
    // Four entries are the three language files plus rows.tsv, so no partial or temporary file
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 4);
    // A missing folder, a folder, and a device that is not a regular file must each be refused.
    for (std::string bad :
         {folder_.Path() + "missing/rows.tsv", folder_.Path(), std::string("/dev/null")})
        EXPECT_THROW(WriteFileReplacing(bad, [](std::ostream&) {}), Error) << bad;
    // This confirms /dev/null was not replaced by a regular file.
    EXPECT_TRUE(fs::exists("/dev/null") && !fs::is_regular_file("/dev/null"));

    session_.CommonConfig.ExportAlignFormat = kExportTsv;
    session_.CommonConfig.ExportFile = target;
    std::vector<std::string> asked;
    // The target already exists, so ExportCorpus asks first, and the answer Yes lets it write.
    ASSERT_TRUE(ExportCorpus(session_, [&](const std::string& question) {
        asked.push_back(question);
        return OverwriteAnswer::Yes;
    }));
    // Exactly one question is asked, and it is about the target.
    EXPECT_EQ(asked, std::vector<std::string>{OverwriteQuestionText(target)});
    EXPECT_EQ(ReadFile(target), "One & two.\tUn & deux.\tEins.\nThree four.\tTrois quatre.\tDrei "
                                "vier.\n");
    EXPECT_EQ(ui_.Messages.back().Text,
              "2 rows written, 3 left out because a side was empty. 1 control characters that "
              "XML does not allow were dropped.");
}

class TmxImportTest : public ::testing::Test {
protected:
    std::vector<ImportedLanguage> Import(const std::string& body,
                                         std::vector<std::string> languages = {}) {
        // The body is wrapped in a minimal TMX 1.4 document with an empty header.
        std::string tmx = folder_.Put("in.tmx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                "<tmx version=\"1.4\"><header/><body>\n" +
                                                    body + "\n</body></tmx>\n");
        return ImportTmx({tmx, std::move(languages), out_.Path()});
    }

    // Builds one tu with a tuv and seg for each tag and text, in the order given.
    static std::string Unit(const std::vector<std::pair<std::string, std::string>>& segments) {
        std::string unit = "<tu>";
        for (const auto& [tag, text] : segments)
            unit += "<tuv xml:lang=\"" + tag + "\"><seg>" + text + "</seg></tuv>";
        return unit + "</tu>\n";
    }

    TempFolder folder_{"tmx_in_"};
    TempFolder out_{"tmx_out_"};
};

TEST_F(TmxImportTest, InlineCodesGoAndMissingSegmentsGiveEmptyLines) {
    auto languages = Import(
        Unit({{"en-US", "A <bpt i=\"1\">&lt;b&gt;</bpt>bold<ept i=\"1\">&lt;/b&gt;</ept> "
                        "<hi>word</hi><ph>&lt;br/&gt;</ph>\n   end <it pos=\"begin\">x</it>"},
              {"ES-es", "Una <ut>{1}</ut>palabra"}}) +
        Unit({{"es-ES", "Sólo"}}) + Unit({{"en-US", "Only"}}));
    ASSERT_EQ(languages.size(), 2u);
    // Inline code elements vanish with their content, while hi keeps its text. The newline and
    // spaces collapse into one space. A unit lacking a language writes an empty line for it.
    EXPECT_EQ(ReadFile(languages[0].Path), "A bold word end\n\nOnly\n");
    // ES-es and es-ES are one language, and the file is named with the spelling that came first.
    EXPECT_EQ(ReadFile(languages[1].Path), "Una palabra\nSólo\n\n");
    EXPECT_EQ(fs::path(languages[1].Path).filename(), "in.ES-es.txt");
}

TEST_F(TmxImportTest, MoreThanFourLanguagesTakeTheFirstFourOrThoseNamed) {
    std::string units = Unit({{"en", "a"}, {"fr", "b"}, {"de", "c"}, {"it", "d"}, {"es", "e"}});
    // Without named languages only the first four are imported, while TmxLanguages lists all five
    // in file order.
    EXPECT_EQ(Import(units).size(), 4u);
    EXPECT_EQ(TmxLanguages(folder_.Path() + "in.tmx"),
              (std::vector<std::string>{"en", "fr", "de", "it", "es"}));
    // Named languages come back in the order given and match without regard to case.
    auto named = Import(units, {"es", "EN"});
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].Id, 0x0C0Au);
    EXPECT_EQ(ReadFile(named[1].Path), "a\n");
}

TEST_F(TmxImportTest, BadFilesAreRefusedNamingTheLineAndLeaveNoFile) {
    const std::string unit = Unit({{"en", "a"}, {"fr", "b"}});
    // This is one byte over the segment limit.
    const std::string big(kMaxTmxSegmentBytes + 1, 'x');
    // Each row gives a case name, the file text and the exact message, which names the file and
    // line. A tag like '/../x' is refused as an unknown language.
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"not well-formed", "<?xml version=\"1.0\"?><tmx><body>" + unit + "<tu></tmx>",
         "in.tmx, line 2: mismatched tag."},
        {"truncated", "<?xml version=\"1.0\"?><tmx><body>" + unit + "<tu><tuv",
         "in.tmx, line 2: unclosed token."},
        {"another encoding than declared",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tmx><body><tu><tuv "
         "xml:lang=\"en\"><seg>caf\xE9"
         "</seg></tuv></tu></body></tmx>",
         "in.tmx, line 1: not well-formed (invalid token)."},
        {"entity declarations",
         "<?xml version=\"1.0\"?><!DOCTYPE tmx [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]>\n"
         "<tmx><body>" +
             unit + "</body></tmx>",
         "in.tmx, line 1: a document type with declarations of its own is not read."},
        {"an undeclared entity behind an external DTD",
         "<?xml version=\"1.0\"?><!DOCTYPE tmx SYSTEM \"tmx14.dtd\">\n<tmx><body>\n<tu><tuv "
         "xml:lang=\"en\"><seg>&ext;</seg></tuv></tu></body></tmx>",
         "in.tmx, line 3: the entity \"ext\" is not declared."},
        {"a huge segment",
         "<tmx><body>\n<tu><tuv xml:lang=\"en\"><seg>" + big + "</seg></tuv></tu></body></tmx>",
         "in.tmx, line 2: a segment longer than 1 MB."},
        {"no translation unit", "<tmx><body/></tmx>", "in.tmx, line 1: no translation unit."},
        {"not TMX", "<html/>", "in.tmx, line 1: no <tmx> element."},
        {"an unknown language", "<tmx><body>" + Unit({{"xx", "a"}}) + "</body></tmx>",
         "in.tmx, line 2: the language \"xx\" is not one Tavrinel knows."},
        {"a language tag that is a path", "<tmx><body>" + Unit({{"/../x", "a"}}) + "</body></tmx>",
         "in.tmx, line 2: the language \"/../x\" is not one Tavrinel knows."},
    };
    for (const auto& [name, text, message] : cases) {
        std::string tmx = folder_.Put("in.tmx", text);
        try {
            ImportTmx({tmx, {}, out_.Path()});
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), message) << name;
        }
        // A failed import must leave the output folder empty.
        EXPECT_TRUE(fs::is_empty(out_.path())) << name;
    }
    folder_.Put("in.tmx", "<tmx><body>" + unit + "</body></tmx>");
    std::string earlier = out_.Put("in.en.txt", "kept");
    // Asking for a language the file lacks fails. The earlier file of the same name is kept, and
    // nothing is added beside it.
    EXPECT_THROW(ImportTmx({folder_.Path() + "in.tmx", {"en", "de"}, out_.Path()}), Error);
    EXPECT_EQ(ReadFile(earlier), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace tavrinel
