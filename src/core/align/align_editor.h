#pragma once
/// \file
/// The alignment editor's model: one file pair (file i of the pivot language and of another
/// language) shown section by section, either as paragraphs (before or instead of the automatic
/// alignment) or as the aligned segments. Every edit changes the session's span lists directly
/// and is recorded for undo. The windows only draw what this model holds and call its commands.

#include "base/align_index.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class Session;

/// What the editor's rows are.
enum class EditorMode : std::uint8_t {
    Paragraphs, ///< the paragraphs of the files ("&Paragraphs")
    Segments,   ///< the aligned segments of the pair ("Aligned &Sentences")
};

/// The two columns: the pivot file on the left, the other language's file on the right.
enum class EditorSide : std::uint8_t { Pivot, Other };

/// The editor's commands, in the order of its popup menu.
enum class EditCommand : std::uint8_t {
    SplitSentence,
    SplitUnit,
    MergeNextSentence,
    MergePrevSentence,
    MergeNextUnit,
    MergePrevUnit,
    InsertEmptyUnit,
    SplitSection,
    MergeSection,
    AlignParagraphs,
    Undo,
};

/// What an undo record takes back.
enum class UndoKind : std::uint8_t {
    SectionSplit,
    SectionMerge,
    UnitSplit,
    SentenceSplit,
    UnitMerge,
    SentenceMerge,
    EmptyUnitInserted,
    ParagraphsAligned,
};

/// Whether an edit that destroys the pair's alignment asks first.
enum class Confirmation : std::uint8_t { Ask, Given };

inline constexpr const char* kDestroyAlignment =
    "Current files are aligned. By using this command you will destroy the alignment.\r\n"
    "Do you want to continue?";
inline constexpr const char* kTooManyParagraphs =
    "Too many paragraphs. Please split current sections.";
inline constexpr const char* kSaveAlignmentEdits =
    "The alignment has been edited by hand. Save the workspace first?";
/// Undo records kept; the oldest goes first.
inline constexpr std::size_t kMaxUndoRecords = 16385;

/// The caption of a popup command with the unit names of a mode filled in.
std::string CommandCaption(EditCommand command, EditorMode mode);
/// "Paragraph" or "Segment".
std::string LargeUnitName(EditorMode mode);
inline constexpr const char* kSmallUnitName = "Sentence";

/// A run of items of a span list: `First` and the `Count` items after it.
struct ItemRun {
    std::int32_t First = 0;
    std::int32_t Count = 0;
    std::int32_t Last() const { return First + Count - 1; }
};

/// A piece of a row's text: the bytes of [Start, End) as shown, the sentence of the unit they
/// belong to (counting from 0; -1 between sentences), and whether it is the cursor character.
struct TextPiece {
    std::string Text;
    std::int32_t Start = 0;
    std::int32_t End = 0;
    int Sentence = -1;
    bool Cursor = false;
};

/// What the text display leaves out.
struct Suppression {
    bool NormalTags = true;
    bool SpecialTags = true;
    bool Words = false;
};

/// The text of [start, end) of a file as the editor shows it; empty for a file that is not
/// open or a span that ends before it starts.
std::string ShownText(const Session& session, int language, int file, std::int32_t start,
                      std::int32_t end, const Suppression& shown);

/// Before hand edits of the alignment could be lost (closing the editor, opening or unloading a
/// corpus): asks whether to save them first. Yes runs `save`; the answer No forgets that they
/// were not saved. True when the caller may go on (Yes with a successful save, or No).
bool SettleAlignmentEdits(Session& session, const std::function<bool()>& save);

/// The languages (1..3) whose file `file` can be edited with the pivot's: both files exist and
/// have their section, paragraph and sentence lists. "Choose Alignment View" lists them.
std::vector<int> EditableLanguages(const Session& session, int file);

/// The model behind "Alignment View": the rows of the current section, the commands'
/// enabling rules, the edits and their undo.
class AlignEditor {
public:
    /// Opens file `file` of the pivot and of language `other` (1..3) at `section`; mode
    /// `Segments` falls back to `Paragraphs` when the pair is not aligned. Raises an error
    /// when the files have no section, paragraph or sentence lists.
    AlignEditor(Session& session, int other, int file, EditorMode mode, int section);

    int OtherLanguage() const { return other_; }
    int File() const { return file_; }
    int Language(EditorSide side) const { return side == EditorSide::Pivot ? 0 : other_; }
    EditorMode Mode() const { return mode_; }
    int Section() const { return section_; }
    /// Sections of a side.
    std::int32_t SectionCount(EditorSide side) const;
    /// The pair holds an alignment for this file: "Aligned &Sentences" is enabled.
    bool PairAligned() const;

    /// Rebuilds the lists and rows in another mode, keeping the section; `Segments` is refused
    /// while the pair is not aligned.
    void SetMode(EditorMode mode);
    /// Shows another section (clamped to the sections that exist); cursors are cleared.
    void SetSection(int section);
    /// Re-reads the lists after they changed outside the editor (an alignment run): the mode
    /// falls back when the pair lost its alignment, the section is clamped, undo is cleared.
    void ListsChanged();
    /// Follows the file to a new index after files were removed or exchanged.
    void SetFile(int file) { file_ = file; }

