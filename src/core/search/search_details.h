#pragma once
/// \file
/// The rows of the search progress window's details panel.

#include "platform/ui.h"

#include <vector>

namespace tavrinel {

struct SearchRec;

/// The settings of a prepared request as name/value rows: syntax, case, sentence mode and hit
/// frequency always; skip and equal characters, heading markers and pattern, and the contexts
/// when their option is on.
std::vector<DetailRow> SearchDetails(const SearchRec& request, bool sentenceMode);

} // namespace tavrinel
