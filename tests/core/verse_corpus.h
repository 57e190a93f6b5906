#pragma once
/// \file
/// An English and a Spanish file of numbered verses, one verse a line, aligned line by line:
/// a parallel corpus of any size for result windows in tests and benchmarks.

#include "settings/languages.h"
#include "test_corpus.h"

#include <string>

namespace tavrinel::test {

/// Every English verse holds "word" once, every Spanish one "verbo".
inline void LoadVerses(TestSession& t, int verses) {
    Session& s = t.Session;
    s.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    if (s.LanguagesCount < 2)
        s.AddLanguage();
    constexpr LanguageId kSpanish = 0x0C0A;
    s.Language(1).SetLanguage(kSpanish, GetLanguageName(kSpanish));
    s.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
    std::string english, spanish;
    auto pair = std::make_unique<DoubleAlignIndex>();
    for (int i = 1; i <= verses; ++i) {
        const auto add = [i](std::string& text, const std::string& verse, AlignIndex& index) {
            const auto start = static_cast<std::int32_t>(text.size());
            text += verse + " " + std::to_string(i) + ".\n";
            const auto end = static_cast<std::int32_t>(text.size()) - 1;
            index.AddItem({start, end, end - start});
        };
        add(english, "In the beginning was the word", *pair->PivotIndex);
        add(spanish, "En el principio era el verbo", *pair->OtherIndex);
    }
    t.AddFile(0, "en.txt", english);
    t.AddFile(1, "es.txt", spanish);
    s.AlignPairs[0]->push_back(std::move(pair));
}

} // namespace tavrinel::test
