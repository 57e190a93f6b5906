/*
 * Computes what a result window shows and offers without needing a window: its caption, status-bar
 * texts, label column, clipboard text, view heights and layout, and menu state. It also applies
 * changes that span the whole result: suppress toggles, lines from a removed corpus file, and
 * tracked-tag texts. Functions taking a Concordance act on every language's list.
 * ResultSortState::LinesAppended has to be called whenever lines are appended to a sorted result,
 * so that SortStatusText then reports "Undefined" instead of a sort the lines no longer follow.
 */
#include "results/result_window_rules.h"

#include "results/concord_items.h"
#include "results/concord_strings.h"
#include "results/concordance.h"
#include "session/session.h"

#include <algorithm>
#include <array>

namespace tavrinel {
namespace {

/// The name of a sort key in the status bar; empty for keys it does not name.
std::string StatusKeyName(SortKey key) {
    // Only the five KWIC positions and the original order have a name; any other key gives an
    // empty string, which SortDescription then leaves out.
    switch (key) {
    case SortKey::KeyWord:
        return "Search word";
    case SortKey::Left2:
        return "2nd left";
    case SortKey::Left1:
        return "1st left";
    case SortKey::Right1:
        return "1st right";
    case SortKey::Right2:
        return "2nd right";
    case SortKey::OriginalOrder:
        return "Original text order";
    default:
        return {};
    }
}

// Picks one of three forms. With no key and no custom sort it is "Original text order". With a
// custom sort, a third key or any reversal it is "Advanced sort". Otherwise it names the first two
// keys, e.g. Left1 then Right1 gives "1st left, 1st right", and an unnamed second key is dropped.
std::string SortDescription(const ResultSortState& sort) {
    const AdvancedSortColOptions& keys = sort.LastSort;
    if (!keys.AnyKey() && !sort.CustomSortUsed)
        return "Original text order";
    if (sort.CustomSortUsed || keys.Key3 != SortKey::None || keys.Reverse1 || keys.Reverse2 ||
        keys.Reverse3)
        return "Advanced sort";
    std::string text = StatusKeyName(keys.Key1);
    std::string second = StatusKeyName(keys.Key2);
    if (!second.empty())
        text += ", " + second;
    return text;
}

// Words, like any value outside the two tag kinds, falls out of the switch and returns the words
// flag.
bool& SuppressFlag(ConcordItems& items, SuppressKind kind) {
    switch (kind) {
    case SuppressKind::NormalTags:
        return items.SuppressNormalTags;
    case SuppressKind::SpecialTags:
        return items.SuppressSpecialTags;
    case SuppressKind::Words:
        break;
    }
    return items.SuppressWords;
}

} // namespace

std::string ResultWindowCaption(const std::string& searchCaption) {
    return "Parallel Concordance - [" + searchCaption + "]";
}

std::string AppendedCaption(const std::string& oldTerm, const std::string& newTerm) {
    return oldTerm + " / " + newTerm;
}

std::string HitCountText(int count) {
    if (count == 0)
        return "No matches";
    if (count == 1)
        return "1 match";
    return std::to_string(count) + " matches";
}

std::string SearchTextStatus(const std::string& searchCaption) {
    return " Strings matching: " + searchCaption;
}

// An unsorted result keeps its original order, so appending leaves its state alone. A sorted one
// forgets its sort and is marked undefined.
void ResultSortState::LinesAppended() {
    if (!Sorted())
        return;
    LastSort = {};
    SortedLanguage = -1;
    SortUndefined = true;
}

std::string SortStatusText(const Session& session, int mainLanguage, int count,
                           const ResultSortState& sort) {
    // Undefined is checked before the count, so it is shown even for an empty result.
    if (sort.SortUndefined)
        return "Undefined";
    if (count == 0)
        return {};
    // Before any sort, the searched language is named with "Original text order".
    const int language = sort.Sorted() ? sort.SortedLanguage : mainLanguage;
    return session.Language(language).LanguageName + " - " + SortDescription(sort);
}

std::string CurrentLineStatus(const Session& session, const ConcordItem& item) {
    const ConcordConfig& language = session.Language(item.LangIndex);
    // An item with no file, or with a file index outside the language's list, shows only the
    // language name.
    if (item.FileIndex < 0 || item.FileIndex >= language.FileCount())
        return language.LanguageName;
    std::string file = language.Files[static_cast<std::size_t>(item.FileIndex)].Entry.Name;
    // LineNo is 0-based and shown 1-based, e.g. 0 becomes "line: 1".
    if (item.HasKeyWord() && item.LineNo >= 0)
        file += ", line: " + std::to_string(item.LineNo + 1);
    return language.LanguageName + " - " + file;
}

bool LabelsShown(bool showLineNumbers, bool lettersExist) {
    return showLineNumbers || lettersExist;
}

int LabelColumnChars(int count, bool lettersExist) {
    // Example: 1234 lines with letters gives 4 digits + 1 + 2 = 7 characters.
    return static_cast<int>(std::to_string(count).size()) + (lettersExist ? 1 : 0) + 2;
}

// Example: index 4 with letter 'B' and line numbers on gives "5 B ". Without a letter it gives "5
// ", the three spaces taking the room of " B ". With line numbers off it gives "B ", or an empty
// label.
std::string LineLabel(int index, std::uint8_t letter, bool showLineNumbers) {
    const std::string number = std::to_string(index + 1);
    if (letter == kNoLetter)
        return showLineNumbers ? number + "   " : std::string();
    const std::string shown(1, static_cast<char>(letter));
    return showLineNumbers ? number + " " + shown + " " : shown + " ";
}

bool HasLetters(const ConcordItems& items) {
    for (int i = 0; i < items.Count(); ++i)
        if (items.Item(i).Letter != kNoLetter)
            return true;
    return false;
}

std::string ClipboardText(ConcordItems& items, const std::vector<int>& lines) {
    // A copy, so turning collocates off leaves the list's own options unchanged.
    LineOptions options = items.Options();
    options.ShowCollocates = false;
    const Session& session = items.session();
    std::string text;
    for (int index : lines) {
        ConcordItem& item = items.Item(index);
        std::string line =
            item.BuildLine(session.Language(items.LangIndex), session.CommonConfig, options);
        // Only the first hit run is bracketed. "]]" is inserted before "[[" so the start offset is
        // still valid when the opening marker goes in.
        for (const FormatInfo& run : item.Format) {
            if (!run.Hit)
                continue;
            RunBytes key = BytesOfRun(run, line.size());
            line.insert(key.First + key.Count, "]]");
            line.insert(key.First, "[[");
            break;
        }
        text += line + "\r\n";
    }
    return text;
}

// Example at opening with 600 pixels and 3 views: bars are 9, and each view gets (600 - 9 + 3) / 3
// = 198. On a resize, the first view gets (600 - 9 + 1) / 3 = 197, and the other two split 600 -
// 197 - 3 = 400 into 200 each. std::max keeps heights from going negative in tiny windows.
std::vector<int> ResultViewHeights(int clientHeight, int count, bool initial) {
    if (count <= 0)
        return {};
    const int bars = kResultSplitterHeight * count;
    if (initial)
        return std::vector<int>(static_cast<std::size_t>(count),
                                std::max(0, (clientHeight - bars + 3) / count));
    std::vector<int> heights{std::max(0, (clientHeight - bars + 1) / count)};
    if (count == 1)
        return heights;
    const int panel = std::max(0, clientHeight - heights.front() - kResultSplitterHeight);
    heights.resize(static_cast<std::size_t>(count), panel / (count - 1));
    return heights;
}

ViewLayout ViewLayoutFor(ContextKind contextType, bool wordWrap) {
    // Relies on the enum order: every kind up to Words is centred and never wraps.
    if (contextType <= ContextKind::Words)
        return {.Centred = true, .Wrapped = false};
    return {.Centred = false, .Wrapped = wordWrap};
}

// The current state is read from the searched language's list only, and the new value is then
// written to every language, which brings them all into line. A refusal changes nothing.
bool ToggleSuppress(Concordance& result, SuppressKind kind) {
    ConcordItems& searched = result.Items(result.MainLanguage());
    std::array<bool, 3> flags{searched.SuppressNormalTags, searched.SuppressSpecialTags,
                              searched.SuppressWords};
    const bool on = !flags[Index(kind)];
    flags[Index(kind)] = on;
    if (flags[Index(SuppressKind::NormalTags)] && flags[Index(SuppressKind::SpecialTags)] &&
        flags[Index(SuppressKind::Words)])
        return false;
    for (int language = 0; language < result.LanguageCount(); ++language)
        SuppressFlag(result.Items(language), kind) = on;
    return true;
}

// Deletes from the end so removing line i does not shift the lines still to be checked.
// Renumbering only after all deletions keeps items of later files from being taken for the removed
// file.
void RemoveFileLines(Concordance& result, int language, int file) {
    ConcordItems& items = result.Items(language);
    for (int i = items.Count() - 1; i >= 0; --i)
        if (items.Item(i).FileIndex == file)
            result.DeleteLine(i);
    for (int i = 0; i < items.Count(); ++i)
        if (items.Item(i).FileIndex > file)
            --items.Item(i).FileIndex;
}

void ClearTrackedTagTexts(Concordance& result) {
    for (int language = 0; language < result.LanguageCount(); ++language)
        result.Items(language).ClearTrackedTagTexts();
}

bool HasItemsFromFile(const ConcordItems& items, int firstFile) {
    for (int i = 0; i < items.Count(); ++i)
        if (items.Item(i).FileIndex >= firstFile)
            return true;
    return false;
}

// In the searched language, sorting and context need some lines; elsewhere they need highlights.
// ClearQuery is left at its default false here.
ResultMenuState EvaluateResultMenu(const ConcordItems& focused, bool searchedLanguage) {
    ResultMenuState state;
    state.HotWordsFont = !searchedLanguage;
    state.SortAndContext = searchedLanguage ? focused.Count() > 0 : focused.HasHighlights;
    state.KwicCaption = focused.CollocatesOn ? "&KWIC/Highlight" : "&KWIC";
    state.QueryItemsVisible = !searchedLanguage;
    return state;
}

} // namespace tavrinel
