#pragma once
/// \file
/// Section, paragraph and sentence lists of a file laid out from sentence lengths, as the
/// scanner would build them, for the alignment tests.

#include "session/concord_config.h"
#include "session/session.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrinel::test {

/// Sections of paragraphs of sentence lengths.
using Layout = std::vector<std::vector<std::vector<std::int32_t>>>;

/// Span lists laid out as the scanner would: each sentence takes its length in bytes plus one
/// separating byte; paragraphs and sections cover their sentences and sum their lengths. An
/// empty paragraph (no sentence) is a span of one byte with length 0.
inline void SetSpans(ConcordConfig& language, int file, const Layout& layout) {
    auto sections = std::make_unique<AlignIndex>();
    auto paragraphs = std::make_unique<AlignIndex>();
    auto sentences = std::make_unique<AlignIndex>();
    std::int32_t pos = 0;
    for (const auto& section : layout) {
        AlignRec s{pos, pos, 0};
        for (const auto& paragraph : section) {
            AlignRec p{pos, pos + 1, 0};
            for (std::int32_t length : paragraph) {
                sentences->AddItem({pos, pos + length, length});
                p.EndPos = pos + length;
                p.Length += length;
                pos += length + 1;
            }
            pos = std::max(pos, p.EndPos + 1);
            paragraphs->AddItem(p);
            s.EndPos = p.EndPos;
            s.Length += p.Length;
        }
        sections->AddItem(s);
    }
    language.Files[file].Indexes.Sections = std::move(sections);
    language.Files[file].Indexes.Paragraphs = std::move(paragraphs);
    language.Files[file].Indexes.Sentences = std::move(sentences);
}

/// The items of a span list in order.
inline std::vector<AlignRec> Items(const AlignIndex& index) {
    std::vector<AlignRec> items;
    for (std::int32_t i = 0; i < index.Count(); ++i)
        items.push_back(index.GetItem(i));
    return items;
}

/// Two languages, "English" and "French", with file pairs laid out from sentence lengths.
class SpanLayoutTest : public ::testing::Test {
protected:
    SpanLayoutTest() {
        s.ResetLanguages(2);
        s.Language(0).LanguageName = "English";
        s.Language(1).LanguageName = "French";
    }
    /// Gives both languages one more file with these layouts.
    void AddFilePair(const Layout& pivot, const Layout& other) {
        for (int language = 0; language < 2; ++language) {
            int file = s.Language(language).FileCount();
            t.AddFile(language, "f" + std::to_string(language) + std::to_string(file) + ".txt",
                      std::string(20000, 'x'));
            SetSpans(s.Language(language), file, language == 0 ? pivot : other);
        }
    }
    DoubleAlignIndex* Pair(int file) { return (*s.AlignPairs[0])[file].get(); }

    TestSession t;
    Session& s = t.Session;
    ScriptedUi& ui = t.Ui;
};

} // namespace tavrinel::test
