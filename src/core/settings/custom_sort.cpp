/*
 * Checks the sort choice of a results window and turns it into sort columns. Key boxes go through
 * CheckKeys. Customised text is cut by ParseCustomSort at commas and hyphens into trimmed,
 * lower-cased items, which CustomSortParser looks up by code in the mode's SortKeyTable, expanding
 * hyphen ranges and refusing duplicates. In collocation mode the table's row order is also the
 * order the columns must follow. CheckSortChoice finally asks for a tracked tag when a sort uses
 * the TrackedTag key and none is selected.
 */
#include "settings/custom_sort.h"

#include "settings/sort_key_names.h"

#include <algorithm>
#include <cctype>

namespace tavrinel {
namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

SortChoiceResult Refused(std::string message, int place, bool beep) {
    return {{}, SortChoiceFault{std::move(message), place, beep}};
}

/// "Sort" or "Collocation", as the messages name the mode.
std::string ModeName(bool collocation) {
    return collocation ? "Collocation" : "Sort";
}

/// Row of `code` among the non-empty codes of the mode's table; -1 when it has none.
int RowOfCode(std::string_view code, bool collocation) {
    // Rows with an empty code are skipped, so an empty item, as between two commas, is unknown.
    auto table = SortKeyTable(collocation);
    auto row = std::ranges::find_if(
        table, [&](const SortKeyName& name) { return !name.Code.empty() && name.Code == code; });
    return row == table.end() ? -1 : static_cast<int>(row - table.begin());
}

int RowOfKey(SortKey key, bool collocation) {
    auto table = SortKeyTable(collocation);
    return static_cast<int>(std::ranges::find(table, key, &SortKeyName::Key) - table.begin());
}

/// Sort mode: an item of digits and letters that ends in an extra "r" (0r, 1lr, 2rr) compares
/// from the word's end; the "r" is taken off.
bool TakeReverseMark(std::string& code) {
    // "2rr" becomes "2r" and reverse, while "2r" itself (two characters, not starting with 0)
    // stays as it is.
    const bool marked = !code.empty() && std::isdigit(static_cast<unsigned char>(code.front())) &&
                        code.back() == 'r' &&
                        ((code.size() == 2 && code.front() == '0') || code.size() == 3);
    if (marked)
        code.pop_back();
    return marked;
}

/// Builds the columns of a customised text item by item.
class CustomSortParser {
public:
    explicit CustomSortParser(bool collocation) : collocation_(collocation) {}

    /// Adds the item `code` (lower case, trimmed) found at `place`, after separator `separator`.
    std::optional<SortChoiceFault> AddItem(std::string code, char separator, int place) {
        const bool reverse = !collocation_ && TakeReverseMark(code);
        const int row = RowOfCode(code, collocation_);
        if (row < 0)
            return Fault("Unknown item in Customised " + ModeName(collocation_) + ".", place);
        // Only a hyphen after an earlier item makes a range; the first item always follows the
        // initial comma.
        if (separator != '-' || lastRow_ < 0)
            return AddRow(row, reverse, place);
        // A range: every key after the previous item up to this one, in table order either
        // way, with the previous item's flag.
        const int from = lastRow_;
        const bool rangeReverse = lastReverse_;
        // A range back to the same item adds it again, which AddRow refuses as duplicated.
        if (row == from)
            return AddRow(row, rangeReverse, place);
        const int step = row > from ? 1 : -1;
        // The previous item is already in, so the walk starts one row past it. From row 2 to 5 it
        // adds 3, 4 and 5; from 5 to 2 it adds 4, 3 and 2.
        for (int next = from + step;; next += step) {
            if (auto fault = AddRow(next, rangeReverse, place))
                return fault;
            if (next == row)
                break;
        }
        return std::nullopt;
    }

    SortColumnList Columns;

private:
    static SortChoiceFault Fault(std::string message, int place) {
        return {std::move(message), place, false};
    }

