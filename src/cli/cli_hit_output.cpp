/*
 * Turns concordance lines into printed hits. LineRecorder::Record renders line i of every language
 * of a Concordance into one reused HitRecord, converting bytes from each language's code page to
 * UTF-8 unless the output is raw. WriteHit then writes that record as a tab-separated line,
 * key-word-in-context columns or a JSON object, optionally with a parallel search's hits attached
 * to the aligned texts. TSV and KWIC keep each field on one line by turning tabs, CR and LF into
 * spaces, while JSON escapes them. Text and Html records are not written here.
 */
#include "cli/cli_hit_output.h"

#include "platform/code_page.h"
#include "results/concordance.h"
#include "session/session.h"
#include "settings/languages.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <ostream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrinel::cli {
namespace {

/// Writes the tabs, CR and LF of [begin, end) as spaces.
void SpaceLineBreaks(char* begin, char* end) {
    // The byte-by-byte pass; it also serves every byte when SSE2 is not available.
    for (char* c = begin; c != end; ++c)
        if (*c == '\t' || *c == '\r' || *c == '\n')
            *c = ' ';
}

/// Puts [begin, end) on one line: tabs, CR and LF become spaces. Where SSE2 allows, sixteen
/// bytes are tested at a time for a control byte: text seldom holds any.
void PutOnOneLine(char* begin, char* end) {
#if defined(__SSE2__)
    // min(byte, 0x1F) equals the byte exactly when the byte is at most 0x1F as unsigned. For
    // example, 0x09 stays 0x09 and matches, while 0x41 becomes 0x1F and does not. A block with any
    // such byte is rescanned byte by byte; other control bytes cost that rescan but change
    // nothing.
    const __m128i highestControl = _mm_set1_epi8(0x1F);
    for (; end - begin >= 16; begin += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, highestControl), block);
        if (_mm_movemask_epi8(control))
            SpaceLineBreaks(begin, begin + 16);
    }
#endif
    // After the loop, `begin` points past the last full block, so this pass covers the 0 to 15
    // bytes left over.
    SpaceLineBreaks(begin, end);
}

/// The text on one line: tabs, CR and LF become spaces.
std::string OneLine(std::string text) {
    PutOnOneLine(text.data(), text.data() + text.size());
    return text;
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + '"';
}

bool IsContinuationByte(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Number of characters of a UTF-8 text.
std::size_t CharCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        count += !IsContinuationByte(c);
    return count;
}

/// The byte offset of character `n` of a UTF-8 text; its size when it is shorter.
std::size_t OffsetOfChar(const std::string& text, std::size_t n) {
    std::size_t count = 0, at = 0;
    // For example, with "aéb" (61 C3 A9 62) and n = 2, the lead bytes at offsets 0 and 1 are
    // counted, A9 is skipped, and 'b' at offset 3 matches: the result is 3.
    for (; at < text.size(); ++at)
        if (!IsContinuationByte(text[at]) && count++ == n)
            break;
    return at;
}

/// The last `width` characters of `text`, padded with spaces on the left to `width`.
std::string RightAligned(const std::string& text, std::size_t width) {
    std::size_t count = CharCount(text);
    // For example, with width 40, a 45-character text keeps characters 5 to 44, and a 30-character
    // text gets 10 spaces in front.
    if (count <= width)
        return std::string(width - count, ' ') + text;
    return text.substr(OffsetOfChar(text, count - width));
}

/// The first `width` characters of `text`.
std::string LeftPart(const std::string& text, std::size_t width) {
    return text.substr(0, OffsetOfChar(text, width));
}

// The width, in characters, of the left and right context columns in kwic output.
constexpr std::size_t kKwicSide = 40;

/// Builds a tab-separated record in one buffer, reused from record to record, so that a hit
/// costs one write to the stream.
class TsvLine {
public:
    void Number(std::int64_t n) {
        // 24 bytes hold any int64 in decimal (at most 20 characters with the sign), so to_chars
        // cannot run out of room.
        char digits[24];
        auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), n);
        Separate();
        line_.append(digits, end);
    }
    /// Appends `text` as the next field; tabs, CR and LF become spaces.
    void Field(std::string_view text) {
        Separate();
        // Only the appended bytes are cleaned, so the separator tab just added stays.
        const std::size_t at = line_.size();
        line_ += text;
        PutOnOneLine(line_.data() + at, line_.data() + line_.size());
    }
    void WriteTo(std::ostream& out) {
        // The record and its newline go out in one write; clear keeps the buffer's capacity for
        // the next record.
        line_ += '\n';
        out.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        line_.clear();
    }

