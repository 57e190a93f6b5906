/*
 * Owns up to `kMaxLanguages` language configurations, the alignment pair indexes and the
 * stored-index reader. It carries out changes that invalidate derived data (file removal,
 * frequency lists, spans, alignment, per-file indexes) and sends the matching notifications
 * through `Ui`. Languages occupy slots 0 to `LanguagesCount - 1`. Language 0 is the pivot of
 * alignment, and `AlignPairs[k]` holds the alignment of language 0 with language k + 1.
 */
#include "session/session.h"

#include "platform/error.h"
#include "platform/ui.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace tavrinel {
namespace {

/// Entry `file` of pair list `pair` (0 for languages 1-2), or null when it does not exist.
const DoubleAlignIndex*
AlignedPair(const std::array<std::unique_ptr<DoubleAlignIndexes>, kMaxLanguages - 1>& pairs,
            int pair, int file) {
    // Any pair or file out of range, or a pair list not built, gives null, so callers test the
    // result rather than catch an error.
    if (pair < 0 || pair >= kMaxLanguages - 1 || file < 0 || !pairs[pair] ||
        file >= static_cast<int>(pairs[pair]->size()))
        return nullptr;
    return (*pairs[pair])[file].get();
}

} // namespace

std::string MakeVersionText() {
    char text[64];
    // "%.3d" pads the build to three digits, so build 7 prints as "007".
    std::snprintf(text, sizeof text, "Version %s (Build %.3d)", kVersion, kBuild);
    return text;
}

Session::Session(Ui& ui, Folders folders) : ui_(ui) {
    VersionText = MakeVersionText();
    AppDir = WithTrailingSlash(folders.AppDir);
    WindowsDir = WithTrailingSlash(folders.WindowsDir);
    TempDir = WithTrailingSlash(folders.TempDir);
    // A session always starts with one language.
    ResetLanguages(1);
}

Session::~Session() {
    ReleaseLanguages();
}

ConcordConfig& Session::AddLanguage() {
    // `index` must be below `kMaxLanguages`. A new language inherits the settings and frequency
    // settings of the language before it, while the first keeps the defaults.
    int index = LanguagesCount;
    auto config = std::make_unique<ConcordConfig>(index);
    if (index > 0) {
        config->CopySettingsFrom(Language(index - 1));
        FreqSettings[index] = FreqSettings[index - 1];
    }
    LanguageConfigs[index] = std::move(config);
    ++LanguagesCount;
    return Language(index);
}

void Session::ReleaseLanguages() {
    // The stored-index reader is dropped first, then each language from the last, then the
    // alignment pairs.
    Stored.reset();
    for (int lang = LanguagesCount - 1; lang >= 0; --lang) {
        ConcordConfig& config = Language(lang);
        // From the last file on, so that no file record is moved.
        while (config.FileCount() > 0)
            config.RemoveFile(config.FileCount() - 1, TempDir);
        LanguageConfigs[lang].reset();
    }
    LanguagesCount = 0;
    for (auto& pair : AlignPairs)
        pair.reset();
}

void Session::ResetLanguages(int count) {
    ReleaseLanguages();
    // The count is clamped to 1 to `kMaxLanguages`, so asking for 0 gives one language.
    count = std::clamp(count, 1, kMaxLanguages);
    for (int i = 0; i < count; ++i)
        LanguageConfigs[i] = std::make_unique<ConcordConfig>(i);
    LanguagesCount = count;
}

void Session::RemoveFile(int language, int file) {
    // Waiting indexes are found by their file's number, which the removal changes.
    ReadAllStoredIndexes();
    // The main window is told while the file record still exists at its index.
    ui_.NotifyMain(FileRemoving{language, file});
    Language(language).RemoveFile(file, TempDir);
}

bool Session::ReadStoredIndexes(int file, ListsWanted wanted) {
    // Succeeds when no stored indexes are waiting.
    return !Stored || Stored->Read(file, wanted);
}

void Session::ReadAllStoredIndexes() {
    if (!Stored)
        return;
    Stored->ReadAll();
    // Once everything is read, the reader is released, so later calls do nothing.
    Stored.reset();
}

// A negative `language` selects every language.
template <class Pred> void Session::ForEachLanguage(int language, Pred&& apply) {
    for (int lang = 0; lang < LanguagesCount; ++lang)
        if (language < 0 || lang == language)
            apply(lang, Language(lang));
}

void Session::DropFreqList(int language) {
    Language(language).DropFreqList();
    ui_.NotifyChildren(FreqListChanged{language, true});
    ui_.NotifyMain(FreqListChanged{language, true});
}

void Session::DropAlignment(int language) {
    // Language 0 is part of every pair, so all pairs go; language k drops only pair k − 1, and any
    // other value is ignored.
    if (language == 0) {
        for (auto& pair : AlignPairs)
            pair.reset();
    } else if (language > 0 && language < kMaxLanguages) {
        AlignPairs[language - 1].reset();
    }
}

void Session::DropSpansAndAlignment(int language) {
    Language(language).DropSpans();
    DropAlignment(language);
    ui_.NotifyChildren(SpansDropped{language});
    ui_.NotifyChildren(AlignmentDropped{language});
}

