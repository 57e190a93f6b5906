/*
 * Scans a corpus file once, byte by byte, filling whichever line, page, tag, span and
 * word-frequency targets are non-null. ScanRules first resolves the language's heading, paragraph
 * and sentence formats against the common alignment format and turns the relevant settings into
 * tag matchers. FileScan::Run then classifies each byte and drives nested section, paragraph and
 * sentence spans; each recorded sentence's length is added to its paragraph and section. FileBuild
 * keeps the new indexes apart and stores them only after a completed pass. ScanLanguage does this
 * for every file of a language and manages the frequency list, and LinePageInfo answers positions
 * from the stored indexes.
 */
#include "scan/scanner.h"

#include "corpus/buf_stream.h"
#include "corpus/sentence_rules.h"
#include "corpus/text_format.h"
#include "freq/word_counter.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "scan/corpus_freq.h"
#include "session/session.h"
#include "text/equivalence.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace tavrinel {
namespace {

constexpr unsigned char kCR = '\r';
constexpr unsigned char kLF = '\n';

using Matcher = std::optional<FormatMatcher>;

/// A matcher for a tag-name setting; none for an empty setting, which names no tag.
Matcher TagMatcher(const std::string& setting, const CommonConcordConfig& common,
                   const Equivalence& language) {
    // An empty tag name means the setting names no tag, so no matcher is built, and Matches then
    // always returns false for it.
    if (TagNameOf(setting, common.TagStart, common.TagStop).empty())
        return std::nullopt;
    return FormatMatcher::ForTagName(setting, common.TagStart, common.TagStop, language);
}

// An absent matcher never matches, so an unset marker setting simply has no effect on the spans.
bool Matches(Matcher& matcher, std::string_view name) {
    return matcher && matcher->MatchesName(name);
}

/// The settings one file is scanned with, the alignment format's overrides applied.
struct ScanRules {
    HeadingFormatKind HeadingFormat;
    ParagraphFormatKind ParagraphFormat;
    SentenceFormatKind SentenceFormat;
    // Each matcher stays empty unless its format is in use and its setting names a tag.
    Matcher HStart, HStop, Heading, PStart, PStop, SStart, SStop;
    std::string PageSeparator;
    SentenceRules Sentences;
    unsigned char TagStart;
    /// Bytes that end a tag's name.
    CharSet NameEnd;

