#pragma once
/// \file
/// The program-wide state: the languages in use, the settings shared by all of them, the
/// pairwise alignments, tracked tags, recent workspaces and the folders the program works in.
/// One instance lives from program start to program end and is passed by reference.

#include "base/align_index.h"
#include "platform/folders.h"
#include "session/concord_config.h"
#include "session/stored_indexes.h"
#include "settings/common_config.h"
#include "settings/freq_settings.h"
#include "settings/watched_tag.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

class Ui;

constexpr int kMaxLanguages = 4;
constexpr int kMaxRecentWorkspaces = 10;
constexpr const char* kProductName = "Tavrinel";
constexpr const char* kVersion = "1.0";
constexpr int kBuild = 269;

/// What a settings change touched, so that `InvalidateIndexes` drops the derived data that
/// the next scan must rebuild.
struct IndexChanges {
    bool Tags = false;
    bool PageSeparator = false;
    bool SentenceRules = false;
    bool Frequency = false;
    bool Frequency2 = false;
    bool AllFrequency = false;
};

class Session {
public:
    /// Program start: version text, folders, one default language, no alignments.
    Session(Ui& ui, Folders folders);
    /// Program end: every language is released (converted copies in TempDir are deleted).
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Ui& ui() const { return ui_; }

    ConcordConfig& Language(int index) { return *LanguageConfigs[index]; }
    const ConcordConfig& Language(int index) const { return *LanguageConfigs[index]; }

    /// Adds a language at the end that copies the settings of the last one.
    ConcordConfig& AddLanguage();
    /// Releases every language and alignment; `LanguagesCount` becomes 0.
    void ReleaseLanguages();
    /// Replaces the languages by `count` fresh ones (1..4), as reading the settings does.
    void ResetLanguages(int count);
    /// Removes file i of a language and tells the main window.
    void RemoveFile(int language, int file);

    /// Drops the derived data a settings change made stale and tells the windows.
    void InvalidateIndexes(int language, const IndexChanges& changes);
    /// Drops the alignment of a language: all pairs for the pivot, pair k for language k.
    void DropAlignment(int language);

    /// The segment list of a file: language 1 uses the pivot side of pair 1, language k > 1 the
    /// other side of pair k-1. Null when that alignment does not exist.
    AlignIndex* SegmentIndex(int language, int file) const;
    /// The alignment of file `file` of the pivot with language `language` (1..3); null when that
    /// file pair is not aligned.
    const DoubleAlignIndex* AlignmentWith(int language, int file) const;
    /// Maps [start, end) of file `file` of language `from` to the aligned range of language
    /// `to`, through the pivot when neither is language 1. From the pivot to a language outside
    /// 2..4 the range stays as it is. Raises "Index is out of bounds." when a file pair needed
    /// is not aligned.
    PosRange MapRange(int from, int to, int file, std::int32_t start, std::int32_t end) const;

    bool HasCorpus() const;
    /// Every file of every language has a segment list, and `busy` is false.
    bool CorpusComplete(bool busy) const;
    /// Some file lacks a line, page, tag, section, paragraph or sentence index, or some
    /// language lacks its frequency list.
    bool IndexMissing() const;

    /// Moves a workspace path to the front of the recent list and cuts it to ten entries.
    void AddRecentWorkspace(const std::string& path);
    /// Drops recent entries whose file no longer exists.
    void DropMissingRecentWorkspaces();

    std::array<std::unique_ptr<ConcordConfig>, kMaxLanguages> LanguageConfigs;
    int LanguagesCount = 0;
    CommonConcordConfig CommonConfig;
    std::array<tavrinel::FreqSettings, kMaxLanguages> FreqSettings;
    /// Alignments 1-2, 1-3, 1-4; null when absent.
    std::array<std::unique_ptr<DoubleAlignIndexes>, kMaxLanguages - 1> AlignPairs;
    /// The indexes that still wait in the companion of a workspace opened for a search; null
    /// when every index is read.
    std::unique_ptr<StoredIndexes> Stored;
    /// Reads the waiting indexes of file `file` that `wanted` names (see
    /// `StoredIndexes::Read`): true when none waited or all proved sound.
    bool ReadStoredIndexes(int file, ListsWanted wanted = {});
    /// Reads every waiting index; afterwards none waits.
    void ReadAllStoredIndexes();
    std::vector<WatchedTag> WatchedTags;
    std::vector<std::string> RecentWorkspaces;
    std::string CurrentWorkspace;
    std::string VersionText;
    std::string AppDir, WindowsDir, TempDir;
    std::string ConcordancePath, FreqPath, CorpusFreqPath, WorkspacePath;
    std::int32_t BigContextSize = 10;
    bool KeepLinesPages = true;
    bool KeepWatchedTags = true;
    bool KeepFrequency = true;
    bool KeepSegmentIndexes = true;
    /// A saved workspace keeps the positions of every word, for searches that need not read
    /// the text; off unless asked for, as it takes about a third of the text's size.
    bool KeepWordIndex = false;
    bool SaveOnExit = false;
    /// The alignment editor changed span lists since the workspace was last saved or opened.
    bool AlignmentEdited = false;
    std::int32_t MinHitsForHotWords = 5;
    std::int32_t MaxHotWordsCandidates = 10;
    std::int32_t TranslationPasses = 4;

private:
    void DropFreqList(int language);
    void DropSpansAndAlignment(int language);
    template <class Pred> void ForEachLanguage(int language, Pred&& apply);

    Ui& ui_;
};

/// "Version 1.0 (Build 269)".
std::string MakeVersionText();

} // namespace tavrinel
