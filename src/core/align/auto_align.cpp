/*
 * Aligns each file of every non-pivot language with the pivot's file of the same number when the
 * texts carry no alignment marks. AlignCorpus runs one AlignmentRun: it pads the session's pair
 * lists and checks file counts. It then makes three passes through ForEachPair, each over all
 * languages and files before the next starts: section counts, paragraph counts per section, then
 * sentence alignment by lengths into a DoubleAlignIndex stored in the pair list. A pass returning
 * false ends the run at once, and Stop records in result_ whether the user chose a place to fix.
 */
#include "align/auto_align.h"

#include "align/gale_church.h"
#include "platform/ui.h"
#include "session/session.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tavrinel {
namespace {

// Labels and message of the mismatch dialog: kFix goes with every call, while the other button
// depends on the pass.
constexpr const char* kFix = "Fix";
constexpr const char* kIgnoreSections = "Ignore Sections";
constexpr const char* kCancel = "Cancel";
constexpr const char* kSectionsDiffer = "Different number of sections.";

/// Items of a span list that a span touches: `first` to `last`, none when last < first.
struct ItemRange {
    std::int32_t First = 0;
    // The defaults give Count 0, and Count clamps any reversed range to 0, e.g. First 5, Last 3.
    std::int32_t Last = -1;
    std::int32_t Count() const { return std::max(0, Last - First + 1); }
};

ItemRange ItemsWithin(const AlignIndex& list, const AlignRec& span) {
    return {list.FirstAtOrAfter(span.StartPos), list.LastBefore(span.EndPos)};
}

/// The section, paragraph and sentence spans of one file, or nulls when it is not scanned.
struct FileSpans {
    AlignIndex* Sections = nullptr;
    AlignIndex* Paragraphs = nullptr;
    AlignIndex* Sentences = nullptr;
    std::int32_t FileSize = 0;
    // The file name without its directories, as the mismatch dialog shows it.
    std::string Name;
    bool Built() const { return Sections && Paragraphs && Sentences; }
};

FileSpans SpansOf(ConcordConfig& language, int file) {
    const CorpusFile& f = language.Files[file];
    return {f.Indexes.Sections.get(), f.Indexes.Paragraphs.get(), f.Indexes.Sentences.get(),
            f.Stream->Size(), std::filesystem::path(f.Entry.Name).filename().string()};
}

/// Replaces a file's sections by one from the first section's start to the last one's end
/// with their summed length; a file without sections gets one over the whole file.
void CollapseSections(AlignIndex& sections, std::int32_t fileSize) {
    // Example: sections {10,50,30} and {60,90,25} become {10,90,55}; text between sections adds no
    // length. Without sections the result is {0,fileSize,0}.
    AlignRec whole{0, fileSize, 0};
    if (sections.Count() > 0) {
        whole.StartPos = sections.GetItem(0).StartPos;
        whole.EndPos = sections.GetItem(sections.Count() - 1).EndPos;
        for (std::int32_t k = 0; k < sections.Count(); ++k)
            whole.Length += sections.GetItem(k).Length;
    }
    // Leaves exactly one item, so after collapsing both files the section counts agree.
    sections.Clear();
    sections.AddItem(whole);
}

/// One run of `AlignCorpus`: the four passes, each over every language before the next.
class AlignmentRun {
public:
    explicit AlignmentRun(Session& session) : session_(session), ui_(session.ui()) {}

    AlignRunResult Run() {
        // The waiting cursor stays for the whole run, released by scope.
        WaitCursor wait(ui_);
        // Padding first lets Entry index every language's list at every pivot file number.
        PadAlignPairs(session_);
        // The && chain short-circuits: paragraphs are checked only after every language passed the
        // section pass, and alignment runs only after every paragraph check; result_ stays
        // Completed unless some step called Stop.
        if (FileCountsMatch() && ForEachPair(&AlignmentRun::MatchSections) &&
            ForEachPair(&AlignmentRun::MatchParagraphs))
            ForEachPair(&AlignmentRun::AlignFiles);
        return result_;
    }

private:
    using Pass = bool (AlignmentRun::*)(int language, int file, FileSpans& pivot, FileSpans& other);

    ConcordConfig& Pivot() { return session_.Language(0); }
    std::unique_ptr<DoubleAlignIndex>& Entry(int language, int file) {
        // Pair lists start at language 1, so list 0 belongs to the first non-pivot language.
        return (*session_.AlignPairs[static_cast<std::size_t>(language -
                                                              1)])[static_cast<std::size_t>(file)];
    }

    bool Stop(std::optional<AlignFixPlace> fix = std::nullopt) {
        // Returns false so a pass can end with return Stop(...); without a place the caller gets
        // no editor to open.
        result_.Completed = false;
        result_.Fix = fix;
        return false;
    }

