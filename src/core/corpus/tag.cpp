/*
 * Splits one tag's text into a name, the raw attribute text and name/value pairs. A TagCursor
 * walks the text and reads its end as NUL, so its loops stop without separate bounds checks. Parse
 * takes the name and keeps the rest as AttributeText. It then reads name[=value] items until the
 * end or the stop character and stable-sorts them. CompareNoCase gives the order that both this
 * sort and AttributeValue's binary search rely on.
 */
#include "corpus/tag.h"

#include <algorithm>

namespace tavrinel {
namespace {

unsigned char FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Tab is not one of these bytes, so it stays inside an unquoted item rather than separating items.
bool IsLineSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

/// Reads items from a tag's text; the end of the text reads as NUL.
class TagCursor {
public:
    TagCursor(std::string_view text, char stop) : text_(text), stop_(stop) {}
    char Current() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void Step() { ++pos_; }
    std::size_t Pos() const { return pos_; }
    std::string_view Rest() const { return text_.substr(std::min(pos_, text_.size())); }
    void SkipLineSpaces() {
        while (IsLineSpace(Current()))
            Step();
    }
    /// A quoted item, or the run up to NUL, line space or (for names) "=".
    std::string ReadItem(bool isName) {
        char c = Current();
        if (c == '"' || c == '\'')
            return ReadQuoted(c);
        std::size_t start = pos_;
        while (Current() != '\0' && !IsLineSpace(Current()) && !(isName && Current() == '='))
            Step();
        return std::string(text_.substr(start, pos_ - start));
    }

private:
    // Starts on the opening quote. A doubled quote adds one quote, so 'it''s' reads as it's; the
    // stop character ends the item even inside the quotes.
    std::string ReadQuoted(char quote) {
        std::string item;
        Step();
        while (Current() != '\0' && Current() != stop_) {
            char c = Current();
            Step();
            if (c != quote) {
                item += c;
            } else if (Current() == quote) {
                item += quote;
                Step();
            } else {
                break;
            }
        }
        return item;
    }

    std::string_view text_;
    char stop_;
    std::size_t pos_ = 0;
};

std::string_view TrimControls(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

// Unequal bytes give their folded difference; when one text is a prefix of the other the shorter
// sorts first, so "ID" equals "id" and "id" comes before "idx".
int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int d = FoldAscii(static_cast<unsigned char>(a[i])) -
                FoldAscii(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

Tag::Tag(char startChar, std::string_view text, char stopChar)
    : StartChar(startChar), StopChar(stopChar) {
    Parse(text);
}

void Tag::Parse(std::string_view text) {
    ClearAttributes();
    TagCursor cursor(text, StopChar);
    if (cursor.Current() == StartChar && StartChar != '\0')
        cursor.Step();
    Name = cursor.ReadItem(false);
    // AttributeText is cut before the loop below moves the cursor; only one stop character is
    // removed from its end.
    std::string_view rest = TrimControls(cursor.Rest());
    if (!rest.empty() && rest.back() == StopChar)
        rest = TrimControls(rest.substr(0, rest.size() - 1));
    AttributeText = std::string(rest);
    while (cursor.Current() != '\0' && cursor.Current() != StopChar) {
        // Every pass advances. An empty name that consumed nothing can only sit on "=" or NUL; "="
        // is stepped over and NUL ends the loop, so it cannot spin.
        std::size_t before = cursor.Pos();
        cursor.SkipLineSpaces();
        std::string name = cursor.ReadItem(true);
        if (name.empty()) {
            if (cursor.Current() == '=' || cursor.Pos() == before)
                cursor.Step(); // a stray "=" (or a byte no item can start with) is passed over
            continue;
        }
        cursor.SkipLineSpaces();
        std::string value;
        // Spaces may surround "=", as in "lang = en"; a name with no "=" after it is kept with an
        // empty value, e.g. "td nowrap" gives ("nowrap", "").
        if (cursor.Current() == '=') {
            cursor.Step();
            cursor.SkipLineSpaces();
            value = cursor.ReadItem(false);
        }
        Attributes.emplace_back(std::move(name), std::move(value));
    }
    // Repeated names are all kept, and stable_sort leaves them in source order, so AttributeValue
    // finds the first one written.
    std::stable_sort(Attributes.begin(), Attributes.end(), [](const auto& a, const auto& b) {
        return CompareNoCase(a.first, b.first) < 0;
    });
}

std::string Tag::AttributeValue(std::string_view name) const {
    auto it = std::lower_bound(Attributes.begin(), Attributes.end(), name,
                               [](const auto& entry, std::string_view key) {
                                   return CompareNoCase(entry.first, key) < 0;
                               });
    return it != Attributes.end() && CompareNoCase(it->first, name) == 0 ? it->second
                                                                         : std::string();
}

} // namespace tavrinel