private:
    /// A tab before every field but the first.
    void Separate() {
        // A tab is added whenever the line is not empty; WriteTsv always starts with a number, so
        // from the second field on the line is never empty.
        if (!line_.empty())
            line_ += '\t';
    }

    std::string line_;
};

void WriteTsv(const HitRecord& hit, std::ostream& out) {
    // thread_local gives each thread one buffer, reused by every call on that thread.
    thread_local TsvLine line;
    line.Number(hit.N);
    line.Number(hit.Language);
    line.Field(hit.File);
    line.Number(hit.Start);
    line.Number(hit.End);
    line.Number(hit.Line);
    // Column order: N, language, file, start, end, line, left, key, right, then three columns for
    // each aligned language, then the tracked values.
    for (const std::string* text : {&hit.Left, &hit.Key, &hit.Right})
        line.Field(*text);
    for (const AlignedText& a : hit.Aligned) {
        line.Number(a.SegStart);
        line.Number(a.SegEnd);
        line.Field(a.Text);
    }
    if (hit.Tracked)
        for (const std::string& value : *hit.Tracked)
            line.Field(value);
    line.WriteTo(out);
}

void WriteKwic(const HitRecord& hit, const std::vector<AttachedHits>& attached, std::ostream& out) {
    // For example: "3  a.txt:12  " then the left context right-aligned in 40 characters, " [key]
    // ", then the first 40 characters of the right context.
    out << hit.N << "  " << OneLine(hit.File) << ':' << hit.Line << "  "
        << RightAligned(OneLine(hit.Left), kKwicSide) << " [" << OneLine(hit.Key) << "] "
        << LeftPart(OneLine(hit.Right), kKwicSide) << '\n';
    for (std::size_t i = 0; i < hit.Aligned.size(); ++i) {
        const AlignedText& a = hit.Aligned[i];
        // `attached` is indexed like `Aligned`; where it has an entry, the marked line replaces
        // the plain aligned text.
        out << "    " << a.Language << ": "
            << OneLine(i < attached.size() ? attached[i].MarkedText : a.Text) << '\n';
    }
    // Without --tracked, no tracked lines are printed.
    for (const std::string& value : hit.Tracked.value_or(std::vector<std::string>()))
        out << "    tracked: " << OneLine(value) << '\n';
}

void WriteJsonHits(const std::vector<AlignedHit>& hits, std::ostream& out) {
    // Starts with a comma because it is written inside an aligned object, after its "text" field.
    out << ",\"hits\":[";
    for (std::size_t i = 0; i < hits.size(); ++i)
        out << (i ? "," : "") << "{\"start\":" << hits[i].Start << ",\"end\":" << hits[i].End
            << ",\"text\":" << JsonString(hits[i].Text) << ",\"kind\":" << JsonString(hits[i].Kind)
            << '}';
    out << ']';
}

void WriteJson(const HitRecord& hit, const std::vector<AttachedHits>& attached, std::ostream& out) {
    // One JSON object per line, ending in a newline.
    out << "{\"n\":" << hit.N << ",\"lang\":" << hit.Language
        << ",\"file\":" << JsonString(hit.File) << ",\"start\":" << hit.Start
        << ",\"end\":" << hit.End << ",\"line\":" << hit.Line
        << ",\"left\":" << JsonString(hit.Left) << ",\"key\":" << JsonString(hit.Key)
        << ",\"right\":" << JsonString(hit.Right) << ",\"aligned\":[";
    for (std::size_t i = 0; i < hit.Aligned.size(); ++i) {
        const AlignedText& a = hit.Aligned[i];
        out << (i ? "," : "") << "{\"lang\":" << a.Language << ",\"seg_start\":" << a.SegStart
            << ",\"seg_end\":" << a.SegEnd << ",\"text\":" << JsonString(a.Text);
        // "hits" is written only for aligned entries that have an attached entry.
        if (i < attached.size())
            WriteJsonHits(attached[i].Hits, out);
        out << '}';
    }
    out << ']';
    // Without --tracked the "tracked" key is left out rather than written as null.
    if (hit.Tracked) {
        out << ",\"tracked\":[";
        for (std::size_t i = 0; i < hit.Tracked->size(); ++i)
            out << (i ? "," : "") << JsonString((*hit.Tracked)[i]);
        out << ']';
    }
    out << "}\n";
}

} // namespace