    /// Shows the mismatch dialog for a file pair; true when the first button was pressed.
    bool AskMismatch(const FileSpans& pivot, const FileSpans& other, const std::string& message,
                     const char* secondButton) {
        // A result of 1 is what every caller treats as the Fix answer, stopping with a place.
        return ui_.ShowAlignError(pivot.Name, other.Name, message, secondButton, kFix) == 1;
    }

    bool FileCountsMatch() {
        for (int language = 1; language < session_.LanguagesCount; ++language) {
            ConcordConfig& other = session_.Language(language);
            // A single language with a different count stops the run before any pass, without a
            // fix place.
            if (other.FileCount() != Pivot().FileCount()) {
                ui_.ShowError("The number of files for " + Pivot().LanguageName + " and " +
                              other.LanguageName +
                              " is different.\r\nThe automatic alignment is not possible.");
                return Stop();
            }
        }
        return true;
    }

    /// Runs a pass over every file pair whose indexes are built; false once it stopped the run.
    bool ForEachPair(Pass pass) {
        for (int language = 1; language < session_.LanguagesCount; ++language)
            for (int file = 0; file < Pivot().FileCount(); ++file) {
                FileSpans pivot = SpansOf(Pivot(), file);
                FileSpans other = SpansOf(session_.Language(language), file);
                // Pairs missing any of the three indexes are skipped by every pass and stay
                // unaligned; the first pass call returning false ends both loops.
                if (pivot.Built() && other.Built() && !(this->*pass)(language, file, pivot, other))
                    return false;
            }
        return true;
    }

    bool MatchSections(int language, int file, FileSpans& pivot, FileSpans& other) {
        std::int32_t count1 = pivot.Sections->Count();
        std::int32_t count2 = other.Sections->Count();
        // No Entry check here, so pairs aligned before are compared and may be collapsed too.
        if (count1 == count2)
            return true;
        if (AskMismatch(pivot, other, kSectionsDiffer, kIgnoreSections))
            return Stop(AlignFixPlace{language, file, std::max(std::min(count1, count2) - 1, 0)});
        // Any other answer ignores sections by collapsing both files to one section each.
        CollapseSections(*pivot.Sections, pivot.FileSize);
        CollapseSections(*other.Sections, other.FileSize);
        return true;
    }

    bool MatchParagraphs(int language, int file, FileSpans& pivot, FileSpans& other) {
        if (Entry(language, file))
            return true;
        std::int32_t sections = std::min(pivot.Sections->Count(), other.Sections->Count());
        for (std::int32_t k = 0; k < sections; ++k) {
            std::int32_t count1 =
                ItemsWithin(*pivot.Paragraphs, pivot.Sections->GetItem(k)).Count();
            std::int32_t count2 =
                ItemsWithin(*other.Paragraphs, other.Sections->GetItem(k)).Count();
            if (count1 == count2)
                continue;
            std::string message =
                "Different number of paragraphs in section " + std::to_string(k + 1) + ".";
            // Either answer stops the run; only the Fix answer carries a place, e.g. 4 and 6
            // paragraphs in section k give paragraph 3.
            if (AskMismatch(pivot, other, message, kCancel))
                return Stop(
                    AlignFixPlace{language, file, k, std::max(std::min(count1, count2) - 1, 0)});
            return Stop();
        }
        return true;
    }

    bool AlignFiles(int language, int file, FileSpans& pivot, FileSpans& other) {
        if (Entry(language, file))
            return true;
        if (pivot.Sections->Count() != other.Sections->Count())
            return Stop();
        // Segments collect in a fresh pair stored only after every section succeeded, so any stop
        // leaves the entry null and a later run tries the pair again.
        auto pair = std::make_unique<DoubleAlignIndex>();
        for (std::int32_t k = 0; k < pivot.Sections->Count(); ++k) {
            ItemRange paragraphs1 = ItemsWithin(*pivot.Paragraphs, pivot.Sections->GetItem(k));
            ItemRange paragraphs2 = ItemsWithin(*other.Paragraphs, other.Sections->GetItem(k));
            // A section with no paragraphs, or with counts that differ, stops the run without a
            // place.
            if (paragraphs1.Count() != paragraphs2.Count() || paragraphs1.Count() == 0)
                return Stop();
            for (std::int32_t j = 0; j < paragraphs1.Count(); ++j)
                if (!AlignParagraphs(pivot.Paragraphs->GetItem(paragraphs1.First + j),
                                     other.Paragraphs->GetItem(paragraphs2.First + j), pivot, other,
                                     *pair, AlignFixPlace{language, file, k, j}))
                    return false;
        }
        Entry(language, file) = std::move(pair);
        return true;
    }

