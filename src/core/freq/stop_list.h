#pragma once
/// \file
/// The stop list of one language: words left out of collocation counts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavrinel {

class CodePage;
class Ui;

/// Stop-list files larger than this are refused before they are read.
inline constexpr std::int64_t kMaxStopListFileSize = 64 << 20;

/// The words of a stop-list file, one a line (LF or CR LF, empty lines skipped, a UTF-8
/// byte-order mark dropped). UTF-8 text is converted into `page`; other text is taken as bytes
/// of `page`, as is everything when `page` is null. None when the file is missing, no regular
/// file, too large, binary (it holds a zero byte) or holds UTF-8 that `page` cannot hold.
std::optional<std::vector<std::string>> ReadStopListFile(const std::string& path,
                                                         const CodePage* page);

class StopList {
public:
    explicit StopList(std::int32_t languageIndex) : LanguageIndex(languageIndex) {}

    std::int32_t LanguageIndex;
    std::string FileName;
    std::vector<std::string> Words;
    bool Active = false;

    /// Forgets the words and remembers the file they will come from.
    void SetFileName(const std::string& name);
    /// Active only with words; returns whether there are words.
    bool SetActive(bool flag);
    /// Whether `word` is one of the words while the list is applied, case-folded through
    /// `lowerCaseMap` when `ignoreCase`. Counting many words asks a `StopWordSet` instead.
    bool IsStopWord(std::string_view word, bool ignoreCase,
                    const std::array<unsigned char, 256>& lowerCaseMap) const;
    /// Loads the words of `FileName` as `ReadStopListFile` reads them; on failure tells the
    /// user, keeps no words and returns false.
    bool LoadFromFile(const CodePage* page, Ui& ui);
};

/// The words of a stop list in a hash set, for counts that ask about every running word: empty
/// while the list is not applied.
class StopWordSet {
public:
    StopWordSet() = default;
    StopWordSet(const StopList& list, bool ignoreCase,
                const std::array<unsigned char, 256>& lowerCaseMap);

    bool Contains(std::string_view word) const;

private:
    /// `word` case-folded when the set ignores case.
    std::string Folded(std::string_view word) const;

    std::unordered_set<std::string> words_;
    const std::array<unsigned char, 256>* fold_ = nullptr;
};

} // namespace tavrinel
