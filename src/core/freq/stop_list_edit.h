#pragma once
/// \file
/// The stop list as the "View Stop List" dialog edits it: a sorted copy of the words, compared
/// without regard to case, with adding, removing, clearing, loading and saving, handed back to
/// the language's stop list on OK.

#include "freq/stop_list.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class Ui;

/// The most words the dialog's list holds.
inline constexpr std::size_t kMaxStopListEntries = 10000;

/// `path` with the extension "TXT" when its name has none and no file of that name exists; a
/// name ending in "." keeps no extension.
std::string WithTxtExtension(const std::string& path);

class StopListEdit {
public:
    /// A copy of `list`'s words and file name; `lowerCaseMap` folds case for sorting and for
    /// finding a word already listed.
    StopListEdit(const StopList& list, const std::array<unsigned char, 256>& lowerCaseMap);

    const std::vector<std::string>& Words() const { return words_; }
    const std::string& FileName() const { return fileName_; }
    /// Changed since the dialog opened or the list was last loaded, saved or applied.
    bool Modified() const { return modified_; }

    /// The copy holds the words and the file name of `list`.
    bool SameAs(const StopList& list) const;

    /// Adds every word of `text` (cut at the bytes of `delimiters`) not listed yet; shows
    /// "List box cannot accept more entries." when the list is full.
    void Add(std::string_view text, std::string_view delimiters, Ui& ui);
    /// Removes the words at `indexes` (positions in `Words`).
    void Remove(std::vector<int> indexes);
    /// Asks "Remove all words from stop list?"; Yes empties the list and forgets the file name.
    void Clear(Ui& ui);
    /// Replaces the words by those of `path` (see `ReadStopListFile`). On failure shows "Unable
    /// to load words from \r\n" and the name and keeps the list as it was.
    bool Load(const std::string& path, const CodePage* page, Ui& ui);
    /// Writes the words one a line into `path`, replacing the file only when written whole, and
    /// remembers the name. On failure shows "Unable to save to file \r\n" and the name and
    /// forgets the file name.
    bool Save(const std::string& path, Ui& ui);
    /// OK: `list` takes the file name and the words and is applied when it has words. Words not
    /// saved to the file drop the file name, so that the settings keep the words themselves.
    void ApplyTo(StopList& list);

private:
    /// Sorts the words by their case-folded form.
    void Sort();
    std::string Folded(std::string_view word) const;
    bool Contains(std::string_view word) const;

    std::vector<std::string> words_;
    std::string fileName_;
    const std::array<unsigned char, 256>* fold_;
    bool modified_ = false;
    /// The words differ from the file named.
    bool unsaved_ = false;
};

} // namespace tavrinel
