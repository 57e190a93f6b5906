/*
 * Byte-level text helpers: counts formatted with the locale's thousands separator, trimming and
 * splitting on spaces and commas, folding line breaks, strict integer parsing, and building a file
 * path with a default extension. Only the space byte counts as blank, and no helper changes case.
 */
#include "base/text_utils.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <filesystem>

#include <langinfo.h>
#include <locale.h>

namespace tavrinel {

const std::string& ThousandsSeparator() {
    // Built once on first call, so later locale changes are not seen. The environment's LC_NUMERIC
    // is used; "," is the fallback when newlocale fails or the separator is empty.
    static const std::string separator = [] {
        std::string sep;
        if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", nullptr)) {
            sep = nl_langinfo_l(THOUSEP, loc);
            freelocale(loc);
        }
        return sep.empty() ? std::string(",") : sep;
    }();
    return separator;
}

std::string FormatCount(std::int64_t n, bool withWord) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before digit i when the digits left from i are a multiple of three.
        // 1234567 gives separators before i=1 and i=4, so 1,234,567. The sign is added afterwards
        // so it does not count as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ThousandsSeparator();
        out += digits[i];
    }
    if (n < 0)
        out.insert(out.begin(), '-');
    if (withWord)
        out += out == "1" ? " word" : " words";
    return out;
}

std::string TrimSpaces(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string RemoveSpaces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

std::string OneLine(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // "\r\n" and "\n\r" each fold to one space, but "\n\n" gives two. Bytes 128 and up are
            // kept because the test is unsigned.
            char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
            out += ' ';
        } else if (static_cast<unsigned char>(c) >= 32) {
            out += c;
        }
    }
    return out;
}

std::string StripTagChars(std::string_view text, char tagStart, char tagStop) {
    // The two strips are independent: "<a" gives "a".
    if (!text.empty() && text.front() == tagStart)
        text.remove_prefix(1);
    if (!text.empty() && text.back() == tagStop)
        text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

int IntOrZero(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "12x", " 5", "+5" and out-of-range values give 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

int DigitCount(std::int64_t n) {
    int digits = 1;
    // The magnitude is taken by unsigned negation, so the most negative value works; -1000 gives
    // 4.
    for (std::uint64_t v = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n; v >= 10; v /= 10)
        ++digits;
    return digits;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    namespace fs = std::filesystem;
    fs::path p(path);
    std::string name;
    // Drops reserved path characters and control bytes from the file name only.
    for (char c : p.filename().string())
        if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos &&
            static_cast<unsigned char>(c) >= 32)
            name += c;
    // With extension "txt", "report" becomes "report.txt", "report." becomes "report", and "a.b"
    // is kept.
    if (name.find('.') == std::string::npos)
        name += "." + extension;
    else if (name.back() == '.')
        name.pop_back();
    std::error_code ec;
    // Errors are swallowed through ec. A bare name is placed under the current directory.
    fs::path folder = fs::absolute(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec);
    std::string dir = folder.lexically_normal().string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + name;
}

std::vector<std::string> SplitWordTags(const std::string& text) {
    std::vector<std::string> tags;
    std::size_t start = 0;
    // The loop runs while start <= size, so the segment after the last comma is handled. "a, ,b"
    // gives a and b.
    for (std::size_t comma; start <= text.size(); start = comma + 1) {
        comma = std::min(text.find(',', start), text.size());
        std::string tag = TrimSpaces(std::string_view(text).substr(start, comma - start));
        if (!tag.empty())
            tags.push_back(std::move(tag));
    }
    return tags;
}

std::string JoinWordTags(const std::vector<std::string>& tags) {
    std::string text;
    for (const std::string& tag : tags)
        text += (text.empty() ? "" : ", ") + tag;
    return text;
}

} // namespace tavrinel
