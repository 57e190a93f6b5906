#include "cli/cli_hit_output.h"

#include <cstdio>
#include <ostream>

namespace tavrinel::cli {
namespace {

/// The text on one line: tabs, CR and LF become spaces.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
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
    for (; at < text.size(); ++at)
        if (!IsContinuationByte(text[at]) && count++ == n)
            break;
    return at;
}

/// The last `width` characters of `text`, padded with spaces on the left to `width`.
std::string RightAligned(const std::string& text, std::size_t width) {
    std::size_t count = CharCount(text);
    if (count <= width)
        return std::string(width - count, ' ') + text;
    return text.substr(OffsetOfChar(text, count - width));
}

/// The first `width` characters of `text`.
std::string LeftPart(const std::string& text, std::size_t width) {
    return text.substr(0, OffsetOfChar(text, width));
}

constexpr std::size_t kKwicSide = 40;

void WriteTsv(const HitRecord& hit, std::ostream& out) {
    out << hit.n << '\t' << hit.language << '\t' << OneLine(hit.file) << '\t' << hit.start << '\t'
        << hit.end << '\t' << hit.line << '\t' << OneLine(hit.left) << '\t' << OneLine(hit.key)
        << '\t' << OneLine(hit.right);
    for (const AlignedText& a : hit.aligned)
        out << '\t' << a.segStart << '\t' << a.segEnd << '\t' << OneLine(a.text);
    out << '\n';
}

void WriteKwic(const HitRecord& hit, std::ostream& out) {
    out << hit.n << "  " << OneLine(hit.file) << ':' << hit.line << "  "
        << RightAligned(OneLine(hit.left), kKwicSide) << " [" << OneLine(hit.key) << "] "
        << LeftPart(OneLine(hit.right), kKwicSide) << '\n';
    for (const AlignedText& a : hit.aligned)
        out << "    " << a.language << ": " << OneLine(a.text) << '\n';
}

void WriteJson(const HitRecord& hit, std::ostream& out) {
    out << "{\"n\":" << hit.n << ",\"lang\":" << hit.language
        << ",\"file\":" << JsonString(hit.file) << ",\"start\":" << hit.start
        << ",\"end\":" << hit.end << ",\"line\":" << hit.line
        << ",\"left\":" << JsonString(hit.left) << ",\"key\":" << JsonString(hit.key)
        << ",\"right\":" << JsonString(hit.right) << ",\"aligned\":[";
    for (std::size_t i = 0; i < hit.aligned.size(); ++i) {
        const AlignedText& a = hit.aligned[i];
        out << (i ? "," : "") << "{\"lang\":" << a.language << ",\"seg_start\":" << a.segStart
            << ",\"seg_end\":" << a.segEnd << ",\"text\":" << JsonString(a.text) << '}';
    }
    out << "]}\n";
}

} // namespace

void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out) {
    switch (format) {
    case HitFormat::Tsv:
        WriteTsv(hit, out);
        break;
    case HitFormat::Kwic:
        WriteKwic(hit, out);
        break;
    case HitFormat::Json:
        WriteJson(hit, out);
        break;
    }
}

} // namespace tavrinel::cli
