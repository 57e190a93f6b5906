#include "corpus/tracked_tag_value.h"

#include "corpus/buf_stream.h"
#include "corpus/tags_collection.h"

#include <string_view>

namespace tavrinel {
namespace {

/// `text` without a leading `tagStart` and a trailing `tagStop`.
std::string_view TagBody(std::string_view text, char tagStart, char tagStop) {
    if (!text.empty() && text.front() == tagStart)
        text.remove_prefix(1);
    if (!text.empty() && text.back() == tagStop)
        text.remove_suffix(1);
    return text;
}

bool EndsHashTag(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// One past the end of the tag whose text goes on at `from`: through its `tagStop`, or up to
/// the first space, tab or line break when the stop is '#'; the whole text when it does not end.
std::size_t TagEnd(std::string_view bytes, std::size_t from, char tagStop) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (tagStop == '#' && EndsHashTag(bytes[i]))
            return i;
        if (tagStop != '#' && bytes[i] == tagStop)
            return i + 1;
    }
    return bytes.size();
}

/// Each CR LF or LF CR pair and each single CR or LF as one space, other control bytes dropped.
std::string Cleaned(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\r' || c == '\n') {
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < value.size() && value[i + 1] == pair)
                ++i;
            text += ' ';
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            text += c;
        }
    }
    return text;
}

} // namespace

std::string TrackedTagValue(const WatchedTag& tag, const TagsCollection& tags, BufStream& reader,
                            char tagStart, char tagStop, std::int32_t position) {
    const std::int32_t begin =
        tags.FindAtOrBefore(TagBody(tag.StartTag, tagStart, tagStop), position);
    if (begin < 0)
        return kNoTagValue;
    reader.ResetWindow();
    reader.Seek(begin);
    reader.Ensure(kTrackedTagRead);
    const std::string_view bytes = reader.Buffered().substr(0, kTrackedTagRead);
    std::size_t end = bytes.size();
    if (tag.StopTag.empty()) {
        end = TagEnd(bytes, 0, tagStop);
    } else {
        const std::string stop =
            std::string(1, tagStart) + std::string(TagBody(tag.StopTag, tagStart, tagStop));
        // Searched after the start tag's first byte, so that a stop written like the start
        // tag is not found in the start tag itself.
        const std::size_t found = bytes.find(stop, 1);
        if (found != std::string_view::npos)
            end = TagEnd(bytes, found + stop.size(), tagStop);
    }
    return Cleaned(bytes.substr(0, end));
}

} // namespace tavrinel