    std::optional<SortChoiceFault> AddRow(int row, bool reverse, int place) {
        const SortKey key = SortKeyTable(collocation_)[static_cast<std::size_t>(row)].Key;
        if (std::ranges::find(Columns, key, &AdvancedSortColItem::Key) != Columns.end())
            return Fault("Duplicated Item in Customised " + ModeName(collocation_) + ".", place);
        // Rows must strictly increase in collocation mode, so a descending range fails at its
        // first step.
        if (collocation_ && lastRow_ >= 0 && row <= lastRow_)
            return Fault("Invalid order in Customised Collocation.", place);
        Columns.push_back({key, static_cast<std::uint8_t>(reverse)});
        lastRow_ = row;
        lastReverse_ = reverse;
        return std::nullopt;
    }

    bool collocation_;
    int lastRow_ = -1;
    bool lastReverse_ = false;
};

bool HasKey(const SortColumnList& columns, SortKey key) {
    return std::ranges::find(columns, key, &AdvancedSortColItem::Key) != columns.end();
}

SortChoiceResult CheckKeys(const SortChoice& choice) {
    const auto& keys = choice.Keys;
    // None never counts as a duplicate; these faults beep and point at no place.
    if ((keys[1] != SortKey::None && keys[1] == keys[0]) ||
        (keys[2] != SortKey::None && (keys[2] == keys[0] || keys[2] == keys[1])))
        return Refused(choice.Collocation ? "Duplicated collocation item."
                                          : "Duplicated sort item.",
                       -1, true);
    if (!choice.Collocation)
        return {};
    SortChoiceResult result;
    int lastRow = -1;
    for (SortKey key : keys) {
        // A None after a set key is skipped, but a leading None is refused. {k, None, m} gives two
        // columns when m follows k in the table.
        if (key == SortKey::None && lastRow >= 0)
            continue;
        const int row = RowOfKey(key, true);
        if (key == SortKey::None || row <= lastRow)
            return Refused("Invalid order in Customised Collocation.", -1, true);
        result.Columns.push_back({key, 0});
        lastRow = row;
    }
    return result;
}

} // namespace

SortChoiceResult ParseCustomSort(std::string_view text, bool collocation) {
    // Blank or empty text is refused with a default fault rather than accepted with no columns.
    if (std::ranges::all_of(text, IsBlank))
        return {{}, SortChoiceFault{}};
    CustomSortParser parser(collocation);
    char separator = ',';
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(",-", start);
        if (end == std::string_view::npos)
            end = text.size();
        // The place reported is the offset of the item's first non-blank character.
        std::size_t first = start, last = end;
        while (first < last && IsBlank(text[first]))
            ++first;
        while (last > first && IsBlank(text[last - 1]))
            --last;
        std::string code(text.substr(first, last - first));
        std::ranges::transform(code, code.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (auto fault = parser.AddItem(std::move(code), separator, static_cast<int>(first)))
            return {{}, std::move(fault)};
        if (end == text.size())
            break;
        // The separator that ends this item is the one before the next, so a hyphen makes the next
        // item a range end.
        separator = text[end];
        start = end + 1;
    }
    return {std::move(parser.Columns), std::nullopt};
}

SortChoiceResult CheckSortChoice(const SortChoice& choice) {
    SortChoiceResult result;
    // Customised text comes first. Otherwise a collocation by span needs only a chosen span row
    // and gives no columns, and any other choice has its key boxes checked.
    if (choice.Customised)
        result = ParseCustomSort(choice.CustomText, choice.Collocation);
    else if (choice.Collocation && choice.SpanOn)
        return choice.SpanRow < 0 ? Refused("Please select the span number.", -1, true)
                                  : SortChoiceResult{};
    else
        result = CheckKeys(choice);
    // Only a sort that passed so far and has no tag selected goes on to the tracked-tag check.
    if (!result.Ok() || choice.Collocation || choice.TagSelected)
        return result;
    const bool byTag = choice.Customised ? HasKey(result.Columns, SortKey::TrackedTag)
                                         : std::ranges::find(choice.Keys, SortKey::TrackedTag) !=
                                               choice.Keys.end();
    return byTag ? Refused("Please select a tracked tag.", -1, true) : result;
}

} // namespace tavrinel