// A tag change drops the page and tag indexes of every file, the spans and alignment of languages
// whose heading, paragraph or sentence format uses markers, and every frequency list. Frequency
// changes affect only `language`, or all languages when it is negative. Sentence-rule changes drop
// spans only where the sentence format is automatic.
void Session::InvalidateIndexes(int language, const IndexChanges& changes) {
    // `Dropped` is the notification sent for each file: it names the language and the file.
    auto dropPerFile = [&]<class Dropped>(auto member, Dropped) {
        ForEachLanguage(-1, [&](int lang, ConcordConfig& config) {
            for (int f = 0; f < config.FileCount(); ++f) {
                (config.Files[f].Indexes.*member).reset();
                ui_.NotifyChildren(Dropped{lang, f});
            }
        });
    };
    auto usesMarkers = [](const ConcordConfig& c) {
        return c.HeadingFormat == HeadingFormatKind::Markers ||
               c.ParagraphFormat == ParagraphFormatKind::Markers ||
               c.SentenceFormat == SentenceFormatKind::Markers;
    };
    if (changes.Tags) {
        dropPerFile(&FileIndexes::Pages, PageIndexDropped{});
        dropPerFile(&FileIndexes::Tags, TagIndexDropped{});
        ForEachLanguage(-1, [&](int lang, ConcordConfig& config) {
            if (usesMarkers(config))
                DropSpansAndAlignment(lang);
        });
        ForEachLanguage(-1, [&](int lang, ConcordConfig&) { DropFreqList(lang); });
    }
    if (changes.PageSeparator)
        dropPerFile(&FileIndexes::Pages, PageIndexDropped{});
    if (changes.AllFrequency)
        ForEachLanguage(-1, [&](int lang, ConcordConfig&) { DropFreqList(lang); });
    if (changes.Frequency || changes.Frequency2)
        ForEachLanguage(language, [&](int lang, ConcordConfig&) { DropFreqList(lang); });
    if (changes.SentenceRules)
        ForEachLanguage(language, [&](int lang, ConcordConfig& config) {
            if (config.SentenceFormat == SentenceFormatKind::Automatic)
                DropSpansAndAlignment(lang);
        });
}

// Language 0 reads the pivot side of pair 0, and language k reads the other side of pair k − 1.
AlignIndex* Session::SegmentIndex(int language, int file) const {
    if (language < 0 || language >= kMaxLanguages)
        return nullptr;
    const DoubleAlignIndex* pair = AlignedPair(AlignPairs, language == 0 ? 0 : language - 1, file);
    if (!pair)
        return nullptr;
    return language == 0 ? pair->PivotIndex.get() : pair->OtherIndex.get();
}

const DoubleAlignIndex* Session::AlignmentWith(int language, int file) const {
    // For language 0 the pair index is −1, so the result is null.
    return AlignedPair(AlignPairs, language - 1, file);
}

// Maps through the pivot: from language 2 to language 1, the range goes through pair 1 from the
// other side to the pivot, then through pair 0 from the pivot to the other side. From 0 to 0, or
// to an index out of range, the range comes back unchanged. A missing pair throws.
PosRange Session::MapRange(int from, int to, int file, std::int32_t start, std::int32_t end) const {
    auto pairOf = [&](int language) -> const DoubleAlignIndex& {
        const DoubleAlignIndex* pair = AlignedPair(AlignPairs, language - 1, file);
        if (!pair)
            throw Error(kIndexOutOfBounds);
        return *pair;
    };
    PosRange range{start, end};
    if (from == 0) {
        if (to >= 1 && to < kMaxLanguages)
            range = pairOf(to).MapPivotToOther(start, end);
        return range;
    }
    range = pairOf(from).MapOtherToPivot(start, end);
    return to == 0 ? range : pairOf(to).MapPivotToOther(range.Start, range.End);
}

bool Session::HasCorpus() const {
    for (int lang = 0; lang < LanguagesCount; ++lang)
        if (Language(lang).FileCount() > 0)
            return true;
    return false;
}

// Complete means not busy and every file of every language has a segment index.
bool Session::CorpusComplete(bool busy) const {
    if (busy)
        return false;
    for (int lang = 0; lang < LanguagesCount; ++lang)
        for (int f = 0; f < Language(lang).FileCount(); ++f)
            if (!SegmentIndex(lang, f))
                return false;
    return true;
}

bool Session::IndexMissing() const {
    for (int lang = 0; lang < LanguagesCount; ++lang)
        if (Language(lang).IndexMissing())
            return true;
    return false;
}

void Session::AddRecentWorkspace(const std::string& path) {
    // Moves the path to the front without duplicates, then cuts the list to
    // `kMaxRecentWorkspaces`.
    std::erase(RecentWorkspaces, path);
    RecentWorkspaces.insert(RecentWorkspaces.begin(), path);
    if (RecentWorkspaces.size() > kMaxRecentWorkspaces)
        RecentWorkspaces.resize(kMaxRecentWorkspaces);
}

void Session::DropMissingRecentWorkspaces() {
    std::erase_if(RecentWorkspaces, [](const std::string& path) {
        // The `error_code` overload does not throw; an error makes `exists` return false, so that
        // path is dropped too.
        std::error_code ec;
        return !std::filesystem::exists(path, ec);
    });
}

} // namespace tavrinel
