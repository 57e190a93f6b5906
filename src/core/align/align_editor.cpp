/*
 * Edits the alignment of one file pair, the pivot (language 0) against one other language, one
 * section at a time. For each side it keeps the lists in use (sections, sentences and units, the
 * latter being paragraphs or the pair's segments), the run of units inside the current section, a
 * cursor position and a selected row; rows pair the two runs by position. Edits change the
 * session's lists in place, each pushing an UndoRecord with the items it replaced, and Rebuild
 * must follow any list change so the runs match the lists. A paragraph edit on a pair with
 * segments first drops that file's segment alignment.
 */
#include "align/align_editor.h"

#include "align/gale_church.h"
#include "corpus/buf_stream.h"
#include "corpus/text_extraction.h"
#include "platform/error.h"
#include "platform/notification.h"
#include "platform/ui.h"
#include "session/session.h"

#include <algorithm>

namespace tavrinel {
namespace {

/// The last item that starts at or before `pos`, or -1.
std::int32_t Floor(const AlignIndex& list, std::int32_t pos) {
    // UpperBound gives the first item starting after pos. Example: starts 0, 10, 20 with pos 15
    // give 2, so item 1.
    return list.UpperBound(pos) - 1;
}

/// The items that a span touches: from the one holding its start (or the first after it) to
/// the last one starting before its end.
ItemRun Within(const AlignIndex& list, const AlignRec& span) {
    // Runs of equal starts (empty items) are entered at their first item, which a binary
    // search that stops at any equal key would not do.
    std::int32_t first = list.LowerBound(span.StartPos);
    // An item that starts before the span but runs past its start is touched too. Example: items
    // [0,10) and [10,20), span [5,15): LowerBound(5) is 1, item 1 starts at 10, item 0 ends at 10
    // > 5, so first becomes 0; last is LowerBound(15)-1 = 1, giving two items.
    bool startsThere = first < list.Count() && list[first] == span.StartPos;
    if (!startsThere && first > 0 && span.StartPos < list.GetItem(first - 1).EndPos)
        --first;
    std::int32_t last = list.LowerBound(span.EndPos) - 1;
    // When no item starts before the end, the count is 0, not negative.
    return {first, std::max(0, last - first + 1)};
}

std::int32_t SumOfLengths(const AlignIndex& list, std::int32_t first, std::int32_t last) {
    std::int32_t sum = 0;
    for (std::int32_t i = first; i <= last; ++i)
        sum += list.GetItem(i).Length;
    return sum;
}

/// Replaces item i by two cut at `cut`; each half's length is its byte length.
void SplitItem(AlignIndex& list, std::int32_t i, std::int32_t cut) {
    AlignRec item = list.GetItem(i);
    list.Delete(i);
    list.InsertItem({item.StartPos, cut, cut - item.StartPos}, i);
    list.InsertItem({cut, item.EndPos, item.EndPos - cut}, i + 1);
}

/// Replaces items i and i+1 by one from the first's start to the second's end.
void MergeItems(AlignIndex& list, std::int32_t i) {
    AlignRec first = list.GetItem(i);
    AlignRec second = list.GetItem(i + 1);
    // The later item is deleted first so index i still names the first one; the merged length adds
    // the stored lengths instead of measuring bytes.
    list.Delete(i + 1);
    list.Delete(i);
    list.InsertItem({first.StartPos, second.EndPos, first.Length + second.Length}, i);
}

/// Takes a split back: the two halves at i become the saved item.
void Unsplit(AlignIndex& list, std::int32_t i, const AlignRec& saved) {
    list.Delete(i + 1);
    list.Delete(i);
    list.InsertItem(saved, i);
}

/// Takes a merge back: the item at i becomes the two saved ones.
void Unmerge(AlignIndex& list, std::int32_t i, const AlignRec& first, const AlignRec& second) {
    list.Delete(i);
    list.InsertItem(first, i);
    list.InsertItem(second, i + 1);
}

/// Where an empty paragraph goes after the last one of a section: at its end, kept inside the
/// section so that the section still counts it.
std::int32_t EndOfLast(const AlignRec& last, std::int32_t sectionEnd) {
    // Example: a last paragraph [40,50) in a section ending at 50 gives 49; an empty last one
    // [50,50) gives 50 through the max.
    return std::max(last.StartPos, std::min(last.EndPos, sectionEnd - 1));
}

ExtractOptions ExtractOptionsOf(const Suppression& shown) {
    ExtractOptions options;
    options.HideTags = shown.NormalTags;
    options.HideWordTags = shown.SpecialTags;
    options.HideWords = shown.Words;
    return options;
}

/// The reader of a file set up with the language's delimiters and the tag settings, or null
/// for a file that does not exist or is not open.
BufStream* ReaderOf(const Session& session, int language, int file) {
    const ConcordConfig& config = session.Language(language);
    if (file < 0 || file >= config.FileCount())
        return nullptr;
    // The file's reader is set up again at each call, so it uses the current common settings and
    // this language's non-word characters.
    BufStream* reader = config.Files[static_cast<std::size_t>(file)].Reader.get();
    if (reader)
        reader->Configure(session.CommonConfig, config.NonWordChars);
    return reader;
}

/// Shown text of a range with the position after each of its bytes, read once and cut into
/// the pieces of a row.
struct ShownRange {
    std::string Text;
    std::vector<std::int32_t> Ends;