void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out) {
    // The single-hit overload, with nothing attached.
    WriteHit(hit, format, out, {});
}

void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out,
              const std::vector<AttachedHits>& attached) {
    switch (format) {
    case HitFormat::Tsv:
        WriteTsv(hit, out);
        break;
    case HitFormat::Kwic:
        WriteKwic(hit, attached, out);
        break;
    case HitFormat::Json:
        WriteJson(hit, attached, out);
        break;
    case HitFormat::Text:
    case HitFormat::Html:
        // Written whole by the result writer, not hit by hit.
        break;
    }
}

void AppendInCodePage(const CodePage* page, std::string_view bytes, std::string& text) {
    if (page)
        page->AppendUtf8(bytes, text);
    else
        text += bytes;
}

// With `raw` the table stays empty, and SetText then passes a null page, so the bytes are copied
// unconverted.
LineRecorder::LineRecorder(const Session& session, bool raw) : session_(session) {
    if (!raw)
        for (int language = 0; language < session.LanguagesCount; ++language)
            codePages_.push_back(&LanguageCodePageTable(session.Language(language).Language));
}

HitRecord& LineRecorder::Record(Concordance& lines, int i) {
    const int searched = lines.MainLanguage();
    const ConcordItem& item = lines.Items(searched).Item(i);
    // The searched line is rendered into line_, and KeyWordBytes locates the key inside it. For
    // example, First 10 and Count 5 on a 30-byte line give a left part of 10 bytes, a key of 5 and
    // a right part of 15.
    lines.Lines(searched).Render(i, line_);
    const RunBytes key = KeyWordBytes(lines.Lines(searched).Format(i), line_.size());
    // The view points into line_, so all three SetText calls must run before the loop below
    // renders other languages into line_.
    const std::string_view line(line_);
    // N is left 0 for the caller to set.
    record_.N = 0;
    record_.Language = searched + 1;
    record_.File =
        session_.Language(searched).Files[static_cast<std::size_t>(item.FileIndex)].Entry.Name;
    record_.Start = item.HitStart;
    record_.End = item.HitEnd;
    // LineNo is 0-based; the record's line is 1-based.
    record_.Line = item.LineNo + 1;
    SetText(searched, line.substr(0, key.First), record_.Left);
    SetText(searched, line.substr(key.First, key.Count), record_.Key);
    SetText(searched, line.substr(key.First + key.Count), record_.Right);
    // One aligned entry for each language other than the searched one, in language order; resize
    // reuses the existing entries and their string capacity.
    record_.Aligned.resize(static_cast<std::size_t>(lines.LanguageCount() - 1));
    auto aligned = record_.Aligned.begin();
    for (int language = 0; language < lines.LanguageCount(); ++language) {
        if (language == searched)
            continue;
        const ConcordItem& other = lines.Items(language).Item(i);
        aligned->Language = language + 1;
        aligned->SegStart = other.SegStart;
        aligned->SegEnd = other.SegEnd;
        lines.Lines(language).Render(i, line_);
        SetText(language, line_, aligned->Text);
        ++aligned;
    }
    // Tracked is cleared for every line; the caller fills it when it is wanted.
    record_.Tracked.reset();
    return record_;
}

void LineRecorder::SetText(int language, std::string_view bytes, std::string& text) const {
    text.clear();
    // codePages_ is indexed by the 0-based language.
    AppendInCodePage(codePages_.empty() ? nullptr : codePages_[static_cast<std::size_t>(language)],
                     bytes, text);
}

} // namespace tavrinel::cli