    /// Rows shown: the larger of the two sides' unit counts in the section.
    std::int32_t RowCount() const;
    /// The units of the section on a side (indexes into the side's unit list).
    ItemRun Units(EditorSide side) const { return sides_[Index(side)].Units; }
    /// Unit of row `row` on a side; false when the side has fewer rows.
    bool UnitOfRow(EditorSide side, std::int32_t row, AlignRec& unit) const;
    /// The sentences that start inside the unit of a row.
    ItemRun SentencesOfRow(EditorSide side, std::int32_t row) const;
    /// The row's text in pieces by sentence, the cursor character on its own; at most
    /// `maxBytes` of the unit are read. Items that end before they start show as empty.
    std::vector<TextPiece> RowText(EditorSide side, std::int32_t row, const Suppression& shown,
                                   std::int32_t maxBytes) const;
    /// The position `visible` shown bytes after the start of `piece` (for a click).
    std::int32_t PositionInPiece(EditorSide side, const TextPiece& piece, std::int32_t visible,
                                 const Suppression& shown) const;

    /// A click: the side's cursor position and selected row (-1 for none).
    void Click(EditorSide side, std::int32_t position, std::int32_t row);
    std::int32_t Cursor(EditorSide side) const { return sides_[Index(side)].Cursor; }
    std::int32_t Selected(EditorSide side) const { return sides_[Index(side)].Selected; }
    /// The row that holds a file position on a side, or -1.
    std::int32_t RowAt(EditorSide side, std::int32_t position) const;
    /// Shows the section that holds `position` on a side and clicks there.
    void PlaceAt(EditorSide side, std::int32_t position);
    /// Shows the section of unit `unit` (an index into the side's unit list) and clicks at its
    /// start with the unit selected; false when there is no such unit.
    bool PlaceAtUnit(EditorSide side, std::int32_t unit);

    /// Whether a command is offered on a side in the current state.
    bool Enabled(EditCommand command, EditorSide side) const;
    /// Runs a command on a side. False when it is not enabled, the guard was declined or the
    /// paragraphs are too many (the user has been told).
    bool Run(EditCommand command, EditorSide side, Confirmation confirmation = Confirmation::Ask);
    bool CanUndo() const { return !undo_.empty(); }
    /// True while the guard tells the windows that it discarded the pair's alignment.
    bool DiscardingAlignment() const { return discarding_; }

private:
    struct Lists {
        AlignIndex* Sections = nullptr;
        AlignIndex* Units = nullptr;
        AlignIndex* Sentences = nullptr;
    };
    struct SideState {
        Lists L;
        ItemRun Units;
        std::int32_t Cursor = -1;
        std::int32_t Selected = -1;
    };
    /// The paragraphs of a side's section before "Align Paragraphs Automatically", and how
    /// many there were after it.
    struct ParagraphsBefore {
        std::int32_t First = 0;
        std::int32_t CountAfter = 0;
        std::vector<AlignRec> Items;
    };
    struct UndoRecord {
        EditorMode Mode = EditorMode::Paragraphs;
        int Section = 0;
        EditorSide Side = EditorSide::Pivot;
        std::int32_t Cursor = -1;
        std::int32_t Selected = -1;
        UndoKind Kind = UndoKind::SectionSplit;
        std::int32_t Index1 = -1;
        std::int32_t Index2 = -1;
        AlignRec Saved1, Saved2;
        std::array<ParagraphsBefore, 2> Paragraphs;
    };

    static std::size_t Index(EditorSide side) { return side == EditorSide::Pivot ? 0 : 1; }
    SideState& State(EditorSide side) { return sides_[Index(side)]; }
    const SideState& State(EditorSide side) const { return sides_[Index(side)]; }
    Lists ListsOf(EditorSide side, EditorMode mode) const;
    void Rebuild();
    bool SelectedUnit(EditorSide side, std::int32_t& index, AlignRec& unit) const;
    /// The sentence that holds the cursor strictly after its start, or -1.
    std::int32_t SentenceToSplit(EditorSide side) const;
    /// The sentence at or before the cursor, when the selected unit holds it and its
    /// neighbour `step` away; -1 otherwise.
    std::int32_t SentenceToMerge(EditorSide side, int step) const;
    bool ConfirmEdit(Confirmation confirmation);
    UndoRecord NewRecord(EditorSide side, UndoKind kind) const;
    void Push(UndoRecord record);
    void Apply(EditCommand command, EditorSide side);
    void SplitSentence(EditorSide side);
    void SplitUnit(EditorSide side);
    void MergeSentences(EditorSide side, int step);
    void MergeUnits(EditorSide side, int step);
    void InsertEmptyUnit(EditorSide side);
    void SplitSection(EditorSide side);
    void MergeSection(EditorSide side);
    bool AlignParagraphs();
    void Undo();
    void UndoRecordOn(const UndoRecord& record);

    Session& session_;
    int other_;
    int file_;
    EditorMode mode_ = EditorMode::Paragraphs;
    int section_ = 0;
    std::array<SideState, 2> sides_;
    std::deque<UndoRecord> undo_;
    bool discarding_ = false;
};

/// A range of a line to draw in inverse colours.
struct InverseRange {
    std::size_t Start = 0;
    std::size_t End = 0;
    bool operator==(const InverseRange&) const = default;
};

/// Where markers and numbers appear in a line of a language's text: every digit when
/// `HiliteNumbers` is on, and every occurrence of a marker (compared through `lowerCaseMap`)
/// that has a delimiter or the line's start or end on both sides. `delimiters` is the reader's
/// delimiter set. The cursor character is left out of the ranges. Ranges may overlap; none when the
/// language highlights nothing.
std::vector<InverseRange> HighlightMarkers(std::string_view line, bool hiliteNumbers,
                                           const std::vector<std::string>& markers,
                                           const std::array<unsigned char, 256>& lowerCaseMap,
                                           const std::bitset<256>& delimiters,
                                           std::optional<std::size_t> cursor);

} // namespace tavrinel