    /// The shown bytes of [start, end).
    std::string Slice(std::int32_t start, std::int32_t end) const {
        // Takes the shown bytes whose end position lies in (start, end]. Example: Ends {3,4,7,8}
        // and Slice(4,8) start at index 2 and stop at 4, giving shown bytes 2 and 3.
        auto first = std::upper_bound(Ends.begin(), Ends.end(), start);
        auto last = std::upper_bound(first, Ends.end(), end);
        return Text.substr(static_cast<std::size_t>(first - Ends.begin()),
                           static_cast<std::size_t>(last - first));
    }
};

} // namespace

std::string ShownText(const Session& session, int language, int file, std::int32_t start,
                      std::int32_t end, const Suppression& shown) {
    BufStream* reader = ReaderOf(session, language, file);
    // A missing file or reader, or an empty or reversed range, gives empty text.
    if (!reader || end <= start)
        return {};
    return ExtractText(*reader, start, end, ExtractOptionsOf(shown));
}

bool SettleAlignmentEdits(Session& session, const std::function<bool()>& save) {
    if (!session.AlignmentEdited)
        return true;
    // Yes returns whether saving worked; No clears the edited flag without touching the lists;
    // Cancel gives false.
    switch (session.ui().AskYesNoCancel(kSaveAlignmentEdits, true)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        session.AlignmentEdited = false;
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

std::vector<int> EditableLanguages(const Session& session, int file) {
    auto spans = [&](int language) {
        const ConcordConfig& config = session.Language(language);
        return file >= 0 && file < config.FileCount() &&
               config.Files[static_cast<std::size_t>(file)].Indexes.HasSpans();
    };
    std::vector<int> languages;
    // A language qualifies only when both the pivot and it have spans for this file.
    for (int language = 1; language < session.LanguagesCount; ++language)
        if (spans(0) && spans(language))
            languages.push_back(language);
    return languages;
}

std::string LargeUnitName(EditorMode mode) {
    return mode == EditorMode::Paragraphs ? "Paragraph" : "Segment";
}

std::string CommandCaption(EditCommand command, EditorMode mode) {
    const std::string small = kSmallUnitName;
    const std::string large = LargeUnitName(mode);
    switch (command) {
    case EditCommand::SplitSentence:
        return "Split " + small;
    case EditCommand::SplitUnit:
        return "Split " + large;
    case EditCommand::MergeNextSentence:
        return "Merge with Next " + small;
    case EditCommand::MergePrevSentence:
        return "Merge with Previous " + small;
    case EditCommand::MergeNextUnit:
        return "Merge with Next " + large;
    case EditCommand::MergePrevUnit:
        return "Merge with Previous " + large;
    case EditCommand::InsertEmptyUnit:
        return "Insert Empty " + large;
    case EditCommand::SplitSection:
        return "Split Current Section";
    case EditCommand::MergeSection:
        return "Merge with Next Section";
    case EditCommand::AlignParagraphs:
        return "Align Paragraphs Automatically";
    case EditCommand::Undo:
        break;
    }
    // Undo, and any value the switch does not name, ends here.
    return "Undo";
}

AlignEditor::AlignEditor(Session& session, int other, int file, EditorMode mode, int section)
    : session_(session), other_(other), file_(file), mode_(mode) {
    // Checked in Paragraphs mode, so only sections, paragraphs and sentences are required here;
    // segments are optional.
    for (EditorSide side : {EditorSide::Pivot, EditorSide::Other})
        if (!ListsOf(side, EditorMode::Paragraphs).Sentences)
            throw Error("The sections, paragraphs and sentences of " +
                        session.Language(Language(side)).LanguageName +
                        " are not built yet. Please load the corpus first.");
    // Without segments on both sides only paragraphs can be edited.
    if (!PairAligned())
        mode_ = EditorMode::Paragraphs;
    SetSection(section);
}

AlignEditor::Lists AlignEditor::ListsOf(EditorSide side, EditorMode mode) const {
    const ConcordConfig& language = session_.Language(Language(side));
    if (file_ < 0 || file_ >= language.FileCount())
        return {};
    const FileIndexes& indexes = language.Files[static_cast<std::size_t>(file_)].Indexes;
    if (!indexes.Sections || !indexes.Paragraphs || !indexes.Sentences)
        return {};
    // Units are the paragraphs unless segment mode replaces them below.
    Lists lists{indexes.Sections.get(), indexes.Paragraphs.get(), indexes.Sentences.get()};
    if (mode == EditorMode::Segments) {
        // AlignPairs has no entry for the pivot, so language L sits at L-1; a missing pair list or
        // file entry leaves Units null.
        const auto& pairs = session_.AlignPairs[static_cast<std::size_t>(other_ - 1)];
        DoubleAlignIndex* pair =
            pairs && file_ < static_cast<int>(pairs->size()) ? (*pairs)[file_].get() : nullptr;
        lists.Units = !pair                       ? nullptr
                      : side == EditorSide::Pivot ? pair->PivotIndex.get()
                                                  : pair->OtherIndex.get();
    }
    return lists;
}

bool AlignEditor::PairAligned() const {
    for (EditorSide side : {EditorSide::Pivot, EditorSide::Other}) {
        Lists lists = ListsOf(side, EditorMode::Segments);
        if (!lists.Units || lists.Units->Count() == 0)
            return false;
    }
    return true;
}

std::int32_t AlignEditor::SectionCount(EditorSide side) const {
    const AlignIndex* sections = State(side).L.Sections;
    return sections ? sections->Count() : 0;
}

void AlignEditor::SetMode(EditorMode mode) {
    // A request for segments on a pair without them is ignored.
    if (mode == EditorMode::Segments && !PairAligned())
        return;
    mode_ = mode;
    Rebuild();
}

void AlignEditor::SetSection(int section) {
    section_ = section;
    // Cursor and selection belong to the old section, so both sides drop them.
    for (SideState& side : sides_)
        side.Cursor = side.Selected = -1;
    Rebuild();
}

void AlignEditor::ListsChanged() {
    // The records hold indexes into lists that were changed elsewhere, so none of them can be
    // replayed.
    undo_.clear();
    if (!PairAligned())
        mode_ = EditorMode::Paragraphs;
    Rebuild();
}

void AlignEditor::Rebuild() {
    std::int32_t sections = 0;
    for (EditorSide side : {EditorSide::Pivot, EditorSide::Other}) {
        State(side).L = ListsOf(side, mode_);
        sections = std::max(sections, SectionCount(side));
    }
    // The section is clamped to the side with more sections. Example: 3 and 5 sections with
    // section_ 7 give 4; no sections at all give 0.
    section_ = std::clamp(section_, 0, std::max(0, sections - 1));
    for (SideState& side : sides_) {
        const Lists& l = side.L;
        // A side with fewer sections than section_ shows no rows, and a selection beyond its run
        // is dropped.
        bool shown = l.Units && l.Sections && section_ < l.Sections->Count();
        side.Units = shown ? Within(*l.Units, l.Sections->GetItem(section_)) : ItemRun{};
        if (side.Selected >= side.Units.Count)
            side.Selected = -1;
    }
}

std::int32_t AlignEditor::RowCount() const {
    // Rows pair the two runs by position; the shorter side's last rows are empty.
    return std::max(sides_[0].Units.Count, sides_[1].Units.Count);
}

bool AlignEditor::UnitOfRow(EditorSide side, std::int32_t row, AlignRec& unit) const {
    const SideState& s = State(side);
    if (row < 0 || row >= s.Units.Count)
        return false;
    unit = s.L.Units->GetItem(s.Units.First + row);
    return true;
}

ItemRun AlignEditor::SentencesOfRow(EditorSide side, std::int32_t row) const {
    AlignRec unit;
    // An empty unit (start equal to end) has no sentences, so no run is searched.
    if (!UnitOfRow(side, row, unit) || unit.EndPos <= unit.StartPos)
        return {};
    return Within(*State(side).L.Sentences, unit);
}

std::vector<TextPiece> AlignEditor::RowText(EditorSide side, std::int32_t row,
                                            const Suppression& shown, std::int32_t maxBytes) const {
    std::vector<TextPiece> pieces;
    AlignRec unit;
    if (!UnitOfRow(side, row, unit) || unit.EndPos <= unit.StartPos)
        return pieces;
    // The row is cut at maxBytes past the unit start. Example: unit [100,500) with maxBytes 150
    // gives a limit of 250.
    const std::int32_t limit = unit.StartPos + std::min(unit.EndPos - unit.StartPos, maxBytes);
    const std::int32_t cursor = State(side).Cursor;
    ShownRange range;
    // Without a reader every piece's text is empty, but the pieces and their positions are still
    // produced.
    if (BufStream* reader = ReaderOf(session_, Language(side), file_))
        range.Text =
            ExtractTextWithEnds(*reader, unit.StartPos, limit, ExtractOptionsOf(shown), range.Ends);
    std::int32_t pos = unit.StartPos;
    // Cuts [pos, end) at the cursor, whose byte becomes its own piece marked atCursor. Example:
    // pos 100, end 120, cursor 105 give [100,105), [105,106) and [106,120). An end already behind
    // pos adds nothing.
    auto add = [&](std::int32_t end, int sentence) {
        end = std::min(end, limit);
        while (pos < end) {
            bool atCursor = pos == cursor;
            std::int32_t stop = atCursor ? pos + 1 : cursor > pos && cursor < end ? cursor : end;
            pieces.push_back({range.Slice(pos, stop), pos, stop, sentence, atCursor});
            pos = stop;
        }
    };
    ItemRun sentences = SentencesOfRow(side, row);
    const AlignIndex& list = *State(side).L.Sentences;
    // Gaps before each sentence get -1, sentences get their number within the row, and the last
    // call covers what follows the last sentence up to limit.
    for (std::int32_t k = 0; k < sentences.Count && pos < limit; ++k) {
        AlignRec sentence = list.GetItem(sentences.First + k);
        add(sentence.StartPos, -1);
        add(sentence.EndPos, k);
    }
    add(limit, -1);
    return pieces;
}

std::int32_t AlignEditor::PositionInPiece(EditorSide side, const TextPiece& piece,
                                          std::int32_t visible, const Suppression& shown) const {
    BufStream* reader = ReaderOf(session_, Language(side), file_);
    if (!reader)
        return piece.Start;
    return SkipVisible(*reader, piece.Start, piece.End, visible, ExtractOptionsOf(shown));
}

void AlignEditor::Click(EditorSide side, std::int32_t position, std::int32_t row) {
    SideState& s = State(side);
    s.Cursor = position;
    // A row outside the side's run leaves nothing selected while the cursor still moves.
    s.Selected = row >= 0 && row < s.Units.Count ? row : -1;
}

std::int32_t AlignEditor::RowAt(EditorSide side, std::int32_t position) const {
    const SideState& s = State(side);
    if (!s.L.Units)
        return -1;
    // The unit holding position in the whole list becomes a row only if it belongs to the current
    // section's run.
    std::int32_t i = Floor(*s.L.Units, position);
    return i >= s.Units.First && i <= s.Units.Last() ? i - s.Units.First : -1;
}

void AlignEditor::PlaceAt(EditorSide side, std::int32_t position) {
    const AlignIndex* sections = State(side).L.Sections;
    // The section holding position is chosen first so RowAt works on that section's run; positions
    // before the first section go to section 0.
    if (sections)
        SetSection(std::max(0, Floor(*sections, position)));
    Click(side, position, RowAt(side, position));
}

bool AlignEditor::PlaceAtUnit(EditorSide side, std::int32_t unit) {
    const Lists& l = State(side).L;
    if (!l.Units || unit < 0 || unit >= l.Units->Count())
        return false;
    std::int32_t start = l.Units->GetItem(unit).StartPos;
    // unit indexes the whole list; the new section's run is read after SetSection has rebuilt it.
    SetSection(std::max(0, Floor(*l.Sections, start)));
    const SideState& s = State(side);
    Click(side, start, unit >= s.Units.First && unit <= s.Units.Last() ? unit - s.Units.First : -1);
    return true;
}

bool AlignEditor::SelectedUnit(EditorSide side, std::int32_t& index, AlignRec& unit) const {
    const SideState& s = State(side);
    if (!UnitOfRow(side, s.Selected, unit))
        return false;
    index = s.Units.First + s.Selected;
    return true;
}

std::int32_t AlignEditor::SentenceToSplit(EditorSide side) const {
    const SideState& s = State(side);
    if (s.Cursor < 0 || !s.L.Sentences)
        return -1;
    std::int32_t i = Floor(*s.L.Sentences, s.Cursor);
    if (i < 0)
        return -1;
    AlignRec sentence = s.L.Sentences->GetItem(i);
    // The cursor must lie strictly inside, since at a sentence boundary there is nothing to split.
    // Example: sentence [10,20) splits at 15 but not at 10.
    return sentence.StartPos < s.Cursor && s.Cursor < sentence.EndPos ? i : -1;
}

std::int32_t AlignEditor::SentenceToMerge(EditorSide side, int step) const {
    const SideState& s = State(side);
    if (s.Cursor < 0)
        return -1;
    ItemRun inUnit = SentencesOfRow(side, s.Selected);
    std::int32_t i = Floor(*s.L.Sentences, s.Cursor);
    auto inside = [&](std::int32_t k) { return k >= inUnit.First && k <= inUnit.Last(); };
    // Both the cursor's sentence and its neighbour in direction step must belong to the selected
    // row, so a merge never crosses units.
    return inUnit.Count > 0 && inside(i) && inside(i + step) ? i : -1;
}

bool AlignEditor::Enabled(EditCommand command, EditorSide side) const {
    const SideState& s = State(side);
    const bool paragraphs = mode_ == EditorMode::Paragraphs;
    std::int32_t index = 0;
    AlignRec unit;
    switch (command) {
    case EditCommand::SplitSentence:
        return SentenceToSplit(side) >= 0;
    case EditCommand::SplitUnit:
        return SelectedUnit(side, index, unit) && unit.StartPos < s.Cursor &&
               s.Cursor < unit.EndPos;
    case EditCommand::MergeNextSentence:
        return SentenceToMerge(side, 1) >= 0;
    case EditCommand::MergePrevSentence:
        return SentenceToMerge(side, -1) >= 0;
    case EditCommand::MergeNextUnit:
        return s.Selected >= 0 && s.Selected + 1 < s.Units.Count;
    case EditCommand::MergePrevUnit:
        return s.Selected > 0;
    case EditCommand::InsertEmptyUnit:
        return s.Selected >= 0;
    case EditCommand::SplitSection:
        // Section edits exist only in paragraph mode; a split needs a selected row after the first
        // so both halves keep units.
        return paragraphs && s.Selected > 0;
    case EditCommand::MergeSection:
        return paragraphs && section_ + 1 < SectionCount(side);
    case EditCommand::AlignParagraphs:
        return paragraphs && sides_[0].Units.Count > 0 && sides_[1].Units.Count > 0;
    case EditCommand::Undo:
        return CanUndo();
    }
    return false;
}

bool AlignEditor::Run(EditCommand command, EditorSide side, Confirmation confirmation) {
    if (!Enabled(command, side))
        return false;
    // Undo runs without confirmation; every other command is confirmed before any list changes.
    if (command == EditCommand::Undo) {
        Undo();
        return true;
    }
    if (!ConfirmEdit(confirmation))
        return false;
    if (command == EditCommand::AlignParagraphs)
        return AlignParagraphs();
    Apply(command, side);
    return true;
}

bool AlignEditor::ConfirmEdit(Confirmation confirmation) {
    // Segment edits and pairs without segments need no confirmation. Otherwise, when asked for,
    // the question focuses No; once accepted, this file's segment list for the pair is dropped,
    // segment-mode undo records go with it, and children are notified with discarding_ set only
    // during the notification.
    if (mode_ == EditorMode::Segments || !PairAligned())
        return true;
    if (confirmation == Confirmation::Ask &&
        !session_.ui().AskYesNo(MessageKind::Warning, kDestroyAlignment, false))
        return false;
    (*session_.AlignPairs[static_cast<std::size_t>(other_ - 1)])[file_].reset();
    std::erase_if(undo_, [](const UndoRecord& r) { return r.Mode == EditorMode::Segments; });
    session_.AlignmentEdited = true;
    discarding_ = true;
    session_.ui().NotifyChildren(AlignmentDropped{other_});
    discarding_ = false;
    return true;
}

AlignEditor::UndoRecord AlignEditor::NewRecord(EditorSide side, UndoKind kind) const {
    UndoRecord record;
    record.Mode = mode_;
    record.Section = section_;
    record.Side = side;
    record.Cursor = State(side).Cursor;
    record.Selected = State(side).Selected;
    record.Kind = kind;
    return record;
}

void AlignEditor::Push(UndoRecord record) {
    // Past kMaxUndoRecords the oldest record is dropped; every push marks the alignment as edited.
    if (undo_.size() >= kMaxUndoRecords)
        undo_.pop_front();
    undo_.push_back(std::move(record));
    session_.AlignmentEdited = true;
}

void AlignEditor::Apply(EditCommand command, EditorSide side) {
    switch (command) {
    case EditCommand::SplitSentence:
        SplitSentence(side);
        break;
    case EditCommand::SplitUnit:
        SplitUnit(side);
        break;
    case EditCommand::MergeNextSentence:
        MergeSentences(side, 1);
        break;
    case EditCommand::MergePrevSentence:
        MergeSentences(side, -1);
        break;
    case EditCommand::MergeNextUnit:
        MergeUnits(side, 1);
        break;
    case EditCommand::MergePrevUnit:
        MergeUnits(side, -1);
        break;
    case EditCommand::InsertEmptyUnit:
        InsertEmptyUnit(side);
        break;
    case EditCommand::SplitSection:
        SplitSection(side);
        break;
    case EditCommand::MergeSection:
        MergeSection(side);
        break;
    case EditCommand::AlignParagraphs:
    case EditCommand::Undo:
        // AlignParagraphs and Undo are run elsewhere and do their own Rebuild.
        return;
    }
    // Every edit above changes a list, so the runs are recomputed.
    Rebuild();
}

void AlignEditor::SplitSentence(EditorSide side) {
    SideState& s = State(side);
    UndoRecord record = NewRecord(side, UndoKind::SentenceSplit);
    record.Index1 = SentenceToSplit(side);
    // The item is saved before the split so Unsplit can restore it.
    record.Saved1 = s.L.Sentences->GetItem(record.Index1);
    SplitItem(*s.L.Sentences, record.Index1, s.Cursor);
    Push(std::move(record));
}

void AlignEditor::SplitUnit(EditorSide side) {
    SideState& s = State(side);
    UndoRecord record = NewRecord(side, UndoKind::UnitSplit);
    SelectedUnit(side, record.Index1, record.Saved1);
    // The sentence under the cursor is split too, so no sentence spans the new unit boundary;
    // Index2 stays -1 when the cursor is already on a sentence boundary.
    record.Index2 = SentenceToSplit(side);
    if (record.Index2 >= 0) {
        record.Saved2 = s.L.Sentences->GetItem(record.Index2);
        SplitItem(*s.L.Sentences, record.Index2, s.Cursor);
    }
    SplitItem(*s.L.Units, record.Index1, s.Cursor);
    Push(std::move(record));
}

void AlignEditor::MergeSentences(EditorSide side, int step) {
    SideState& s = State(side);
    UndoRecord record = NewRecord(side, UndoKind::SentenceMerge);
    // The record names the first of the merged pair. Example: cursor in sentence 7 with step -1
    // merges 6 and 7; with step 1 it merges 7 and 8.
    record.Index1 = SentenceToMerge(side, step) + std::min(step, 0);
    record.Saved1 = s.L.Sentences->GetItem(record.Index1);
    record.Saved2 = s.L.Sentences->GetItem(record.Index1 + 1);
    MergeItems(*s.L.Sentences, record.Index1);
    Push(std::move(record));
}

void AlignEditor::MergeUnits(EditorSide side, int step) {
    SideState& s = State(side);
    UndoRecord record = NewRecord(side, UndoKind::UnitMerge);
    record.Index1 = s.Units.First + s.Selected + std::min(step, 0);
    record.Saved1 = s.L.Units->GetItem(record.Index1);
    record.Saved2 = s.L.Units->GetItem(record.Index1 + 1);
    MergeItems(*s.L.Units, record.Index1);
    // The selection follows the merged unit.
    s.Selected = record.Index1 - s.Units.First;
    Push(std::move(record));
}

void AlignEditor::InsertEmptyUnit(EditorSide side) {
    SideState& s = State(side);
    UndoRecord record = NewRecord(side, UndoKind::EmptyUnitInserted);
    record.Index1 = s.Units.First + s.Selected;
    std::int32_t at = s.L.Units->GetItem(record.Index1).StartPos;
    // The empty unit sits at the selected unit's start and is inserted before it; the selection
    // moves on so it stays on the same unit.
    record.Saved1 = {at, at, 0};
    s.L.Units->InsertItem(record.Saved1, record.Index1);
    ++s.Selected;
    Push(std::move(record));
}

void AlignEditor::SplitSection(EditorSide side) {
    SideState& s = State(side);
    UndoRecord record = NewRecord(side, UndoKind::SectionSplit);
    record.Index1 = section_;
    record.Saved1 = s.L.Sections->GetItem(section_);
    const AlignIndex& units = *s.L.Units;
    // Example: a run from unit 4 to 8 with row 2 selected cuts at unit 6; the first half ends
    // where unit 5 ends and sums the lengths of 4 and 5, the second starts at unit 6 and sums 6 to
    // 8.
    std::int32_t cut = s.Units.First + s.Selected;
    AlignRec first{record.Saved1.StartPos, units.GetItem(cut - 1).EndPos,
                   SumOfLengths(units, s.Units.First, cut - 1)};
    AlignRec second{units.GetItem(cut).StartPos, record.Saved1.EndPos,
                    SumOfLengths(units, cut, s.Units.Last())};
    s.L.Sections->Delete(section_);
    s.L.Sections->InsertItem(first, section_);
    s.L.Sections->InsertItem(second, section_ + 1);
    // The current section now holds fewer units, so cursor and selection are dropped.
    s.Cursor = s.Selected = -1;
    Push(std::move(record));
}

void AlignEditor::MergeSection(EditorSide side) {
    SideState& s = State(side);
    UndoRecord record = NewRecord(side, UndoKind::SectionMerge);
    record.Index1 = section_;
    record.Saved1 = s.L.Sections->GetItem(section_);
    record.Saved2 = s.L.Sections->GetItem(section_ + 1);
    MergeItems(*s.L.Sections, section_);
    Push(std::move(record));
}

bool AlignEditor::AlignParagraphs() {
    for (SideState& side : sides_)
        side.Cursor = side.Selected = -1;
    // Cursors and selections are cleared even when the limit refuses the alignment.
    if (!WithinSentencePairLimit(sides_[0].Units.Count, sides_[1].Units.Count)) {
        session_.ui().ShowError(kTooManyParagraphs);
        return false;
    }
    std::array<std::vector<std::int32_t>, 2> lengths;
    UndoRecord record = NewRecord(EditorSide::Pivot, UndoKind::ParagraphsAligned);
    // Every unit of the section on both sides is saved for undo, and their lengths feed the
    // alignment.
    for (std::size_t k = 0; k < 2; ++k) {
        const SideState& side = sides_[k];
        record.Paragraphs[k].First = side.Units.First;
        for (std::int32_t i = side.Units.First; i <= side.Units.Last(); ++i) {
            record.Paragraphs[k].Items.push_back(side.L.Units->GetItem(i));
            lengths[k].push_back(record.Paragraphs[k].Items.back().Length);
        }
    }
    SentenceAlignment alignment = AlignSentences(lengths[0], lengths[1]);
    for (std::size_t k = 0; k < 2; ++k) {
        AlignIndex& units = *sides_[k].L.Units;
        const std::int32_t sectionEnd = sides_[k].L.Sections->GetItem(section_).EndPos;
        std::int32_t at = record.Paragraphs[k].First;
        std::int32_t remaining = sides_[k].Units.Count;
        // Each bead leaves one unit at `at`: 0 inserts an empty paragraph, 2 merges two into one,
        // 1 keeps the unit. remaining counts the original paragraphs not yet consumed.
        for (const Bead& bead : alignment.Beads) {
            int count = k == 0 ? bead.Pivot : bead.Other;
            if (count == 0) {
                // Once none remain, the empty paragraph goes at the end of the unit placed before
                // it, kept inside the section by EndOfLast.
                std::int32_t start = remaining > 0 ? units.GetItem(at).StartPos
                                                   : EndOfLast(units.GetItem(at - 1), sectionEnd);
                units.InsertItem({start, start, 0}, at);
            } else if (count == 2) {
                MergeItems(units, at);
            }
            remaining -= count;
            ++at;
        }
        // One unit per bead, so this count equals the number of beads.
        record.Paragraphs[k].CountAfter = at - record.Paragraphs[k].First;
    }
    Push(std::move(record));
    Rebuild();
    return true;
}

void AlignEditor::Undo() {
    UndoRecord record = std::move(undo_.back());
    undo_.pop_back();
    // Mode and section are restored and rebuilt first, so the lists in State are the ones the
    // record was made on.
    mode_ = record.Mode;
    section_ = record.Section;
    Rebuild();
    UndoRecordOn(record);
    session_.AlignmentEdited = true;
    // The undone edit changed the lists, so cursors are cleared and the runs rebuilt before the
    // saved cursor and selection return; a paragraph alignment spans both sides and restores
    // neither.
    for (SideState& side : sides_)
        side.Cursor = side.Selected = -1;
    Rebuild();
    if (record.Kind != UndoKind::ParagraphsAligned) {
        SideState& s = State(record.Side);
        s.Cursor = record.Cursor;
        s.Selected = record.Selected < s.Units.Count ? record.Selected : -1;
    }
}

void AlignEditor::UndoRecordOn(const UndoRecord& r) {
    const Lists& l = State(r.Side).L;
    switch (r.Kind) {
    case UndoKind::SectionSplit:
        Unsplit(*l.Sections, r.Index1, r.Saved1);
        break;
    case UndoKind::SectionMerge:
        Unmerge(*l.Sections, r.Index1, r.Saved1, r.Saved2);
        break;
    case UndoKind::UnitSplit:
        Unsplit(*l.Units, r.Index1, r.Saved1);
        // The sentence split made together with the unit split is taken back too.
        if (r.Index2 >= 0)
            Unsplit(*l.Sentences, r.Index2, r.Saved2);
        break;
    case UndoKind::SentenceSplit:
        Unsplit(*l.Sentences, r.Index1, r.Saved1);
        break;
    case UndoKind::UnitMerge:
        Unmerge(*l.Units, r.Index1, r.Saved1, r.Saved2);
        break;
    case UndoKind::SentenceMerge:
        Unmerge(*l.Sentences, r.Index1, r.Saved1, r.Saved2);
        break;
    case UndoKind::EmptyUnitInserted:
        // The empty unit is removed only if it is still unchanged at its index.
        if (r.Index1 < l.Units->Count() && l.Units->GetItem(r.Index1) == r.Saved1)
            l.Units->Delete(r.Index1);
        break;
    case UndoKind::ParagraphsAligned:
        for (std::size_t k = 0; k < 2; ++k) {
            AlignIndex& units = *sides_[k].L.Units;
            const ParagraphsBefore& before = r.Paragraphs[k];
            // The beads' units are removed from First, then the saved originals go back in order.
            for (std::int32_t i = 0; i < before.CountAfter; ++i)
                units.Delete(before.First);
            for (std::size_t i = 0; i < before.Items.size(); ++i)
                units.InsertItem(before.Items[i], before.First + static_cast<std::int32_t>(i));
        }
        break;
    }
}

// Returns the byte ranges of line to invert: with hiliteNumbers each digit, then each whole-word
// occurrence of every marker, compared after folding both through lowerCaseMap. The byte at cursor
// is never inside a range. Ranges come in that order and are not merged.
std::vector<InverseRange> HighlightMarkers(std::string_view line, bool hiliteNumbers,
                                           const std::vector<std::string>& markers,
                                           const std::array<unsigned char, 256>& lowerCaseMap,
                                           const std::bitset<256>& delimiters,
                                           std::optional<std::size_t> cursor) {
    std::vector<InverseRange> ranges;
    auto add = [&](std::size_t start, std::size_t end) {
        // A range holding the cursor is cut around it. Example: [2,6) with cursor 4 gives [2,4)
        // and [5,6).
        if (cursor && *cursor >= start && *cursor < end) {
            if (start < *cursor)
                ranges.push_back({start, *cursor});
            start = *cursor + 1;
        }
        if (start < end)
            ranges.push_back({start, end});
    };
    if (hiliteNumbers)
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] >= '0' && line[i] <= '9')
                add(i, i + 1);
    auto lower = [&](std::string_view text) {
        std::string folded(text);
        for (char& c : folded)
            c = static_cast<char>(lowerCaseMap[static_cast<unsigned char>(c)]);
        return folded;
    };
    auto boundary = [&](std::size_t i) {
        // The end of the line counts as a word boundary; boundaries are tested on line, not on the
        // blanked copy.
        return i >= line.size() || delimiters[static_cast<unsigned char>(line[i])];
    };
    std::string working = lower(line);
    for (const std::string& marker : markers) {
        const std::string folded = lower(marker);
        if (folded.empty())
            continue;
        for (std::size_t at = working.find(folded); at != std::string::npos;
             at = working.find(folded, at + folded.size())) {
            std::size_t end = at + folded.size();
            if ((at == 0 || boundary(at - 1)) && boundary(end))
                add(at, end);
            // Matched bytes are blanked whether or not they formed a whole word, so a later marker
            // cannot match inside text an earlier one matched, and the search resumes after the
            // match.
            std::fill(working.begin() + static_cast<std::ptrdiff_t>(at),
                      working.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        }
    }
    return ranges;
}

} // namespace tavrinel