    /// Aligns the sentences of one paragraph pair into `pair`; false when the paragraphs are
    /// too long (the run has stopped).
    bool AlignParagraphs(const AlignRec& paragraph1, const AlignRec& paragraph2,
                         const FileSpans& pivot, const FileSpans& other, DoubleAlignIndex& pair,
                         const AlignFixPlace& place) {
        ItemRange sentences1 = SentencesOf(*pivot.Sentences, paragraph1);
        ItemRange sentences2 = SentencesOf(*other.Sentences, paragraph2);
        // When either side has no sentences, the two paragraphs are paired whole as one segment
        // each.
        if (sentences1.Count() == 0 || sentences2.Count() == 0) {
            pair.PivotIndex->AddItem(paragraph1);
            pair.OtherIndex->AddItem(paragraph2);
            return true;
        }
        // The product of the sentence counts must stay within kMaxSentencePairs: 800 by 700
        // sentences (560000) is refused.
        if (!WithinSentencePairLimit(sentences1.Count(), sentences2.Count())) {
            std::string message = "Too many sentences in section " +
                                  std::to_string(place.Section + 1) + ", paragraph " +
                                  std::to_string(place.Paragraph + 1) +
                                  ". Please split the paragraphs.";
            if (AskMismatch(pivot, other, message, kCancel))
                return Stop(place);
            return Stop();
        }
        // The beads' counts sum to each side's sentence count, so each writer consumes exactly its
        // paragraph's sentences.
        SentenceAlignment alignment = AlignSentences(Lengths(*pivot.Sentences, sentences1),
                                                     Lengths(*other.Sentences, sentences2));
        SegmentWriter writer1{*pivot.Sentences, *pair.PivotIndex, sentences1.First,
                              paragraph1.EndPos};
        SegmentWriter writer2{*other.Sentences, *pair.OtherIndex, sentences2.First,
                              paragraph2.EndPos};
        for (const Bead& bead : alignment.Beads) {
            writer1.Add(bead.Pivot);
            writer2.Add(bead.Other);
        }
        return true;
    }

    /// The sentences of a paragraph; none for an empty paragraph.
    static ItemRange SentencesOf(const AlignIndex& sentences, const AlignRec& paragraph) {
        // A span whose start is at or past its end counts as empty, giving the zero-count default
        // range.
        if (paragraph.StartPos >= paragraph.EndPos)
            return {};
        return ItemsWithin(sentences, paragraph);
    }

    static std::vector<std::int32_t> Lengths(const AlignIndex& sentences, ItemRange range) {
        std::vector<std::int32_t> lengths;
        lengths.reserve(static_cast<std::size_t>(range.Count()));
        for (std::int32_t s = range.First; s <= range.Last; ++s)
            lengths.push_back(sentences.GetItem(s).Length);
        return lengths;
    }

    /// Turns one side of the beads into segments, walking the side's sentences in order.
    struct SegmentWriter {
        const AlignIndex& Sentences;
        AlignIndex& Segments;
        std::int32_t Next;
        /// Where an empty segment goes when no sentence follows in the file.
        std::int32_t ParagraphEnd;

        // Count 0 adds a zero-length segment at the start of the next unconsumed sentence
        // (possibly past this paragraph) and does not advance Next. Count 1 or 2 takes that many
        // sentences.
        void Add(int count) {
            if (count == 0) {
                std::int32_t at =
                    Next < Sentences.Count() ? Sentences.GetItem(Next).StartPos : ParagraphEnd;
                Segments.AddItem({at, at, 0});
                return;
            }
            AlignRec segment = Sentences.GetItem(Next);
            // Example: sentences {0,10,10} and {11,25,14} merge into {0,25,24}.
            if (count == 2) {
                AlignRec second = Sentences.GetItem(Next + 1);
                segment.EndPos = second.EndPos;
                segment.Length += second.Length;
            }
            Segments.AddItem(segment);
            Next += count;
        }
    };

    Session& session_;
    Ui& ui_;
    AlignRunResult result_;
};

} // namespace

void PadAlignPairs(Session& session) {
    // Without languages there is no pivot to size the lists by.
    if (session.LanguagesCount < 1)
        return;
    std::size_t files = static_cast<std::size_t>(session.Language(0).FileCount());
    for (int language = 1; language < session.LanguagesCount; ++language) {
        auto& list = session.AlignPairs[static_cast<std::size_t>(language - 1)];
        if (!list)
            list = std::make_unique<DoubleAlignIndexes>();
        // The lists only grow: new slots are null, and entries already present stay, aligned or
        // not.
        if (list->size() < files)
            list->resize(files);
    }
}

AlignRunResult AlignCorpus(Session& session) {
    // A fresh run per call, so no result carries over from an earlier run.
    return AlignmentRun(session).Run();
}

} // namespace tavrinel
