/*
 * Checks and normalises the alignment tag names and markers. One blank test (space, tab, CR, LF)
 * backs both the rule that a typed tag name holds no blank at all and the trimming of names as
 * they are stored into the config, and of markers.
 */
#include "align/align_tag_names.h"

#include "settings/common_config.h"

#include <algorithm>

namespace tavrinel {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

bool TagNameTextAllowed(std::string_view text) {
    return std::none_of(text.begin(), text.end(), Blank);
}

bool RequiredTagNameGiven(std::string_view text) {
    return !Trimmed(text).empty();
}

AlignTagNames AlignTagNames::Of(const CommonConcordConfig& common) {
    return {common.AlignDelimiter, common.AlignStart, common.AlignStop, common.AlignAttrib};
}

// Of copies the fields as they stand, but each name is trimmed on the way back, so an untrimmed
// name stored this way compares unequal after a round trip.
void AlignTagNames::StoreIn(CommonConcordConfig& common) const {
    common.AlignDelimiter = Trimmed(Delimiter);
    common.AlignStart = Trimmed(Start);
    common.AlignStop = Trimmed(Stop);
    common.AlignAttrib = Trimmed(Attrib);
}

// Order and duplicates are kept: {" a ", "  ", "b", "b"} gives {"a", "b", "b"}.
std::vector<std::string> CleanMarkers(const std::vector<std::string>& typed) {
    std::vector<std::string> markers;
    for (const std::string& marker : typed)
        if (std::string trimmed = Trimmed(marker); !trimmed.empty())
            markers.push_back(trimmed);
    return markers;
}

} // namespace tavrinel
