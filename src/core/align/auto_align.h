#pragma once
/// \file
/// Automatic alignment of texts that carry no alignment marks: for every language against the
/// pivot language and every file pair, sections must correspond one to one, paragraphs within
/// each section too, and the sentences of each paragraph pair are aligned by their lengths.
/// Where sections or paragraphs do not correspond the run stops and asks the user.

#include <optional>

namespace tavrinel {

class Session;

/// Where the user chose "Fix" in the mismatch dialog: the alignment editor should open for this
/// file pair at this place.
struct AlignFixPlace {
    int Language = 1;   ///< the other language (1..3); the pivot is language 0
    int File = 0;       ///< the file pair
    int Section = 0;    ///< the section to show
    int Paragraph = -1; ///< the paragraph to show; -1 when the sections did not correspond
    bool operator==(const AlignFixPlace&) const = default;
};

/// How an alignment run ended.
struct AlignRunResult {
    /// Every pass ran to its end (file pairs that could not be aligned may still be empty).
    bool Completed = true;
    /// Set when the run stopped because the user chose "Fix": the caller opens the editor.
    std::optional<AlignFixPlace> Fix;
    bool operator==(const AlignRunResult&) const = default;
};

/// Gives the pair list of every language after the pivot one entry per pivot file, creating
/// absent lists; new entries are empty (file pair not aligned). Aligned entries stay.
void PadAlignPairs(Session& session);

/// Aligns every file pair of every language with the pivot that is not aligned yet, by
/// sections, paragraphs and sentence lengths. Languages with a different number of files
/// than the pivot stop the run with a message; mismatched sections or paragraphs, and
/// paragraph pairs too long to align, show the mismatch dialog. File pairs aligned before stay
/// as they are; a file pair whose indexes are not built stays unaligned.
AlignRunResult AlignCorpus(Session& session);

} // namespace tavrinel
