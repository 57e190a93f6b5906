#pragma once
/// \file
/// The collocation table of a result ("Frequency Statistics"): per word position around the
/// search term, the words found there with their counts, most frequent first.

#include "settings/advanced_sort_options.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

struct LanguageHotWords;
struct SearchRec;

class ConcordItem;
class ConcordItems;
class FreqList;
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

/// What an advanced collocation counts: the clusters of `Span` (2 to 5) consecutive places
/// around the search term, or (`Span` 0) the words at the chosen `Positions`.
struct ClusterChoice {
    std::int32_t Span = 0;
    SortColumnList Positions;
};

/// The clusters of one item: for a span, each run of `Span` places that holds the search term
/// and a word in every place, the run that begins at the term first, then moving left; for
/// chosen positions one cluster of their words in the order chosen, " ..." before a word whose
/// position does not directly follow the position chosen before it.
std::vector<std::string> ItemClusters(const ConcordItem& item, const ClusterChoice& choice);

/// Counts the clusters of every item into a new list of the items' language, sorted by
/// frequency; the progress window "Creating list..." shows above 2048 items and moves every
/// 512. Null when the user cancelled.
std::unique_ptr<FreqList> CountClusters(Session& session, const ConcordItems& items,
                                        const ClusterChoice& choice, Ui& ui);

/// "Advanced Collocation - " `shown` (a language's label or "All") " - " and "Span N" or the
/// chosen positions' names joined by ", ".
std::string ClusterCaption(const std::string& shown, const ClusterChoice& choice);

/// The clipboard text of `table`: the `selected` rows (ascending), or every row when exactly one
/// is selected; per row the count and word of each position joined by tabs, then CR LF.
std::string CollocClipboardText(const CollocTable& table, const std::vector<int>& selected);

/// A language's label in the result window: the first term of `request` (the search, when
/// `searched`, or the language's last query) for the searched language or one with query hits;
/// otherwise, while it carries highlights, its hot words joined by " / "; empty when it carries
/// none.
std::string ResultLanguageLabel(const ConcordItems& items, bool searched, const SearchRec* request,
                                const LanguageHotWords& hotWords);

/// A language's label in the collocation window: its name and, in brackets, its label in the
/// result window (`term`; "N/A" when that is empty).
std::string CollocLanguageLabel(const Session& session, int language, const std::string& term);

/// The collocation window's caption over "All" or a language's label.
std::string CollocCaption(const std::string& shown);

/// The tables of all languages are stacked rather than side by side: their positions together
/// (two per span) are more than 12.
bool CollocTablesStacked(const Session& session);

} // namespace tavrinel
