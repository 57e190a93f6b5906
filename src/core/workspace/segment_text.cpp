/*
 * Reads a byte span of one corpus file and returns it as UTF-8. `Text` seeks the `BufStream` to
 * the span's start and reads classified characters up to its end. It skips POS tags, and tags
 * unless `KeepTags` is set. It folds white space runs and drops control bytes, collecting
 * code-page bytes in `bytes_`. `AppendUtf8` then converts them: single-byte pages through the
 * 256-entry table filled at construction, double-byte pages in one call for the whole segment.
 * `dropped_` accumulates over every call.
 */
#include "workspace/segment_text.h"

#include "platform/code_page.h"
#include "session/session.h"
#include "settings/languages.h"

namespace tavrinel {
namespace {

/// A control byte XML 1.0 does not allow. In the double-byte code pages trail bytes are never
/// below 0x40, so the test holds byte by byte.
bool IsForbiddenControl(unsigned char c) {
    // Tab, line feed and carriage return are the only control bytes kept.
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

} // namespace

SegmentTextReader::SegmentTextReader(const Session& session, int language, int file,
                                     const SegmentTextOptions& options)
    : reader_(*session.Language(language).Files[file].Stream, language),
      page_(LanguageCodePageTable(session.Language(language).Language)), options_(options) {
    reader_.Configure(session.CommonConfig, session.Language(language).NonWordChars);
    // The table is built only for single-byte pages, since a byte of a double-byte page cannot be
    // converted alone.
    if (!page_.IsDoubleByte())
        for (int b = 0; b < 256; ++b)
            utf8OfByte_[b] = page_.ToUtf8(std::string(1, static_cast<char>(b)));
}

void SegmentTextReader::Text(const PosRange& span, std::string& text) {
    bytes_.clear();
    reader_.Seek(span.Start);
    // Resetting after the seek keeps reader state from the previous span out of this one, so spans
    // can be read in any order.
    reader_.ResetState();
    int breaks = 0;
    bool blank = false;
    bool afterCr = false;
    while (reader_.Position() >= 0 && reader_.Position() < span.End) {
        std::int32_t pos = reader_.Position();
        Classified r = reader_.ReadClassified();
        // A read that does not advance ends the span and prevents an endless loop.
        if (reader_.Position() == pos)
            break;
        if (r.Type == CharType::POSTag || (r.Type == CharType::Tag && !options_.KeepTags))
            continue;
        unsigned char c = r.Char;
        // A line feed right after a carriage return is not counted again: "\r\n\r\n" gives two
        // breaks.
        bool lineBreak = c == '\r' || (c == '\n' && !afterCr);
        afterCr = c == '\r';
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            breaks += lineBreak ? 1 : 0;
            continue;
        }
        if (IsForbiddenControl(c)) {
            ++dropped_;
            continue;
        }
        // A separator goes in only between kept characters, so leading and trailing blanks vanish.
        // With `KeepLineBreaks`, "a \n\n b" gives "a\n\nb"; without it, "a b".
        if (!bytes_.empty() && blank)
            bytes_.append(options_.KeepLineBreaks && breaks ? breaks : 1,
                          options_.KeepLineBreaks && breaks ? '\n' : ' ');
        blank = false;
        breaks = 0;
        bytes_ += static_cast<char>(c);
    }
    text.clear();
    AppendUtf8(text);
}

void SegmentTextReader::AppendUtf8(std::string& text) const {
    if (page_.IsDoubleByte()) {
        text += page_.ToUtf8(bytes_);
        return;
    }
    for (unsigned char c : bytes_)
        if (c < 0x80)
            text += static_cast<char>(c);
        else
            text += utf8OfByte_[c];
}

} // namespace tavrinel