    ScanRules(const Session& session, const ConcordConfig& c)
        : Sentences(c), TagStart(static_cast<unsigned char>(session.CommonConfig.TagStart)) {
        const CommonConcordConfig& common = session.CommonConfig;
        // Tag names and headings match case-sensitively, whatever the search options say.
        Equivalence exact(c, false, false);
        // Any alignment format other than TextFormat turns headings off. NewLine forces one
        // paragraph per line, TextFormat keeps the language's own paragraph format, and the other
        // alignment formats force paragraph markers.
        AlignFormatKind align = common.AlignFormat;
        HeadingFormat =
            align != AlignFormatKind::TextFormat ? HeadingFormatKind::None : c.HeadingFormat;
        ParagraphFormat = align == AlignFormatKind::NewLine      ? ParagraphFormatKind::NewLine
                          : align == AlignFormatKind::TextFormat ? c.ParagraphFormat
                                                                 : ParagraphFormatKind::Markers;
        SentenceFormat = c.SentenceFormat;
        if (HeadingFormat == HeadingFormatKind::Markers) {
            HStart = TagMatcher(c.HStart, common, exact);
            HStop = TagMatcher(c.HStop, common, exact);
        } else if ((HeadingFormat == HeadingFormatKind::Pattern ||
                    HeadingFormat == HeadingFormatKind::RegExp) &&
                   !c.HPattern.empty()) {
            Heading = FormatMatcher::ForHeading(c.HPattern,
                                                HeadingFormat == HeadingFormatKind::RegExp, exact);
        }
        if (ParagraphFormat == ParagraphFormatKind::Markers) {
            // Delimiter and StartStop take their paragraph markers from the common alignment
            // settings rather than from the language's PStart and PStop.
            const std::string& start = align == AlignFormatKind::Delimiter   ? common.AlignDelimiter
                                       : align == AlignFormatKind::StartStop ? common.AlignStart
                                                                             : c.PStart;
            PStart = TagMatcher(start, common, exact);
            // A delimiter alignment has only a start marker: each occurrence breaks the paragraph,
            // so no stop matcher is built.
            if (align != AlignFormatKind::Delimiter)
                PStop = TagMatcher(align == AlignFormatKind::StartStop ? common.AlignStop : c.PStop,
                                   common, exact);
        }
        if (SentenceFormat == SentenceFormatKind::Markers) {
            SStart = TagMatcher(c.SStart, common, exact);
            SStop = TagMatcher(c.SStop, common, exact);
        }
        // The page separator is kept as a bare tag name so that EndTag can compare it directly
        // with the name it extracts.
        PageSeparator = TagNameOf(common.PageSeparator, common.TagStart, common.TagStop);
        // These bytes, and the tag stop byte unless it is '#', end a tag's name; with stop '>',
        // the tag "<p id=1>" gives the name "p", and "<p>" gives "p" as well.
        for (int b : {0, int('\t'), int('\n'), int('\r'), int(' ')})
            NameEnd.set(static_cast<std::size_t>(b));
        if (common.TagStop != '#')
            NameEnd.set(static_cast<unsigned char>(common.TagStop));
    }
};

/// A section or paragraph being built: where it began, the length of the sentences recorded
/// in it, and whether there are any.
struct OpenSpan {
    std::int32_t Start = 0;
    // The sum of the recorded sentences' lengths, not end minus start, so tags and skipped bytes
    // are left out.
    std::int32_t Length = 0;
    bool Open = false;
    bool NonEmpty = false;
};

/// What the byte loop is waiting for after a break that passes over some bytes.
enum class Pending : std::uint8_t {
    None,
    SentenceStart,  ///< after a sentence end: white space is passed over
    IndentCheck,    ///< indented paragraphs: does the new line begin with a space or tab?
    ParagraphStart, ///< after an indentation: spaces and tabs are passed over
};

/// One pass over one file.
class FileScan {
public:
    // Spans are built only when a sentence list is given, and automatic sentences only with spans.
    // The progress step is a hundredth of the file and at least 1, so a cancel is checked about a
    // hundred times per file.
    FileScan(ScanRules& rules, BufStream& reader, const ScanTargets& targets, Session& session,
             Progress& progress)
        : rules_(rules), reader_(reader), t_(targets), ui_(session.ui()), progress_(progress),
          spans_(targets.Sentences != nullptr),
          autoSentences_(spans_ && rules.SentenceFormat == SentenceFormatKind::Automatic),
          size_(reader.Limit()), step_(std::max<std::int32_t>(1, size_ / 100)),
          nextProgress_(step_) {}

    ScanCode Run(std::int32_t& wordCount);

private:
    bool Cancelled(std::int32_t pos);
    /// Adds a byte to the measure of the open sentence: tag bytes and the line feed of a
    /// CR LF are not counted; word and delimiter bytes make the sentence a real one.
    void Count(unsigned char c, CharType k) {
        // Relies on the order of CharType: every kind declared before Tag is counted.
        sentenceLength_ += k < CharType::Tag && !(k == CharType::WhiteSpace && c == kLF);
        sentenceMeat_ += k == CharType::Word || k == CharType::Delimiter;
    }
    void EndWord();
    void EndTag(std::int32_t e);
    void Delimiter(unsigned char c, std::int32_t& pos);
    void NewLine(unsigned char c, std::int32_t pos, CharType prev);
    /// True when the byte was passed over.
    bool ResolvePending(unsigned char c, CharType k, std::int32_t pos);
    void HeadingTest(std::int32_t p);
    std::string_view PeekAt(std::int32_t p);

    void StartSection(std::int32_t p);
    void StartParagraph(std::int32_t p);
    void StartSentence(std::int32_t p);
    void EndSection(std::int32_t p);
    void EndParagraph(std::int32_t p);
    void EndSentence(std::int32_t p);
    void BreakParagraph(std::int32_t end, std::int32_t start);

    ScanRules& rules_;
    BufStream& reader_;
    const ScanTargets& t_;
    Ui& ui_;
    Progress& progress_;
    const bool spans_;
    const bool autoSentences_;
    const std::int32_t size_;
    const std::int32_t step_;
    std::int64_t nextProgress_;

