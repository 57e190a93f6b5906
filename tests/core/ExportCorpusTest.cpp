/*
 * Tests exporting an aligned corpus with its segments marked either by line breaks or by numbered
 * tags. ExportText copies a source stream to an output while wrapping each AlignRec byte range,
 * and DetectLineBreak picks the break character to look for. The ExportCorpusTest fixture builds a
 * two-language session, scans and aligns files, and calls ExportCorpus with a callback that
 * records each overwrite question and returns a chosen answer. The tests cover a tagged export
 * reloaded as start/stop alignment, overwrite prompts, cancelling, files without segments, and
 * checking and storing the options dialog's values.
 */
#include "workspace/export_corpus.h"

#include "align/marks_align.h"
#include "base/align_index.h"
#include "corpus/file_synchro_stream.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "scan/corpus_files.h"
#include "scan/scanner.h"
#include "session/session.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;

struct TextCase {
    const char* Name;
    std::string Text;
    // Segments are byte ranges of Text, given as start and end offsets.
    std::vector<AlignRec> Segments;
    ExportStyle Style;
    std::string Expected;
};

// Line-break export needs no tag name or attribute, while kTags writes <seg id="n"> around each
// segment.
const ExportStyle kLines{kExportNewLines, "", "", '<', '>'};
const ExportStyle kTags{kExportTags, "seg", "id", '<', '>'};

std::string Exported(const TextCase& c) {
    MemorySynchroStream source(c.Text);
    AlignIndex segments;
    // The segments go into the index in the order given, and ExportText numbers tags in that
    // order.
    for (const AlignRec& rec : c.Segments)
        segments.AddItem(rec);
    std::ostringstream out;
    ExportText(source, segments, c.Style, out);
    return out.str();
}

