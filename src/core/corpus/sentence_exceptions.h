#pragma once
/// \file
/// The list that the "Sentence Delimiters Exceptions List" dialog edits: the words, kept
/// sorted, the word file last loaded or saved, and whether anything changed since the dialog
/// opened. The dialog only shows it and asks the user; every rule lives here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

struct LanguageSettings;

inline constexpr const char* kExceptionsListFull = "List box cannot accept more entries.";
inline constexpr const char* kClearExceptionsQuestion = "Remove all words from list?";
/// The list holds at most this many words.
inline constexpr std::size_t kMaxExceptionWords = 32767;
/// Exception files larger than this are refused before they are read.
inline constexpr std::int64_t kMaxExceptionFileSize = 16 << 20;

class SentenceExceptionList {
public:
    /// The language's exceptions, unmodified, with no file.
    explicit SentenceExceptionList(LanguageSettings& language);

    const std::vector<std::string>& Words() const { return words_; }
    const std::string& FileName() const { return fileName_; }
    bool Modified() const { return modified_; }

    /// Adds a typed word as an entry (trimmed, case-folded, without one final period). Returns
    /// the entry's index, or -1 when nothing is left of the word or it is listed already.
    /// Raises "List box cannot accept more entries." when the list is full.
    int Add(std::string_view typed);
    /// Removes the entries at the given indexes.
    void Remove(std::vector<int> indexes);
    /// Empties the list and forgets the file.
    void Clear();
    /// Writes the words one per line; the file name gets the extension "TXT" when it has none.
    /// The language's `SentDelimitersPath` becomes the file's folder. Raises "Unable to save to
    /// file \r\n<path>." and forgets the file on failure.
    void Save(const std::string& path);
    /// Replaces the words by the lines of a file, as they are (trailing carriage returns and
    /// empty lines dropped); `SentDelimitersPath` becomes the file's folder. Raises "Unable to
    /// load words from \r\n<path>." and keeps the list on failure.
    void Load(const std::string& path);
    /// Stores the words as the language's exceptions.
    void Apply() const;

private:
    void Sort();

    LanguageSettings& language_;
    std::vector<std::string> words_;
    std::string fileName_;
    bool modified_ = false;
};

} // namespace tavrinel
