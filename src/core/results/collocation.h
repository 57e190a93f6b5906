#pragma once
/// \file
/// The collocation table of a result ("Frequency Statistics"): per word position around the
/// search term, the words found there with their counts, most frequent first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class ConcordItems;
class Session;
class Ui;

/// One cell of a collocation table: a word and its count; an empty word is an empty cell (the
/// position has run out of words).
struct CollocCell {
    std::int32_t Count = 0;
    std::string Word;
};

/// The positions of a collocation table (slots, left to right) and its rows, one cell per
/// position.
struct CollocTable {
    std::vector<int> Slots;
    std::vector<std::vector<CollocCell>> Rows;
};

/// The name of word slot `slot` (1..8): "4L" ... "1L", "1R" ... "4R".
std::string_view SlotName(int slot);

/// Counts the words of every item's slots within the language's collocate span, unless the
/// counts for that span exist. The progress window "Creating list..." shows above 512 items and
/// moves every 256; false when the user cancelled it (no counts are kept then).
bool CountCollocates(ConcordItems& items, Ui& ui);

/// The table of the counted slots: each position's words by frequency, only those passing the
/// language's word filter; row r holds each position's r-th passing word. Rows end when every
/// position has run out, or after "MaximumLines" + 1 rows when that is above 0.
CollocTable MakeCollocTable(ConcordItems& items);

/// A language's label in the collocation window: its name and, in brackets, its label in the
/// result window (`term`; "N/A" when that is empty).
std::string CollocLanguageLabel(const Session& session, int language, const std::string& term);

/// The collocation window's caption over "All" or a language's label.
std::string CollocCaption(const std::string& shown);

/// The tables of all languages are stacked rather than side by side: their positions together
/// (two per span) are more than 12.
bool CollocTablesStacked(const Session& session);

} // namespace tavrinel
