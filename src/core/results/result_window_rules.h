#pragma once
/// \file
/// The rules of a result window that need no window: its caption and status texts, the label
/// column of its views, the text it copies to the clipboard, how the views share the height,
/// how each view lays out its lines, and which commands its menus offer.

#include "settings/advanced_sort_options.h"
#include "settings/common_config.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

class ConcordItem;
class ConcordItems;
class Concordance;
class Session;

/// Height of the splitter bar between two views of a result window, in pixels.
constexpr int kResultSplitterHeight = 3;
/// The text whose width the hit-count panel of the status bar takes.
inline constexpr const char* kHitCountPanelSample = "W WWWWWWW matches W";
inline constexpr const char* kCopyFailed = "Copy to clipboard failed.";

/// "Parallel Concordance - [%s]" with the search caption.
std::string ResultWindowCaption(const std::string& searchCaption);
/// The first term of a request appended to a window: the window's old first term, " / " and
/// the new one.
std::string AppendedCaption(const std::string& oldTerm, const std::string& newTerm);

/// Status panel 0: "No matches", "1 match" or "%d matches".
std::string HitCountText(int count);
/// Status panel 2: " Strings matching: %s".
std::string SearchTextStatus(const std::string& searchCaption);

/// How the lines of a result were sorted last, for the sort panel of the status bar.
struct ResultSortState {
    /// The language sorted last; -1 for the original order.
    int SortedLanguage = -1;
    /// Reset: all three keys "none".
    AdvancedSortColOptions LastSort;
    bool CustomSortUsed = false;
    bool SortUndefined = false;

    /// Whether a sort is in force (some language was sorted).
    bool Sorted() const { return SortedLanguage >= 0; }
    /// Lines were appended to a sorted result: its order is no sort's any more.
    void LinesAppended();
};

/// Status panel 1: "Undefined", nothing for an empty result, otherwise the sorted (or the
/// searched) language's name and the sort: "%s - %s".
std::string SortStatusText(const Session& session, int mainLanguage, int count,
                           const ResultSortState& sort);

/// The main window's status text for the current line of a language's list: the language name
/// and the file name, with the line number when the item has a key word; the language name
/// alone when the item has no file.
std::string CurrentLineStatus(const Session& session, const ConcordItem& item);

/// The label column of a view: shown with line numbers or when some item has a letter.
bool LabelsShown(bool showLineNumbers, bool lettersExist);
/// Width of the label column in average characters: the digits of the line count, one more
/// for letters, and two.
int LabelColumnChars(int count, bool lettersExist);
/// The label of line `index`; empty when the line has none.
std::string LineLabel(int index, std::uint8_t letter, bool showLineNumbers);
/// Some item of the list carries a letter.
bool HasLetters(const ConcordItems& items);

/// The text copied for the given lines of a list: each line rendered with the list's context
/// and suppress options but no collocates, its key word enclosed in "[[" and "]]", ending in
/// "\r\n".
std::string ClipboardText(ConcordItems& items, const std::vector<int>& lines);

/// Heights of the views of a result window of `count` languages, the searched one first, in a
/// client area `clientHeight` high: equal shares when the window opens; on a resize the
/// searched view keeps its share and the others split the panel below it.
std::vector<int> ResultViewHeights(int clientHeight, int count, bool initial);

/// How a view lays out its lines for its list's context type.
struct ViewLayout {
    /// The key word of every line is centred (characters and words).
    bool Centred = false;
    /// Lines wrap (lines, sentence and segment, when word wrap is on).
    bool Wrapped = false;
};
ViewLayout ViewLayoutFor(ContextKind contextType, bool wordWrap);

/// A corpus file of `language` was removed: the lines whose item of that language lies in it go
/// (renumbering the original order), and the items of later files move one file down.
void RemoveFileLines(Concordance& result, int language, int file);
/// Forgets the tracked-tag texts of every item of every language.
void ClearTrackedTagTexts(Concordance& result);
/// Some item of the list lies in file `firstFile` or a later one.
bool HasItemsFromFile(const ConcordItems& items, int firstFile);

/// Which of the three suppress toggles is meant.
enum class SuppressKind : std::uint8_t { NormalTags, SpecialTags, Words };
/// Toggles one suppress flag in every language of the result unless all three would then be
/// on; false when refused.
bool ToggleSuppress(Concordance& result, SuppressKind kind);

/// What the menus of a result window offer for its focused view.
struct ResultMenuState {
    bool HotWordsFont = false;
    /// "Context &Type..." and "&KWIC Sort", and the "S&ort" menu shown.
    bool SortAndContext = false;
    /// "&KWIC/Highlight" while collocates are highlighted, "&KWIC" otherwise.
    std::string KwicCaption;
    /// "&Search Query" to "C&lear Hot Words": only for another language than the searched one.
    bool QueryItemsVisible = false;
    /// "&Clear Search Query": a query was applied to the focused language.
    bool ClearQuery = false;
};
ResultMenuState EvaluateResultMenu(const ConcordItems& focused, bool searchedLanguage);

} // namespace tavrinel
