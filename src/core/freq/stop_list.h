#pragma once
/// \file
/// The stop list of one language: words left out of collocation counts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class Ui;

/// Stop-list files larger than this are refused before they are read.
inline constexpr std::int64_t kMaxStopListFileSize = 64 << 20;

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
    /// Linear search of the words, case-folded through `lowerCaseMap` when `ignoreCase`.
    bool IsStopWord(std::string_view word, bool ignoreCase,
                    const std::array<unsigned char, 256>& lowerCaseMap) const;
    /// Loads one word per line from `FileName`; on failure tells the user and keeps no words.
    void LoadFromFile(Ui& ui);
};

} // namespace tavrinel