    // Word tokens closed so far; Run hands this to the caller's word count.
    std::int32_t words_ = 0;
    WordCounter counter_; ///< the file's words, given to the frequency list when the scan ends
    // Bytes past kMaxWord are dropped, so a longer word is counted and remembered by its first
    // kMaxWord bytes.
    char word_[BufStream::kMaxWord + 1];
    std::size_t wordLen_ = 0;
    bool inWord_ = false;
    /// The last complete word, for the sentence test.
    char lastWord_[BufStream::kMaxWord + 1];
    std::size_t lastWordLen_ = 0;
    char tag_[BufStream::kMaxWord + 1];
    std::size_t tagLen_ = 0;
    bool inTag_ = false;
    // Offset of the tag's first byte; a marker tag ends the span before it at this offset.
    std::int32_t tagStartPos_ = 0;

    OpenSpan section_, paragraph_;
    bool sentenceOpen_ = false;
    std::int32_t sentenceStart_ = 0;
    /// Counted characters, and word and delimiter bytes, since the sentence began.
    std::int32_t sentenceLength_ = 0;
    std::int32_t sentenceMeat_ = 0;
    // Set while the open section began at a heading match, so that the next heading test closes
    // that one-paragraph section.
    bool headingFlag_ = false;

    Pending pending_ = Pending::None;
    // Start of the current line; a TwoNewLines paragraph ends here when the next break completes
    // an empty line.
    std::int32_t lineStart_ = 0;
    // Keeps runs of breaks paired: once a break has closed an empty line, the next break counts as
    // a first break again.
    bool lastBreakClosedEmptyLine_ = false;
    /// Position after a carriage return whose line feed is still to come.
    std::int32_t crLineFeedAt_ = -1;
    // Scratch buffer for PeekAt; the view PeekAt returns points into it.
    char peek_[kHeadingProbeBytes];
};

// Resets every target, then reads classified bytes until the reader returns CharType::None. `pos`
// is the 0-based offset of the current byte, so the file's end is pos + 1.
ScanCode FileScan::Run(std::int32_t& wordCount) {
    // Line and page lists begin with offset 0, so the first line and the first page start at the
    // file's beginning.
    for (IntegerList* list : {t_.Lines, t_.Pages})
        if (list) {
            list->Clear();
            list->Add(0);
        }
    if (t_.Tags)
        t_.Tags->Clear();
    for (AlignIndex* list : {t_.Sections, t_.Paragraphs, t_.Sentences})
        if (list)
            list->Clear();
    // StartSection opens a paragraph and a sentence too, so spans are always open from offset 0.
    if (spans_) {
        StartSection(0);
        // The first paragraph may be a heading as much as any other.
        HeadingTest(0);
    }
    CharType prev = CharType::None;
    std::int32_t pos = -1;
    for (;;) {
        Classified ch = reader_.ReadClassified();
        if (ch.Type == CharType::None)
            break;
        ++pos;
        // Cancelled runs only at progress steps. Returning here skips the closing work below, so
        // the targets hold only part of the file and the frequency list gets nothing.
        if (pos >= nextProgress_ && Cancelled(pos))
            return ScanCode::Cancelled;
        const unsigned char c = ch.Char;
        const CharType k = ch.Type;
        if (pos == crLineFeedAt_ && c == kLF && k == CharType::WhiteSpace)
            continue; // the line feed of a CR LF belongs to the line break before it
        // A word or tag is closed before the current byte is handled. A second TagStart byte
        // inside a tag closes the first tag and begins another.
        if (inWord_ && k != CharType::Word)
            EndWord();
        if (inTag_ && (k != CharType::Tag || c == rules_.TagStart))
            EndTag(pos);
        // A byte that a pending break passes over is neither counted in the sentence nor added to
        // a word or tag, but it still becomes `prev`.
        if (pending_ != Pending::None && ResolvePending(c, k, pos)) {
            prev = k;
            continue;
        }
        Count(c, k);
        switch (k) {
        case CharType::Word:
            if (wordLen_ < BufStream::kMaxWord)
                word_[wordLen_++] = static_cast<char>(c);
            inWord_ = true;
            break;
        case CharType::Tag:
            if (!inTag_)
                tagStartPos_ = pos;
            if (tagLen_ < BufStream::kMaxWord)
                tag_[tagLen_++] = static_cast<char>(c);
            inTag_ = true;
            break;
        case CharType::Delimiter:
            // Only automatic sentence detection ends sentences at delimiters. Delimiter may read
            // one more byte and then advances `pos` through the reference.
            if (autoSentences_ && rules_.Sentences.IsSentenceDelimiter(c))
                Delimiter(c, pos);
            break;
        case CharType::NewLine:
            NewLine(c, pos, prev);
            break;
        default:
            break;
        }
        prev = k;
    }
    const std::int32_t end = pos + 1;
    if (inWord_)
        EndWord();
    if (inTag_)
        EndTag(end);
    // Closing the section also closes the open paragraph and sentence at the file's end.
    if (spans_)
        EndSection(end);
    wordCount = words_;
    // The file's words reach the frequency list only after a completed pass.
    if (t_.Freq)
        counter_.FlushInto(*t_.Freq);
    return ScanCode::Completed;
}

bool FileScan::Cancelled(std::int32_t pos) {
    // Moves the next check up to the following multiple of step_; with step 50 and pos 120 it
    // becomes 150.
    nextProgress_ = (pos / step_ + 1) * step_;
    progress_.SetProgress(pos);
    ui_.ProcessPendingEvents();
    // Any state other than Running after the pending events are processed counts as a cancel.
    return progress_.State() != ProgressState::Running;
}

void FileScan::EndWord() {
    ++words_;
    std::string_view word(word_, wordLen_);
    if (t_.Freq)
        counter_.Count(word);
    // Keeps the word so that a delimiter after it can be judged by EndsSentence.
    std::copy(word.begin(), word.end(), lastWord_);
    lastWordLen_ = wordLen_;
    wordLen_ = 0;
    inWord_ = false;
}

void FileScan::EndTag(std::int32_t e) {
    const std::int32_t s = tagStartPos_;
    std::string_view text(tag_, tagLen_);
    // Drops the tag's first byte, the start byte, then cuts at the first NameEnd byte; a tag of
    // one byte gives an empty name.
    std::string_view name = text.substr(std::min<std::size_t>(1, text.size()));
    auto nameEnd = std::find_if(name.begin(), name.end(), [this](char b) {
        return rules_.NameEnd[static_cast<unsigned char>(b)];
    });
    name = name.substr(0, static_cast<std::size_t>(nameEnd - name.begin()));
    tagLen_ = 0;
    inTag_ = false;
    if (t_.Tags)
        t_.Tags->AddPosition(name, s);
    // A separator at the very start would only repeat the first page's start.
    if (t_.Pages && !rules_.PageSeparator.empty() && name == rules_.PageSeparator && s > 0)
        t_.Pages->Add(s);
    if (!spans_)
        return;
    // A marker tag ends the span at the tag's first byte and starts the next after its last byte,
    // so the tag itself lies in neither span. The heading and sentence markers below follow the
    // same pattern.
    if (rules_.ParagraphFormat == ParagraphFormatKind::Markers &&
        (Matches(rules_.PStart, name) || Matches(rules_.PStop, name))) {
        BreakParagraph(s, e);
        HeadingTest(e);
    }
    if (rules_.HeadingFormat == HeadingFormatKind::Markers &&
        (Matches(rules_.HStart, name) || Matches(rules_.HStop, name))) {
        EndSection(s);
        StartSection(e);
    }
    if (rules_.SentenceFormat == SentenceFormatKind::Markers &&
        (Matches(rules_.SStart, name) || Matches(rules_.SStop, name))) {
        EndSentence(s);
        StartSentence(e);
    }
}

void FileScan::Delimiter(unsigned char c, std::int32_t& pos) {
    // A delimiter ends a sentence only when one is open and the sentence rules accept it together
    // with the last complete word.
    if (!sentenceOpen_ ||
        !rules_.Sentences.EndsSentence(std::string_view(lastWord_, lastWordLen_), c))
        return;
    if (rules_.Sentences.IncludeTrailingQuotes()) {
        unsigned char next = reader_.PeekChar();
        // The quote is taken only when it is not the tag start byte and lies inside the file.
        if ((next == '"' || next == '\'') && next != rules_.TagStart && pos + 1 < size_) {
            // The quote is passed over as part of the sentence, not read as a word.
            Classified quote = reader_.ReadClassified();
            ++pos;
            Count(quote.Char, quote.Type);
        }
    }
    // The sentence ends just after the delimiter, or after the quote. White space is then passed
    // over, and the next sentence starts at the first other byte.
    EndSentence(pos + 1);
    pending_ = Pending::SentenceStart;
}

void FileScan::NewLine(unsigned char c, std::int32_t pos, CharType prev) {
    std::int32_t o = pos + 1;
    // A CR followed by an LF is one break: the line begins after the LF, and crLineFeedAt_ makes
    // Run skip that LF. With the CR at 10, the line starts at 12 and the LF at 11 is skipped.
    if (c == kCR && reader_.PeekChar() == kLF && o < size_) {
        crLineFeedAt_ = o;
        ++o;
    }
    if (t_.Lines)
        t_.Lines->Add(o);
    // The second break of an empty line; a third break in a row starts counting anew.
    bool emptyLine = prev == CharType::NewLine && !lastBreakClosedEmptyLine_;
    lastBreakClosedEmptyLine_ = emptyLine;
    std::int32_t previousLineStart = lineStart_;
    lineStart_ = o;
    if (!spans_)
        return;
    switch (rules_.ParagraphFormat) {
    case ParagraphFormatKind::NewLine:
        BreakParagraph(o, o);
        HeadingTest(o);
        break;
    case ParagraphFormatKind::TwoNewLines:
        if (emptyLine) {
            // The second break of the pair belongs to neither paragraph.
            --sentenceLength_;
            // The paragraph ends where the empty line began and the next one starts after it. For
            // "a\n\nb", with both line feeds read as breaks, it ends at 2 and the next starts at
            // 3.
            BreakParagraph(previousLineStart, o);
            HeadingTest(o);
        }
        break;
    case ParagraphFormatKind::Indented:
        // Whether the new line opens a paragraph is decided by its first byte, in ResolvePending.
        pending_ = Pending::IndentCheck;
        break;
    default:
        break;
    }
}

// On false, the pending state is cleared and the byte is handled as usual, so the first byte that
// is not passed over opens the new sentence or paragraph at its own offset.
bool FileScan::ResolvePending(unsigned char c, CharType k, std::int32_t pos) {
    const bool indent = c == ' ' || c == '\t';
    switch (pending_) {
    case Pending::SentenceStart:
        if (k == CharType::WhiteSpace)
            return true;
        StartSentence(pos);
        break;
    case Pending::IndentCheck:
        if (indent) {
            // An indented line closes the paragraph at the indent's first byte; no paragraph is
            // open until the indentation has been passed over.
            EndParagraph(pos);
            pending_ = Pending::ParagraphStart;
            return true;
        }
        break;
    case Pending::ParagraphStart:
        if (indent)
            return true;
        StartParagraph(pos);
        HeadingTest(pos);
        break;
    case Pending::None:
        break;
    }
    pending_ = Pending::None;
    return false;
}

// Reads up to kHeadingProbeBytes from p, fewer near the end, then seeks back so the byte loop
// continues where it was. The view stays valid only until the next call.
std::string_view FileScan::PeekAt(std::int32_t p) {
    std::int32_t back = reader_.Position();
    reader_.Seek(p);
    std::size_t n = 0;
    while (n < kHeadingProbeBytes && reader_.Position() < reader_.Limit())
        peek_[n++] = static_cast<char>(reader_.ReadChar());
    reader_.Seek(back);
    return {peek_, n};
}

// A section started at a heading match lasts one paragraph: the next test closes it and opens a
// new section at p. The paragraph at p is then tested as a heading itself.
void FileScan::HeadingTest(std::int32_t p) {
    if (!rules_.Heading)
        return;
    if (headingFlag_) {
        EndSection(p);
        StartSection(p);
        headingFlag_ = false;
    }
    if (rules_.Heading->MatchesStart(PeekAt(p))) {
        EndSection(p);
        StartSection(p);
        headingFlag_ = true;
    }
}

void FileScan::BreakParagraph(std::int32_t end, std::int32_t start) {
    EndParagraph(end);
    StartParagraph(start);
}

// Opening a span opens the spans inside it, so a new section always has an open paragraph and
// sentence.
void FileScan::StartSection(std::int32_t p) {
    section_ = {p, 0, true, false};
    StartParagraph(p);
}

void FileScan::StartParagraph(std::int32_t p) {
    paragraph_ = {p, 0, true, false};
    StartSentence(p);
}

void FileScan::StartSentence(std::int32_t p) {
    sentenceOpen_ = true;
    sentenceStart_ = p;
    sentenceLength_ = 0;
    sentenceMeat_ = 0;
}

// Lengths reach the paragraph and section only through recorded sentences, so a span whose
// sentences were all empty is never recorded.
void FileScan::EndSentence(std::int32_t p) {
    if (!sentenceOpen_)
        return;
    sentenceOpen_ = false;
    // A sentence of tags and white space only is no sentence.
    if (sentenceMeat_ == 0)
        return;
    // Relies on the three span lists being given together whenever spans are built.
    t_.Sentences->AddItem({sentenceStart_, p, sentenceLength_});
    for (OpenSpan* span : {&paragraph_, &section_}) {
        span->Length += sentenceLength_;
        span->NonEmpty = true;
    }
}

void FileScan::EndParagraph(std::int32_t p) {
    EndSentence(p);
    if (paragraph_.Open && paragraph_.NonEmpty)
        t_.Paragraphs->AddItem({paragraph_.Start, p, paragraph_.Length});
    paragraph_.Open = false;
}

void FileScan::EndSection(std::int32_t p) {
    EndParagraph(p);
    if (section_.Open && section_.NonEmpty)
        t_.Sections->AddItem({section_.Start, p, section_.Length});
    section_.Open = false;
}

/// The entries of one file that a scan builds, held apart until the pass completes so that a
/// cancelled or failed pass leaves the file's entries empty.
struct FileBuild {
    // Each pointer is set only where the file's own index is missing, so only that part is built.
    std::unique_ptr<IntegerList> Lines, Pages;
    std::unique_ptr<TagsCollection> Tags;
    std::unique_ptr<AlignIndex> Sections, Paragraphs, Sentences;

