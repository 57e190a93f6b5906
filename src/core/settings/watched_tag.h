#pragma once
/// \file
/// A tracked tag: its value at each hit is shown beside the hit and can be sorted on.

#include <string>

namespace tavrinel {

struct WatchedTag {
    std::string Name;
    std::string StartTag;
    std::string StopTag;
    bool IsCocoa = false;

    bool operator==(const WatchedTag&) const = default;
};

} // namespace tavrinel
