#pragma once
/// \file
/// Indexes that wait in a workspace companion until a search needs them. Opened for a search,
/// a workspace reads only where each file's line lists, span lists and alignments lie; a
/// search then reads those of the files it reads, and the time to open does not grow with the
/// corpus. Waiting indexes are present but empty until read.

namespace tavrinel {

/// The waiting lists of a file that a read takes: the line, page and sentence lists of one
/// language or of every one, the sentences only when asked for; the alignments always. A
/// search of one language prints the aligned text of the others from the alignments alone.
struct ListsWanted {
    int Language = -1; ///< the language whose lists are read; -1 for every language
    bool Sentences = true;
};

class StoredIndexes {
public:
    virtual ~StoredIndexes() = default;
    /// Reads and checks the waiting indexes of file `file` that `wanted` names, and the file's
    /// alignments; the others keep waiting. False when one proves damaged: it is then left
    /// empty, and `ReadAll` drops it with its message. Safe to call from several threads at
    /// once.
    virtual bool Read(int file, ListsWanted wanted) = 0;
    /// Reads every waiting index and checks all as an open does: damaged ones are dropped with
    /// their message, so that the next scan and alignment build them anew.
    virtual void ReadAll() = 0;
};

} // namespace tavrinel