TEST(ExportTextTest, MarksSegmentsInBothFormats) {
    const ExportStyle noAttribute{kExportTags, "seg", "", '<', '>'};
    const ExportStyle hashStop{kExportTags, "seg", "n", '<', '#'};
    // In the first case, segment 0..13 is "one\ntwo\nthree" and 15..19 is "four". Breaks inside a
    // segment become spaces, and each segment ends with "\r\n".
    const std::vector<TextCase> cases = {
        {"a paragraph over three lines becomes one line, breaks between segments go",
         "one\ntwo\nthree\n\nfour\n",
         {{0, 13, 0}, {15, 19, 0}},
         kLines,
         "one two three\r\nfour\r\n"},
        {"the other line-break character is dropped", "a\r\nb\r\n", {{0, 4, 0}}, kLines, "a b\r\n"},
        {"existing export tags are replaced by numbered ones",
         "<seg>Hello</seg>\n<seg>World</seg>\n",
         {{0, 16, 0}, {17, 33, 0}},
         kTags,
         "<seg id=\"1\">Hello</seg>\n<seg id=\"2\">World</seg>\n"},
        {"without an attribute the opening mark is bare",
         "Hi there",
         {{0, 2, 0}},
         noAttribute,
         "<seg>Hi</seg> there"},
        {"other tags stay, names compare exactly",
         "<SEG>a<segment>b</b>",
         {{0, 20, 0}},
         kTags,
         "<seg id=\"1\"><SEG>a<segment>b</b></seg>"},
        {"an empty segment gives an empty element",
         "ab",
         {{0, 1, 0}, {1, 1, 0}, {1, 2, 0}},
         kTags,
         "<seg id=\"1\">a</seg><seg id=\"2\"></seg><seg id=\"3\">b</seg>"},
        {"text outside the segments is copied without marks",
         "xx ab cd\n",
         {{3, 5, 0}},
         kLines,
         "xx ab\r\n cd"},
        {"the empty segment after the final line break makes no line",
         "a\n\nb\n",
         {{0, 1, 0}, {2, 1, 0}, {3, 4, 0}, {5, 4, 0}},
         kLines,
         "a\r\n\r\nb\r\n"},
        {"with # as stop character a tag ends at a blank",
         "<seg a<b>c",
         {{0, 10, 0}},
         hashStop,
         "<seg n=\"1\">a<b>c</seg>"},
        {"a tag longer than the name buffer streams through",
         "<p " + std::string(400, 'x') + ">t",
         {{0, 405, 0}},
         kTags,
         "<seg id=\"1\"><p " + std::string(400, 'x') + ">t</seg>"},
        {"a long export tag is still dropped",
         "<seg " + std::string(400, 'x') + ">t",
         {{0, 407, 0}},
         kTags,
         "<seg id=\"1\">t</seg>"},
        {"a file ending inside a tag keeps it",
         "a<se",
         {{0, 1, 0}},
         kTags,
         "<seg id=\"1\">a</seg><se"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Exported(c), c.Expected) << c.Name;
}

TEST(ExportTextTest, LineBreakIsTheFirstBreakOrACarriageReturn) {
    // The first '\n' or '\r' found decides. With no break at all, or when the only break lies at
    // or past kLineBreakProbe bytes, the result is '\r'.
    for (auto [text, expected] : std::vector<std::pair<std::string, char>>{
             {"a\nb\r", '\n'},
             {"a\r\nb", '\r'},
             {"abc", '\r'},
             {std::string(kLineBreakProbe, 'x') + "\n", '\r'}}) {
        MemorySynchroStream source(text);
        EXPECT_EQ(DetectLineBreak(source), expected);
    }
}

class ExportCorpusTest : public ::testing::Test {
protected:
    ExportCorpusTest() {
        // Two languages are needed for one alignment pair, and the out folder must exist because
        // AcceptExportOptions refuses a missing folder.
        session_.ResetLanguages(2);
        fs::create_directories(dir_ / "out");
        session_.CommonConfig.ExportDir = (dir_ / "out").string();
    }

    void LoadCorpus(Session& s, const std::vector<std::string>& names,
                    AlignFormatKind alignFormat) {
        s.CommonConfig.AlignFormat = alignFormat;
        // Files alternate by index between language 0 and language 1, so en.txt goes to language 0
        // and fr.txt to language 1.
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_TRUE(AddFile(s, static_cast<int>(i % 2), names[i], false));
        // Files must be scanned before AlignLoadedCorpus can build the segment pairs.
        ASSERT_TRUE(ScanAll(s));
        AlignLoadedCorpus(s);
    }

    // Aligned by lines, every line is a segment, the blank one included, which becomes the empty
    // third segment in the tagged export.
    void LoadLines() {
        LoadCorpus(session_,
                   {folder_.Put("en.txt", "One.\nTwo <b>bold</b>.\n\nThree.\n"),
                    folder_.Put("fr.txt", "Un.\nDeux <b>gras</b>.\n\nTrois.\n")},
                   AlignFormatKind::NewLine);
    }

    /// The texts of the aligned segment pairs of pair 1-2, file 0, without tags and blanks.
    static std::vector<std::pair<std::string, std::string>> SegmentPairs(Session& s) {
        // Each segment's bytes are read and reduced to text outside tags with all whitespace
        // removed, so an original and a re-exported corpus compare equal despite added tags and
        // changed line breaks.
        auto text = [&](int lang, const AlignRec& rec) {
            // The max with 0 keeps a range that ends before it starts from giving a negative size.
            std::string bytes(static_cast<std::size_t>(std::max(rec.EndPos - rec.StartPos, 0)),
                              '\0');
            std::int32_t pos = rec.StartPos;
            s.Language(lang).Files[0].Stream->LockedRead(pos, bytes.data(),
                                                         static_cast<std::int32_t>(bytes.size()));
            std::string plain;
            bool inTag = false;
            for (char c : bytes) {
                // '<' opens a tag and '>' closes it; the '>' itself is excluded by the test that
                // follows.
                inTag = c == '<' ? true : c == '>' ? false : inTag;
                if (!inTag && c != '>' && !std::isspace(static_cast<unsigned char>(c)))
                    plain += c;
            }
            return plain;
        };
        std::vector<std::pair<std::string, std::string>> pairs;
        // This is the first alignment pair, file 0; item k of PivotIndex is aligned with item k of
        // OtherIndex.
        const DoubleAlignIndex& pair = *(*s.AlignPairs[0])[0];
        for (std::int32_t k = 0; k < pair.PivotIndex->Count(); ++k)
            pairs.emplace_back(text(0, pair.PivotIndex->GetItem(k)),
                               text(1, pair.OtherIndex->GetItem(k)));
        return pairs;
    }

    TempFolder folder_{"export_"};
    // dir_ refers to folder_'s path, so it must be declared after folder_, and ui_ before
    // session_, since members are initialised in declaration order.
    const fs::path& dir_ = folder_.path();
    ScriptedUi ui_;
    Session session_{ui_, Folders{folder_.Path(), folder_.Path() + "config/", folder_.Path()}};
    std::vector<std::string> questions_;
    // This callback records every question it is asked and answers YesToAll.
    OverwriteQuestion yesToAll_ = [this](const std::string& text) {
        questions_.push_back(text);
        return OverwriteAnswer::YesToAll;
    };
};

TEST_F(ExportCorpusTest, AnExportedTagsCorpusLoadsBackWithTheSameSegmentPairs) {
    LoadLines();
    session_.CommonConfig.ExportAlignFormat = kExportTags;
    // The out folder starts empty, so no file exists and no question is asked.
    ASSERT_TRUE(ExportCorpus(session_, yesToAll_));
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(ReadFile(dir_ / "out/A_en.txt"),
              "<seg id=\"1\">One.</seg>\n<seg id=\"2\">Two <b>bold</b>.</seg>\n"
              "<seg id=\"3\"></seg>\n<seg id=\"4\">Three.</seg><seg id=\"5\"></seg>\n");

    ScriptedUi ui;
    Session reloaded(ui, Folders{folder_.Path(), folder_.Path() + "config/", folder_.Path()});
    reloaded.ResetLanguages(2);
    // The attribute name must match the exported "id" so that the start/stop format can read the
    // tags back as segments.
    reloaded.CommonConfig.AlignAttrib = "id";
    LoadCorpus(reloaded, {(dir_ / "out/A_en.txt").string(), (dir_ / "out/A_fr.txt").string()},
               AlignFormatKind::StartStop);
    ASSERT_TRUE(reloaded.AlignPairs[0] && (*reloaded.AlignPairs[0])[0]);
    EXPECT_EQ(SegmentPairs(reloaded), SegmentPairs(session_));
}

TEST_F(ExportCorpusTest, ExistingTargetsAreOverwrittenOnlyWhenTheUserAgrees) {
    LoadLines();
    ASSERT_TRUE(ExportCorpus(session_, yesToAll_));
    EXPECT_EQ(ExportDoneText(session_), "2 files written to " + (dir_ / "out").string() + ".");
    // A corpus aligned by lines comes back line for line.
    EXPECT_EQ(ReadFile(dir_ / "out/A_fr.txt"), "Un.\r\nDeux <b>gras</b>.\r\n\r\nTrois.\r\n");
    // Putting "old" into both targets makes each of them an existing file.
    folder_.Put("out/A_en.txt", "old");
    folder_.Put("out/A_fr.txt", "old");

    // Cancel on the first question ends the export with false before anything is written, so only
    // one question is asked.
    EXPECT_FALSE(ExportCorpus(session_, [&](const std::string& text) {
        questions_.push_back(text);
        return OverwriteAnswer::Cancel;
    }));
    EXPECT_EQ(questions_,
              std::vector<std::string>{"File \"" + (dir_ / "out/A_en.txt").string() +
                                       "\" already exists. Do you want to overwrite it?"});
    EXPECT_EQ(ReadFile(dir_ / "out/A_en.txt"), "old");

    questions_.clear();
    // YesToAll on the first question also covers the second file, so only one question is asked.
    EXPECT_TRUE(ExportCorpus(session_, yesToAll_));
    EXPECT_EQ(questions_.size(), 1u);
    EXPECT_NE(ReadFile(dir_ / "out/A_fr.txt"), "old");
}

TEST_F(ExportCorpusTest, ACancelInTheProgressWindowEndsTheExportAfterTheCurrentFile) {
    LoadLines();
    // With a cancel after zero steps, the export still finishes the file in progress but starts no
    // other.
    ui_.CancelAfterSteps = 0;
    EXPECT_FALSE(ExportCorpus(session_, yesToAll_));
    EXPECT_TRUE(fs::exists(dir_ / "out/A_en.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "out/A_fr.txt"));
}

TEST_F(ExportCorpusTest, ExportingOverTheSourceFilesAsksAndWritesWholeFiles) {
    LoadLines();
    // With the export folder set to the source folder and an empty prefix, the targets are the
    // source files themselves.
    session_.CommonConfig.ExportDir = dir_.string();
    session_.CommonConfig.ExportFilePrefix = "";
    int asked = 0;
    ASSERT_TRUE(ExportCorpus(session_, [&](const std::string&) {
        ++asked;
        return OverwriteAnswer::Yes;
    }));
    // Yes answers only the current file, so each of the two files is asked about.
    EXPECT_EQ(asked, 2);
    // The source file is replaced with its complete exported text, not just a part of it.
    EXPECT_EQ(ReadFile(dir_ / "en.txt"), "One.\r\nTwo <b>bold</b>.\r\n\r\nThree.\r\n");
}

TEST_F(ExportCorpusTest, AFileWithoutSegmentsRefusesTheExport) {
    // No scan or alignment runs here, so the files have no segments.
    session_.CommonConfig.AlignFormat = AlignFormatKind::NewLine;
    ASSERT_TRUE(AddFile(session_, 0, folder_.Put("en.txt", "One.\n"), false));
    ASSERT_TRUE(AddFile(session_, 1, folder_.Put("fr.txt", "Un.\n"), false));
    try {
        ExportCorpus(session_, yesToAll_);
        FAIL() << "exported without segments";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find((dir_ / "en.txt").string()), std::string::npos);
    }
    // The refusal happens before any file is written.
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
}

TEST_F(ExportCorpusTest, TheDialogsValuesAreCheckedAndStoredTrimmed) {
    // The fields are folder, prefix, format, tag name and attribute. A blank folder is incomplete,
    // tags format needs a tag name, and an empty prefix is accepted.
    EXPECT_FALSE(ExportOptionsComplete({" ", "A_", kExportNewLines, "", ""}));
    EXPECT_FALSE(ExportOptionsComplete({"/x", "A_", kExportTags, "  ", ""}));
    EXPECT_TRUE(ExportOptionsComplete({"/x", "", kExportNewLines, "", ""}));

    // A missing folder is refused with kExportDirMissing shown once, and the stored prefix keeps
    // its previous value "A_".
    EXPECT_FALSE(AcceptExportOptions(session_, {(dir_ / "missing").string(), "B_", 1, "", ""}));
    ASSERT_EQ(ui_.Messages.size(), 1u);
    EXPECT_EQ(ui_.Messages[0].Text, kExportDirMissing);
    EXPECT_EQ(session_.CommonConfig.ExportFilePrefix, "A_");

    // Accepted values are stored with their surrounding blanks trimmed.
    ASSERT_TRUE(AcceptExportOptions(
        session_, {" " + dir_.string() + " ", " B_ ", kExportTags, " s ", " n "}));
    EXPECT_EQ(StoredExportOptions(session_.CommonConfig, ""),
              (ExportOptions{dir_.string(), "B_", kExportTags, "s", "n"}));
    session_.CommonConfig.ExportAlignFormat = 2;
    session_.CommonConfig.ExportDir.clear();
    // A stored format of 2 reads back as kExportNewLines, and an empty stored folder reads back as
    // the folder passed in.
    EXPECT_EQ(StoredExportOptions(session_.CommonConfig, "/ws/").Format, kExportNewLines);
    EXPECT_EQ(StoredExportOptions(session_.CommonConfig, "/ws/").Dir, "/ws/");
}

} // namespace
} // namespace tavrinel