    explicit FileBuild(FileIndexes& built) {
        if (!built.Lines)
            Lines = std::make_unique<IntegerList>();
        if (!built.Pages)
            Pages = std::make_unique<IntegerList>();
        if (!built.Tags)
            Tags = std::make_unique<TagsCollection>();
        if (!built.HasSpans()) {
            // Spans are built together: a partial set is stale.
            built.DropSpans();
            Sections = std::make_unique<AlignIndex>();
            Paragraphs = std::make_unique<AlignIndex>();
            Sentences = std::make_unique<AlignIndex>();
        }
    }

    // Sentences stands for all three spans, which are created together.
    bool Any() const { return Lines || Pages || Tags || Sentences; }

    ScanTargets Targets(FreqList* freq) const {
        return {Lines.get(),      Pages.get(),     Tags.get(), Sections.get(),
                Paragraphs.get(), Sentences.get(), freq};
    }

    // Moves only what this build created, leaving the indexes the file already had as they were.
    void StoreIn(FileIndexes& built) {
        if (Lines)
            built.Lines = std::move(Lines);
        if (Pages)
            built.Pages = std::move(Pages);
        if (Tags)
            built.Tags = std::move(Tags);
        if (Sentences) {
            built.Sections = std::move(Sections);
            built.Paragraphs = std::move(Paragraphs);
            built.Sentences = std::move(Sentences);
        }
    }
};

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

// With tags and a frequency list, for example, this gives "Processing corpus: tags, word
// frequencies".
std::string ScanTitle(const ScanTargets& targets) {
    const std::pair<bool, const char*> parts[] = {
        {targets.Lines || targets.Pages, "lines and pages"},
        {targets.Tags != nullptr, "tags"},
        {targets.Sentences != nullptr, "headings, paragraphs and sentences"},
        {targets.Freq != nullptr, "word frequencies"}};
    std::string title = kScanTitle;
    const char* separator = ": ";
    for (const auto& [built, name] : parts) {
        if (!built)
            continue;
        title += separator;
        title += name;
        separator = ", ";
    }
    return title;
}

// The rules, reader and progress window live for this call only. Building ScanRules may raise the
// error of a setting that does not compile, before any byte is read.
ScanCode ScanFile(Session& session, int language, SynchroStream& stream,
                  const std::string& fileName, const ScanTargets& targets,
                  std::int32_t& wordCount) {
    ConcordConfig& c = session.Language(language);
    ScanRules rules(session, c);
    Ui& ui = session.ui();
    WaitCursor wait(ui);
    BufStream reader(stream, language);
    reader.Configure(session.CommonConfig, c.NonWordChars);
    auto progress =
        ui.CreateProgress(ProgressMode::Cancel, ScanTitle(targets), fileName, stream.Size(), 0, {});
    progress->Show();
    FileScan scan(rules, reader, targets, session, *progress);
    return scan.Run(wordCount);
}

namespace {

/// Scans the files of a language that miss something, counting words into `freq` when given.
ScanCode ScanFiles(Session& session, int language, FreqList* freq) {
    // A file is skipped only when none of its indexes is missing and no frequency list is being
    // built, since a list needs every file's words.
    ConcordConfig& c = session.Language(language);
    for (CorpusFile& file : c.Files) {
        FileBuild build(file.Indexes);
        if (!build.Any() && !freq)
            continue;
        std::int32_t words = 0;
        ScanCode code = ScanFile(session, language, *file.Stream, FileNameOf(file.Entry.Name),
                                 build.Targets(freq), words);
        // Stops at the first pass that does not complete. That file's build is dropped with the
        // FileBuild, while earlier files keep what was stored.
        if (code != ScanCode::Completed)
            return code;
        build.StoreIn(file.Indexes);
        if (freq)
            file.Entry.WordCount = words;
    }
    return ScanCode::Completed;
}

} // namespace

ScanCode ScanLanguage(Session& session, int language) {
    ConcordConfig& c = session.Language(language);
    // A frequency list is built only when the language has none, and then every file of the
    // language is scanned.
    std::unique_ptr<FreqList> freq = c.FreqList ? nullptr : NewFreqList(session, language);
    ScanCode code = ScanCode::Completed;
    try {
        code = ScanFiles(session, language, freq.get());
    } catch (...) {
        if (freq)
            c.DropFreqList(); // the word counts stored so far belong to the dropped list
        throw;
    }
    if (code != ScanCode::Completed) {
        if (freq)
            c.DropFreqList();
        return code;
    }
    if (freq) {
        // The list is sorted before it is stored and the main window is told about the new counts.
        freq->SortByFrequency();
        c.FreqList = std::move(freq);
        session.ui().NotifyMain(WordCountsChanged{language});
    }
    return ScanCode::Completed;
}

// Only Error is caught and shown here; any other exception passes to the caller.
bool ScanAll(Session& session) {
    try {
        for (int language = 0; language < session.LanguagesCount; ++language)
            if (ScanLanguage(session, language) != ScanCode::Completed)
                return false;
        return true;
    } catch (const Error& e) {
        session.ui().ShowError(e.what());
        return false;
    }
}

LinePage LinePageInfo(const Session& session, int language, int file, std::int32_t pos) {
    const ConcordConfig& c = session.Language(language);
    LinePage info;
    if (file < 0 || file >= c.FileCount())
        return info;
    const IntegerList* lines = c.Files[file].Indexes.Lines.get();
    const IntegerList* pages = c.Files[file].Indexes.Pages.get();
    if (lines)
        info.Line = lines->IndexOfFloor(pos) + 1;
    // Pages are answered only when a page separator is set; without one, Page and RelativeLine
    // stay -1.
    if (pages && !session.CommonConfig.PageSeparator.empty()) {
        std::int32_t page = pages->IndexOfFloor(pos);
        info.Page = page + 1;
        if (lines && page >= 0)
            info.RelativeLine = info.Line - lines->IndexOfFloor((*pages)[page]);
    }
    // Every tracked tag starts as kNoTagValue, which stays when there is no tag index, no stream
    // or no watched tag.
    info.TagValues.assign(session.WatchedTags.size(), kNoTagValue);
    const CorpusFile& corpusFile = c.Files[static_cast<std::size_t>(file)];
    const TagsCollection* tags = corpusFile.Indexes.Tags.get();
    if (!tags || !corpusFile.Stream || session.WatchedTags.empty())
        return info;
    // A reader of its own: the file's reader may be in the middle of other work.
    BufStream reader(*corpusFile.Stream, language);
    const CommonConcordConfig& common = session.CommonConfig;
    for (std::size_t i = 0; i < session.WatchedTags.size(); ++i)
        info.TagValues[i] = TrackedTagValue(session.WatchedTags[i], *tags, reader, common.TagStart,
                                            common.TagStop, pos);
    return info;
}

} // namespace tavrinel
