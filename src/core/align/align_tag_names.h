#pragma once
/// \file
/// The tag names of the pre-aligned formats ("Delimiter" and "Start/stop tags") as their
/// "Settings" dialogs and the command line check and store them, and the markers of
/// "Alignment Markers Settings".

#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

struct CommonConcordConfig;

/// A tag name field accepts no blank at all (a space or tab would end the tag), typed or
/// pasted.
bool TagNameTextAllowed(std::string_view text);
/// A field that must be filled ("Delimiter tag:", "Start Tag:") is not empty after trimming.
bool RequiredTagNameGiven(std::string_view text);

/// The four tag names, to restore them when the load dialog is left without OK and to see
/// whether they changed.
struct AlignTagNames {
    std::string Delimiter, Start, Stop, Attrib;

    static AlignTagNames Of(const CommonConcordConfig& common);
    void StoreIn(CommonConcordConfig& common) const;
    bool operator==(const AlignTagNames&) const = default;
};

/// The markers as stored: each trimmed, empty ones left out.
std::vector<std::string> CleanMarkers(const std::vector<std::string>& typed);

} // namespace tavrinel
