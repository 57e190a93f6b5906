#pragma once
/// \file
/// A temporary folder with small corpus files, and a session over it, for tests.

#include "platform/scripted_ui.h"
#include "search/hit_sink.h"
#include "session/session.h"
#include "settings/languages.h"
#include "temp_folder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel::test {

/// Where each hit lies, "start-end", in the order the search delivered them.
struct SpanSink : HitSink {
    std::vector<std::string> Spans;
    HitAnswer Accept(SearchHit hit) override {
        Spans.push_back(std::to_string(hit.HitStart) + "-" + std::to_string(hit.HitEnd));
        return HitAnswer::Keep;
    }
};

/// A session whose folders all lie in one temporary folder.
struct TestSession {
    TempFolder Folder;
    ScriptedUi Ui;
    tavrinel::Session Session{Ui, Folders{Folder.Path(), Folder.Path() + "config/", Folder.Path()}};

    /// Adds a corpus file with the given text to a language.
    void AddFile(int language, const std::string& name, const std::string& text,
                 bool isUtf8 = false) {
        std::string path = Folder.Put(name, text);
        Session.Language(language).AddFile({path, isUtf8, 0, path});
    }

    /// Two languages, English and `other`, with an empty alignment list for their pair.
    void EnglishWith(LanguageId other) {
        Session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        Session.AddLanguage();
        Session.Language(1).SetLanguage(other, GetLanguageName(other));
        Session.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
    }
};

/// The text of `lines`, each ended by a line break, with one span per line (without its line
/// break) appended to `spans`: a file aligned line by line.
inline std::string LinesText(const std::vector<std::string>& lines, AlignIndex& spans) {
    std::string text;
    for (const std::string& line : lines) {
        const auto start = static_cast<std::int32_t>(text.size());
        text += line;
        const auto end = static_cast<std::int32_t>(text.size());
        spans.AddItem({start, end, end - start});
        text += "\n";
    }
    return text;
}

/// Adds a file to language 1 cut into `spans` (one segment, the whole file, when none), aligned
/// with no file of language 2; the pair's alignment list must exist.
inline void AddSegmentedFile(TestSession& t, const std::string& name, const std::string& text,
                             std::vector<std::pair<std::int32_t, std::int32_t>> spans = {}) {
    t.AddFile(0, name, text);
    if (spans.empty())
        spans.push_back({0, static_cast<std::int32_t>(text.size())});
    auto pair = std::make_unique<DoubleAlignIndex>();
    for (auto [start, end] : spans)
        pair->PivotIndex->AddItem({start, end, end - start});
    t.Session.AlignPairs[0]->push_back(std::move(pair));
}

/// Adds a file to language 1 and one to language 2, aligned with each other as one segment
/// each, the whole file; the pair's alignment list must exist.
inline void AddWholeFilePair(TestSession& t, const std::string& pivotName, const std::string& pivot,
                             const std::string& otherName, const std::string& other) {
    t.AddFile(0, pivotName, pivot);
    t.AddFile(1, otherName, other);
    auto pair = std::make_unique<DoubleAlignIndex>();
    const auto length = [](const std::string& text) {
        return static_cast<std::int32_t>(text.size());
    };
    pair->PivotIndex->AddItem({0, length(pivot), length(pivot)});
    pair->OtherIndex->AddItem({0, length(other), length(other)});
    t.Session.AlignPairs[0]->push_back(std::move(pair));
}

/// Every file of the language is open for reading: no stand-in for a missing file is left.
inline bool AllFilesOpen(const ConcordConfig& c) {
    return std::ranges::all_of(c.Files, [](const CorpusFile& f) { return f.Stream && f.Reader; });
}

/// Gives every file of every language all its indexes and word counts of 10, every language a
/// frequency list, and with `align` every pair an alignment of every pivot file: the state
/// after a complete scan and alignment.
inline void BuildAllIndexes(Session& s, bool align = true) {
    for (int lang = 0; lang < s.LanguagesCount; ++lang) {
        ConcordConfig& c = s.Language(lang);
        c.FreqList = std::make_unique<FreqList>();
        for (CorpusFile& file : c.Files) {
            file.Entry.WordCount = 10;
            file.Indexes.ForEach([](auto& index) {
                index = std::make_unique<typename std::decay_t<decltype(index)>::element_type>();
            });
        }
    }
    for (int pair = 0; align && pair + 1 < s.LanguagesCount; ++pair) {
        s.AlignPairs[pair] = std::make_unique<DoubleAlignIndexes>();
        for (int f = 0; f < s.Language(0).FileCount(); ++f)
            s.AlignPairs[pair]->push_back(std::make_unique<DoubleAlignIndex>());
    }
}

} // namespace tavrinel::test
