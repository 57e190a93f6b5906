#pragma once
/// \file
/// The value of a tracked tag in force at a place of a corpus file: the text of the last tag
/// of its name at or before that place (for example the title or the speaker of a hit).

#include "settings/watched_tag.h"

#include <cstdint>
#include <string>

namespace tavrinel {

class BufStream;
class TagsCollection;

/// The value shown for a tracked tag whose value cannot be told (nothing of its name came
/// before).
inline constexpr const char* kNoTagValue = "N/A";
/// Bytes read from the tag's start for its value.
constexpr std::int32_t kTrackedTagRead = 128;

/// The value of `tag` in force at `position` of the file whose tag index is `tags` and whose
/// bytes `reader` reads: from the last start tag of its name at or before `position` through
/// the end of that tag (COCOA form) or of its stop tag, within 128 bytes; line breaks read as
/// spaces, other control characters are dropped. "N/A" before the first occurrence.
/// `tagStart` and `tagStop` are the tag characters of the settings ('#' as stop: any space,
/// tab or line break). The reader is moved (its window reset).
std::string TrackedTagValue(const WatchedTag& tag, const TagsCollection& tags, BufStream& reader,
                            char tagStart, char tagStop, std::int32_t position);

} // namespace tavrinel
