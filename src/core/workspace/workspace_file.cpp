#include "workspace/workspace_file.h"

#include "base/stream_io.h"
#include "corpus/utf8_conversion.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/ui.h"
#include "scan/corpus_files.h"
#include "scan/corpus_freq.h"
#include "session/session.h"
#include "session/settings.h"
#include "workspace/word_index_section.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
#include <set>
#include <span>
#include <type_traits>

namespace fs = std::filesystem;

namespace tavrinel {
namespace {

/// Byte offset of EndOffset: after the magic string (length and eight bytes).
constexpr std::int64_t kEndOffsetPosition = 12;

constexpr const char* kFilesSection = "FILES";
/// Follows the alignment sections after an empty name, where readers of those sections stop.
constexpr const char* kFileStampsSection = "FILESTAMPS";
/// One hour in nanoseconds: a file time moved by a change of daylight saving time.
constexpr std::int64_t kOneHourNs = std::int64_t{3600} * 1'000'000'000;
constexpr std::array<const char*, kMaxLanguages - 1> kAlignSections = {"ALIGN12", "ALIGN13",
                                                                       "ALIGN14"};
constexpr std::array<const char*, kMaxLanguages - 1> kParaAlignSections = {
    "PARAALIGN12", "PARAALIGN13", "PARAALIGN14"};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string WorkspaceFolder(const std::string& workspacePath) {
    return WithTrailingSlash(fs::absolute(workspacePath).parent_path().string());
}

bool IsFile(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && fs::is_regular_file(path, ignored);
}

// ---- saving ----

/// Moves the converted copies that still live in the temporary folder next to the workspace;
/// each file's stream switches to its new copy. False when a copy cannot be made.
bool MoveConvertedCopies(Session& session, const std::string& path) {
    std::string temp = Upper(session.TempDir);
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        ConcordConfig& config = session.Language(lang);
        for (int f = 0; f < config.FileCount(); ++f) {
            CorpusFileEntry& entry = config.Files[f].Entry;
            if (!entry.IsUtf8 || temp.empty() || !Upper(entry.ReadPath).starts_with(temp))
                continue;
            std::string copy = ConvertedName(entry.Name, path, session.TempDir);
            std::error_code ec;
            fs::copy_file(entry.ReadPath, copy, fs::copy_options::overwrite_existing, ec);
            if (ec)
                return false;
            try {
                config.Files[f].Stream->SwitchFile(copy);
            } catch (const Error&) {
                fs::remove(copy, ec);
                return false;
            }
            fs::remove(entry.ReadPath, ec);
            entry.ReadPath = copy;
        }
    }
    return true;
}

/// Removes the converted copies in the workspace's copies folder that no file reads now: those an
/// earlier save of this workspace left, so that saving again replaces them instead of adding
/// numbered ones.
void RemoveUnusedCopies(const Session& session, const std::string& path) {
    const fs::path workspace = fs::absolute(path);
    const fs::path folder = workspace.parent_path() / workspace.stem();
    std::set<fs::path> used;
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        for (const CorpusFile& file : session.Language(lang).Files)
            if (file.Entry.IsUtf8)
                used.insert(fs::absolute(file.Entry.ReadPath).lexically_normal());
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().stem().string().find(kConvertedSuffix) != std::string::npos &&
            entry.is_regular_file(ec) && !used.contains(entry.path().lexically_normal()))
            fs::remove(entry.path(), ec);
}

template <class Collection>
void WriteSection(OutStream& out, const char* name, const Collection& collection) {
    WriteString(out, name);
    collection.SaveToStream(out);
}

template <class T>
void WriteIndexSection(OutStream& out, const char* name, const CorpusFiles& files,
                       FileIndexMember<T> member) {
    WriteString(out, name);
    SaveIndexColumn(out, files, member);
}

void WriteFiles(OutStream& out, const ConcordConfig& config, const std::string& path) {
    WriteString(out, kFilesSection);
    WriteInt(out, config.FileCount());
    for (const CorpusFile& file : config.Files) {
        const CorpusFileEntry& entry = file.Entry;
        WriteString(out, StoredName(entry.Name, path));
        WriteInt(out, entry.WordCount);
        WriteInt(out, static_cast<std::int32_t>(PackedFileTime(entry.Name).value_or(0)));
        WriteBool(out, entry.IsUtf8);
        if (entry.IsUtf8)
            WriteString(out, StoredName(entry.ReadPath, path));
    }
}

void WriteLanguage(OutStream& out, const Session& session, int lang, const std::string& path) {
    const ConcordConfig& config = session.Language(lang);
    WriteFiles(out, config, path);
    const CorpusFiles& files = config.Files;
    if (session.KeepLinesPages) {
        WriteIndexSection(out, "LINES", files, &FileIndexes::Lines);
        WriteIndexSection(out, "PAGES", files, &FileIndexes::Pages);
    }
    if (session.KeepWatchedTags)
        WriteIndexSection(out, "TAGS", files, &FileIndexes::Tags);
    if (session.KeepFrequency && config.FreqList)
        WriteSection(out, "FREQUENCY", *config.FreqList);
    if (session.KeepSegmentIndexes) {
        WriteIndexSection(out, "HEADINGS", files, &FileIndexes::Sections);
        WriteIndexSection(out, "PARAGRAPHS", files, &FileIndexes::Paragraphs);
        WriteIndexSection(out, "SENTENCES", files, &FileIndexes::Sentences);
    }
}

/// Each file's size and exact time, and the size of the bytes it is read from (itself or its
/// converted copy) as its indexes know them, so that an open notices a change that the packed
/// time misses: within its two seconds, or with the time kept, or a truncated copy.
void WriteFileStamps(OutStream& out, const Session& session) {
    WriteString(out, kFileStampsSection);
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        const ConcordConfig& config = session.Language(lang);
        WriteInt(out, config.FileCount());
        for (const CorpusFile& file : config.Files) {
            const FileStamp stamp = RegularFileStamp(file.Entry.Name).value_or(FileStamp{-1, 0});
            WriteInt64(out, stamp.Size);
            WriteInt64(out, stamp.ModifiedNs);
            WriteInt64(out, file.Stream ? file.Stream->Size() : -1);
        }
    }
}

void WriteCompanion(const Session& session, const std::string& path, const std::string& target) {
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    if (!file)
        throw Error("Unable to create file: " + target + ".");
    FileOutStream out(file);
    WriteString(out, kWorkspaceMagic);
    WriteInt(out, 0);
    WriteInt(out, kWorkspaceVersion);
    WriteInt(out, session.LanguagesCount);
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        WriteLanguage(out, session, lang, path);
    std::int64_t end = out.Size();
    out.Seek(kEndOffsetPosition);
    WritePosition(out, end);
    out.Seek(end);
    for (std::size_t k = 0; session.KeepSegmentIndexes && k < kAlignSections.size(); ++k)
        if (session.AlignPairs[k])
            WriteSection(out, kAlignSections[k], *session.AlignPairs[k]);
    WriteString(out, "");
    WriteFileStamps(out, session);
    if (session.KeepWordIndex)
        WriteWordIndexSections(out, session);
    file.close();
    if (!file)
        throw Error(kStreamWriteError);
}

/// Writes the settings of a workspace at `path` into the file `target`.
void WriteWorkspaceSettings(const Session& session, const std::string& path,
                            const std::string& target) {
    try {
        IniFile ini;
        WriteSettings(session, ini);
        ini.Save(target);
    } catch (const std::exception&) {
        throw Error("Could not write to configuration file " + path + "!");
    }
}

/// Renames a complete file over its target; a failure raises the system's message.
void MoveIntoPlace(const std::string& from, const std::string& to) {
    SetNewFilePermissions(from);
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw Error("Could not write " + to + ": " + ec.message() + ".");
}

// ---- loading ----

/// What the companion stored about one file, for the check after loading.
struct StoredFile {
    std::uint32_t Time = 0;
    /// The file's stamp when saved and the size of the bytes it was read from; absent in
    /// companions written before they were stored.
    std::optional<FileStamp> Stamp;
    std::int64_t ReadSize = -1;
    /// The file was stored as UTF-8 but its converted copy is gone: it is read as it is until
    /// the check converts it anew.
    bool CopyMissing = false;
};

bool Fits(const IntegerList& list, std::int32_t size) {
    return list.FitsText(size);
}

bool Fits(const AlignIndex& index, std::int32_t size) {
    return index.FitsText(size);
}

bool Fits(const TagsCollection& tags, std::int32_t size) {
    for (std::int32_t i = 0; i < tags.Count(); ++i)
        if (!Fits(*tags.Positions(tags.Name(i)), size))
            return false;
    return true;
}

/// Every index of the file is in text order inside it.
bool IndexesFit(const CorpusFile& file) {
    bool fits = true;
    file.Indexes.ForEach(
        [&](const auto& index) { fits = fits && (!index || Fits(*index, file.Stream->Size())); });
    return fits;
}

/// Both sides of an alignment lie in order inside their files.
bool PairFits(const DoubleAlignIndex& pair, const CorpusFile& pivot, const CorpusFile& other) {
    return !pivot.Stream || !other.Stream ||
           (Fits(*pair.PivotIndex, pivot.Stream->Size()) &&
            Fits(*pair.OtherIndex, other.Stream->Size()));
}

/// Drops the damaged indexes of `file` of language `lang`, and the language's alignments, so
/// that the scan and the alignment build them anew.
void DropDamagedFile(Session& session, int lang, CorpusFile& file) {
    session.ui().ShowError("The workspace's indexes of \"" + file.Entry.Name +
                           "\" are damaged; they are built anew.");
    file.Indexes.DropAll();
    session.DropAlignment(lang);
}

/// Drops alignment `k` (languages 1 and k + 2), found damaged, so that it is made anew.
void DropDamagedAlignment(Session& session, int k) {
    auto& pairs = session.AlignPairs[static_cast<std::size_t>(k)];
    if (!pairs)
        return;
    session.ui().ShowError("The workspace's alignment of languages 1 and " + std::to_string(k + 2) +
                           " is damaged; it is made anew.");
    pairs.reset();
}

/// Indexes whose positions are out of order or outside their file are dropped, so that the
/// scan builds them anew.
void DropDamagedIndexes(Session& session) {
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        for (CorpusFile& file : session.Language(lang).Files)
            if (file.Stream && !IndexesFit(file))
                DropDamagedFile(session, lang, file);
}

/// An alignment with a segment out of order or outside its file is dropped and made anew.
void DropDamagedPairs(Session& session) {
    for (int k = 0; k + 1 < session.LanguagesCount; ++k) {
        auto& pairs = session.AlignPairs[k];
        if (!pairs)
            continue;
        const CorpusFiles& pivots = session.Language(0).Files;
        const CorpusFiles& others = session.Language(k + 1).Files;
        bool fits = true;
        for (std::size_t f = 0; f < pairs->size() && fits; ++f) {
            const auto& pair = (*pairs)[f];
            fits = !pair || f >= others.size() || PairFits(*pair, pivots[f], others[f]);
        }
        if (!fits)
            DropDamagedAlignment(session, k);
    }
}

constexpr std::array<std::int64_t, kMaxLanguages> NoFreqLists() {
    std::array<std::int64_t, kMaxLanguages> none{};
    none.fill(-1);
    return none;
}

/// The line lists, span lists and alignments of a workspace opened for a search, read from
/// its companion when a search first reads their file; and its frequency lists, read only when
/// everything is.
class CompanionIndexes final : public StoredIndexes {
public:
    /// `freqAt`: where each language's frequency list waits, -1 where none does.
    CompanionIndexes(Session& session, std::shared_ptr<SynchroStream> bytes,
                     std::string workspacePath,
                     const std::array<std::int64_t, kMaxLanguages>& freqAt)
        : session_(session), bytes_(std::move(bytes)), path_(std::move(workspacePath)),
          freqAt_(freqAt) {}

    /// Reads what a search reads, as far as `wanted` asks: the line and page lists and the
    /// sentences; the sections and paragraphs, which only the alignment reads, wait on.
    bool Read(int file, ListsWanted wanted) override { return ReadAt(file, &wanted); }

    void ReadAll() override {
        std::size_t files = 0;
        for (int lang = 0; lang < session_.LanguagesCount; ++lang)
            files = std::max(files, session_.Language(lang).Files.size());
        for (std::size_t f = 0; f < files; ++f)
            ReadAt(static_cast<int>(f), nullptr);
        // A damaged index was left empty, which fits any file: drop it as an open would.
        for (const auto& [lang, file] : damagedFiles_)
            DropDamagedFile(session_, lang,
                            session_.Language(lang).Files[static_cast<std::size_t>(file)]);
        for (int k : damagedPairs_)
            DropDamagedAlignment(session_, k);
        for (int lang = 0; lang < session_.LanguagesCount; ++lang)
            if (freqAt_[lang] >= 0)
                ReadFreqList(lang);
    }

private:
    using Kinds = std::array<bool, kFileIndexKinds>;
    /// The indexes a search may read, in `FileIndexes::ForEach` order; the sentences last.
    static constexpr Kinds kSearched = {true, true, true, false, false, true};
    static constexpr std::size_t kSentencesKind = kFileIndexKinds - 1;

    /// The indexes of language `lang` that `wanted` names; every one when it is null.
    static Kinds WantedKinds(int lang, const ListsWanted* wanted) {
        Kinds kinds = kSearched;
        if (!wanted) {
            kinds.fill(true);
        } else if (wanted->Language >= 0 && wanted->Language != lang) {
            kinds.fill(false);
        } else {
            kinds[kSentencesKind] = kinds[kSentencesKind] && wanted->Sentences;
        }
        return kinds;
    }

    /// Reads the indexes of file `file` that `wanted` names and its alignments; every index
    /// when `wanted` is null.
    bool ReadAt(int file, const ListsWanted* wanted) {
        std::lock_guard lock(mutex_);
        // The alignments are about as large as the languages' lists together: their pivot
        // sides are read on a second thread meanwhile, their other sides here after the
        // languages' lists. The threads touch different lists of the session.
        std::vector<PairRead> pairs = TakeWaitingPairs(file);
        std::future<void> pivots;
        if (!pairs.empty())
            pivots = std::async(std::launch::async, [this, file, &pairs] {
                for (PairRead& read : pairs)
                    read.PivotSound = ReadImage(*read.Pair->PivotIndex, read.At, SizeOf(0, file));
            });
        bool sound = true;
        for (int lang = 0; lang < session_.LanguagesCount; ++lang)
            sound = ReadFile(lang, file, WantedKinds(lang, wanted)) && sound;
        for (PairRead& read : pairs)
            read.OtherSound = ReadOtherSide(read, file);
        if (pivots.valid())
            pivots.get();
        for (const PairRead& read : pairs)
            sound = KeepPairIfSound(read) && sound;
        return sound;
    }

    /// A waiting alignment being read: where it waited and whether each side is sound. The
    /// pivot side's flag is set on the second thread, the other's here.
    struct PairRead {
        int K;
        DoubleAlignIndex* Pair;
        std::int64_t At;
        bool PivotSound = false;
        bool OtherSound = false;
    };

    /// Alignment `k` of file `file` when it waits; null otherwise.
    DoubleAlignIndex* WaitingPair(int k, int file) const {
        DoubleAlignIndexes* pairs = session_.AlignPairs[static_cast<std::size_t>(k)].get();
        DoubleAlignIndex* pair = pairs && file < std::ssize(*pairs)
                                     ? (*pairs)[static_cast<std::size_t>(file)].get()
                                     : nullptr;
        return pair && pair->StoredAt >= 0 ? pair : nullptr;
    }
    /// The waiting alignments of file `file`, which no longer wait once taken.
    std::vector<PairRead> TakeWaitingPairs(int file) {
        std::vector<PairRead> pairs;
        for (int k = 0; k + 1 < session_.LanguagesCount; ++k)
            if (DoubleAlignIndex* pair = WaitingPair(k, file))
                pairs.push_back({k, pair, std::exchange(pair->StoredAt, -1)});
        return pairs;
    }
    /// The size of file `file` of language `lang`; -1 when it has none.
    std::int32_t SizeOf(int lang, int file) const {
        const CorpusFiles& files = session_.Language(lang).Files;
        const auto f = static_cast<std::size_t>(file);
        return f < files.size() && files[f].Stream ? files[f].Stream->Size() : -1;
    }

    /// Reads the frequency list of language `lang`, which no search reads; one that cannot be
    /// read is dropped, with the open's message, for the next scan to count anew.
    void ReadFreqList(int lang) {
        ConcordConfig& config = session_.Language(lang);
        auto list = NewFreqList(session_, lang);
        try {
            SynchroInStream in(*bytes_, freqAt_[lang]);
            if (list->LoadFromStream(in, session_.ui())) {
                config.FreqList = std::move(list);
                return;
            }
        } catch (const Error& e) {
            session_.ui().ShowError(std::string(e.what()) + " (" + CompanionPath(path_) + ")");
        }
        config.DropFreqList();
    }

    /// Reads one stored image into `index`, checked against a text of `size` bytes; false,
    /// with `index` emptied, when it is damaged.
    template <class Index> bool ReadImage(Index& index, std::int64_t at, std::int32_t size) {
        try {
            // A mapped companion is read in place: the list reads its stored bytes, checked
            // here all the same, and takes a copy only if something changes it.
            const std::string_view mapped = bytes_->MappedBytes();
            if (at >= 0 && static_cast<std::uint64_t>(at) < mapped.size()) {
                if (index.ViewChecked(mapped.substr(static_cast<std::size_t>(at)), bytes_, size))
                    return true;
            } else {
                SynchroInStream in(*bytes_, at);
                if (index.LoadChecked(in, size))
                    return true;
            }
        } catch (const Error&) {
        }
        index.Clear();
        return false;
    }

    bool ReadFile(int lang, int file, const Kinds& wanted) {
        CorpusFiles& files = session_.Language(lang).Files;
        if (file >= std::ssize(files) || !files[static_cast<std::size_t>(file)].Indexes.AnyStored())
            return true;
        CorpusFile& corpusFile = files[static_cast<std::size_t>(file)];
        FileIndexes& indexes = corpusFile.Indexes;
        const std::int32_t size = SizeOf(lang, file);
        bool sound = true;
        std::size_t kind = 0;
        indexes.ForEach([&](auto& index) {
            const bool read = wanted[kind];
            std::int64_t& at = indexes.StoredAt[kind++];
            if (!read || at < 0)
                return;
            // Only lists wait; the tags are read at open.
            if constexpr (std::is_base_of_v<IntegerList, std::remove_cvref_t<decltype(*index)>>)
                if (index)
                    sound = ReadImage(*index, at, size) && sound;
            at = -1;
        });
        if (sound)
            return true;
        indexes.ForEach([](auto& index) {
            if (index)
                index->Clear();
        });
        damagedFiles_.emplace_back(lang, file);
        return false;
    }

    /// Reads the other side of an alignment, stored after its pivot side; false when it is
    /// damaged.
    bool ReadOtherSide(const PairRead& read, int file) {
        try {
            SynchroInStream in(*bytes_, read.At);
            AlignIndex::SkipImage(in);
            return ReadImage(*read.Pair->OtherIndex, in.Position(), SizeOf(read.K + 1, file));
        } catch (const Error&) {
            return false;
        }
    }
    /// Keeps an alignment whose sides are both sound; empties a damaged one for `ReadAll` to
    /// drop.
    bool KeepPairIfSound(const PairRead& read) {
        if (read.PivotSound && read.OtherSound)
            return true;
        read.Pair->PivotIndex->Clear();
        read.Pair->OtherIndex->Clear();
        damagedPairs_.push_back(read.K);
        return false;
    }

    Session& session_;
    std::shared_ptr<SynchroStream> bytes_;
    std::string path_;
    std::array<std::int64_t, kMaxLanguages> freqAt_;
    std::mutex mutex_;
    std::vector<std::pair<int, int>> damagedFiles_;
    std::vector<int> damagedPairs_;
};

class CompanionReader {
public:
    CompanionReader(Session& session, const std::string& path, std::shared_ptr<SynchroStream> bytes,
                    IndexReading reading)
        : session_(session), ui_(session.ui()), path_(path), bytes_(std::move(bytes)),
          deferring_(reading == IndexReading::WhenSearched && bytes_) {}

    /// Reads the companion into the session; false (for an unknown version with a message)
    /// when it is not a workspace companion. Damaged data raise "Stream read error.".
    bool Read(InStream& in);
    /// Drops pair lists that do not fit the files, drops what changed files make stale and
    /// removes the placeholders.
    void Finish();

private:
    void ReadLanguage(InStream& in, int lang, std::int32_t version);
    void ReadFileEntry(InStream& in, int lang, std::int32_t version);
    void AddStoredFile(int lang, const std::string& stored, std::int32_t wordCount, bool isUtf8,
                       const std::string& storedCopy, StoredFile& record);
    void AddPlaceholder(int lang, std::int32_t wordCount);
    void ReadSections(InStream& in, int lang);
    void ReadAlignSections(InStream& in);
    void ReadFileStamps(InStream& in);
    /// The file is as it was saved: its time and, where stored, its stamp and read size.
    bool IsCurrent(const CorpusFile& file, const StoredFile& record) const;
    void DropUnfittingPairs();
    /// Opened for a search, the indexes wait while every file is as saved and nothing is
    /// missing; otherwise they are all read now.
    void KeepIndexesWaiting();
    bool EveryFileCurrent() const;
    template <class Index>
    void DeferIndexColumn(InStream& in, CorpusFiles& files, FileIndexMember<Index> member,
                          std::size_t kind);
    void DeferPairs(InStream& in, DoubleAlignIndexes& pairs);
    void Validate();
    void RefreshFile(int lang, int file, const StoredFile& record);
    void RemovePlaceholders();

    Session& session_;
    Ui& ui_;
    std::string path_;
    std::shared_ptr<SynchroStream> bytes_;
    /// Line lists, span lists, alignments and frequency lists are left waiting in the
    /// companion.
    bool deferring_;
    std::array<std::int64_t, kMaxLanguages> freqAt_ = NoFreqLists();
    std::array<std::vector<StoredFile>, kMaxLanguages> stored_;
};

/// Reads a section name when one follows and it is `name`; otherwise the stream stays.
bool NextSectionIs(InStream& in, const char* name) {
    std::int64_t start = in.Position();
    if (in.Remaining() < 4)
        return false;
    if (ReadString(in) == name)
        return true;
    in.Seek(start);
    return false;
}

bool CompanionReader::Read(InStream& in) {
    bool magic = false;
    try {
        magic = ReadString(in) == kWorkspaceMagic;
    } catch (const Error&) {
    }
    if (!magic) {
        ui_.ShowError("\"" + CompanionPath(path_) + "\" is not a workspace companion file.");
        return false;
    }
    std::int32_t endOffset = ReadInt(in);
    std::int32_t version = ReadInt(in);
    if (version != kWorkspaceVersion && version != kWorkspaceVersionNoUtf8) {
        ui_.ShowError(kUnknownFileVersion);
        return false;
    }
    std::int32_t languages = ReadInt(in);
    // Settings that lost languages (an empty or damaged workspace file) cannot take the
    // companion's data: reading on would drop languages without a word.
    if (languages != session_.LanguagesCount) {
        ui_.ShowError("The workspace \"" + path_ + "\" is damaged: its companion holds " +
                      std::to_string(languages) + " languages where its settings name " +
                      std::to_string(session_.LanguagesCount) + ".");
        return false;
    }
    for (int lang = 0; lang < languages; ++lang)
        ReadLanguage(in, lang, version);
    in.Seek(endOffset);
    ReadAlignSections(in);
    if (NextSectionIs(in, kFileStampsSection))
        ReadFileStamps(in);
    if (in.Remaining() > 0)
        ReadWordIndexSections(in, session_, bytes_, CompanionPath(path_));
    return true;
}

void CompanionReader::ReadLanguage(InStream& in, int lang, std::int32_t version) {
    if (ReadString(in) != kFilesSection)
        throw Error(kStreamReadError);
    std::int32_t minEntryBytes = version == kWorkspaceVersion ? 16 : 12;
    std::int32_t count = ReadCount(in, minEntryBytes);
    for (std::int32_t i = 0; i < count; ++i)
        ReadFileEntry(in, lang, version);
    ReadSections(in, lang);
}

void CompanionReader::ReadFileEntry(InStream& in, int lang, std::int32_t version) {
    std::string stored = ReadString(in);
    std::int32_t wordCount = ReadInt(in);
    StoredFile record;
    record.Time = static_cast<std::uint32_t>(ReadInt(in));
    bool isUtf8 = version == kWorkspaceVersion && ReadBool(in);
    std::string storedCopy = isUtf8 ? ReadString(in) : std::string();
    AddStoredFile(lang, stored, wordCount, isUtf8, storedCopy, record);
    stored_[lang].push_back(record);
}

void CompanionReader::AddStoredFile(int lang, const std::string& stored, std::int32_t wordCount,
                                    bool isUtf8, const std::string& storedCopy,
                                    StoredFile& record) {
    std::string name = ResolveStoredName(stored, path_);
    if (!IsFile(name)) {
        ui_.ShowError("File \"" + stored + "\" not found.");
        AddPlaceholder(lang, wordCount);
        return;
    }
    std::string readPath = isUtf8 ? ResolveStoredName(storedCopy, path_) : name;
    if (isUtf8 && !IsFile(readPath)) {
        record.CopyMissing = true;
        isUtf8 = false;
        readPath = name;
    }
    try {
        session_.Language(lang).AddFile({name, isUtf8, wordCount, readPath});
    } catch (const Error& e) {
        ui_.ShowError(e.what());
        AddPlaceholder(lang, wordCount);
    }
}

void CompanionReader::AddPlaceholder(int lang, std::int32_t wordCount) {
    ConcordConfig& config = session_.Language(lang);
    config.Files.push_back(CorpusFile::Placeholder(wordCount));
}

/// Where a stored frequency list starts, after moving `in` past it by the end offset it begins
/// with.
std::int64_t SkipFreqList(InStream& in) {
    const std::int64_t at = in.Position();
    const std::int32_t end = ReadInt(in);
    if (end < at + 8 || end > in.Size())
        throw Error(kStreamReadError);
    in.Seek(end);
    return at;
}

void CompanionReader::ReadSections(InStream& in, int lang) {
    ConcordConfig& config = session_.Language(lang);
    // `kind` is the index's place in `FileIndexes::ForEach` order.
    auto load = [&](const char* name, auto member, std::size_t kind) {
        if (!NextSectionIs(in, name))
            return;
        if (deferring_)
            DeferIndexColumn(in, config.Files, member, kind);
        else
            LoadIndexColumn(in, ui_, config.Files, member);
    };
    load("LINES", &FileIndexes::Lines, 0);
    load("PAGES", &FileIndexes::Pages, 1);
    if (NextSectionIs(in, "TAGS"))
        LoadIndexColumn(in, ui_, config.Files, &FileIndexes::Tags);
    if (NextSectionIs(in, "FREQUENCY")) {
        auto list = NewFreqList(session_, lang);
        if (deferring_) {
            // A search reads no frequency list: it waits, present but empty.
            freqAt_[lang] = SkipFreqList(in);
            config.FreqList = std::move(list);
        } else if (list->LoadFromStream(in, ui_)) {
            config.FreqList = std::move(list);
        }
    }
    load("HEADINGS", &FileIndexes::Sections, 3);
    load("PARAGRAPHS", &FileIndexes::Paragraphs, 4);
    load("SENTENCES", &FileIndexes::Sentences, 5);
}

/// Where a stored image starts, after moving `in` past it; -1 for the image of an index not
/// built.
template <class Index> std::int64_t SkipStoredImage(InStream& in) {
    const std::int64_t at = in.Position();
    if (ReadInt(in) < 0)
        return -1;
    in.Seek(at);
    Index::SkipImage(in);
    return at;
}

/// Like `LoadIndexColumn`, but each file's index is left empty, waiting where its image lies.
template <class Index>
void CompanionReader::DeferIndexColumn(InStream& in, CorpusFiles& files,
                                       FileIndexMember<Index> member, std::size_t kind) {
    std::vector<std::int64_t> images;
    bool known = ReadIndexBlock(in, ui_, [&images](InStream& s, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            images.push_back(SkipStoredImage<Index>(s));
    });
    bool fits = known && images.size() == files.size();
    for (std::size_t f = 0; f < files.size(); ++f) {
        FileIndexes& indexes = files[f].Indexes;
        const bool waits = fits && images[f] >= 0;
        indexes.*member = waits ? std::make_unique<Index>() : nullptr;
        indexes.StoredAt[kind] = waits ? images[f] : -1;
    }
}

/// Like `DoubleAlignIndexes::LoadFromStream`, but each pair is left empty, waiting where its
/// image lies.
void CompanionReader::DeferPairs(InStream& in, DoubleAlignIndexes& pairs) {
    ReadIndexBlock(in, ui_, [&pairs](InStream& s, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int64_t at = s.Position();
            const bool pivot = SkipStoredImage<AlignIndex>(s) >= 0;
            const bool other = SkipStoredImage<AlignIndex>(s) >= 0;
            auto& pair = pairs.emplace_back();
            if (pivot && other) {
                pair = std::make_unique<DoubleAlignIndex>();
                pair->StoredAt = at;
            }
        }
    });
}

void CompanionReader::ReadAlignSections(InStream& in) {
    while (in.Remaining() > 0) {
        std::string name = ReadString(in);
        if (name.empty())
            return;
        auto find = [&](const auto& names) {
            return std::find(names.begin(), names.end(), name) - names.begin();
        };
        if (auto k = find(kAlignSections); k < std::ssize(kAlignSections)) {
            auto pairs = std::make_unique<DoubleAlignIndexes>();
            session_.AlignPairs[k].reset();
            if (deferring_)
                DeferPairs(in, *pairs);
            else
                pairs->LoadFromStream(in, ui_);
            session_.AlignPairs[k] = std::move(pairs);
        } else if (find(kParaAlignSections) < std::ssize(kParaAlignSections)) {
            DoubleAlignIndexes{}.LoadFromStream(in, ui_);
        } else {
            throw Error(kStreamReadError);
        }
    }
}

void CompanionReader::ReadFileStamps(InStream& in) {
    constexpr std::int64_t kStampBytes = 24;
    for (int lang = 0; lang < session_.LanguagesCount; ++lang) {
        std::int32_t count = ReadCount(in, kStampBytes);
        for (std::int32_t f = 0; f < count; ++f) {
            FileStamp stamp;
            stamp.Size = ReadInt64(in);
            stamp.ModifiedNs = ReadInt64(in);
            std::int64_t readSize = ReadInt64(in);
            if (f < std::ssize(stored_[lang])) {
                stored_[lang][f].Stamp = stamp;
                stored_[lang][f].ReadSize = readSize;
            }
        }
    }
}

void CompanionReader::Finish() {
    DropUnfittingPairs();
    if (deferring_)
        KeepIndexesWaiting();
    DropDamagedIndexes(session_);
    DropDamagedPairs(session_);
    Validate();
    RemovePlaceholders();
}

void CompanionReader::DropUnfittingPairs() {
    for (int lang = 0; lang < session_.LanguagesCount; ++lang)
        stored_[lang].resize(session_.Language(lang).Files.size());
    // A pair list belongs to a language that exists and has one entry per pivot file.
    std::size_t pivotFiles = session_.LanguagesCount > 0 ? session_.Language(0).Files.size() : 0;
    for (int k = 0; k < kMaxLanguages - 1; ++k) {
        auto& pairs = session_.AlignPairs[k];
        if (pairs && (k + 1 >= session_.LanguagesCount || pairs->size() != pivotFiles))
            pairs.reset();
    }
}

void CompanionReader::KeepIndexesWaiting() {
    session_.Stored = std::make_unique<CompanionIndexes>(session_, bytes_, path_, freqAt_);
    if (!EveryFileCurrent() || session_.IndexMissing() || !session_.CorpusComplete(false))
        session_.ReadAllStoredIndexes();
}

bool CompanionReader::EveryFileCurrent() const {
    for (int lang = 0; lang < session_.LanguagesCount; ++lang) {
        const CorpusFiles& files = session_.Language(lang).Files;
        for (std::size_t f = 0; f < files.size(); ++f)
            if (!files[f].Stream || !IsCurrent(files[f], stored_[lang][f]))
                return false;
    }
    return true;
}

void CompanionReader::Validate() {
    for (int lang = 0; lang < session_.LanguagesCount; ++lang) {
        ConcordConfig& config = session_.Language(lang);
        for (int f = 0; f < config.FileCount(); ++f)
            if (!IsCurrent(config.Files[f], stored_[lang][f]))
                RefreshFile(lang, f, stored_[lang][f]);
    }
}

bool CompanionReader::IsCurrent(const CorpusFile& file, const StoredFile& record) const {
    const std::string& name = file.Entry.Name;
    auto time = name.empty() ? std::nullopt : PackedFileTime(name);
    if (!time || record.CopyMissing || !SameFileTime(record.Time, *time))
        return false;
    if (!record.Stamp)
        return true;
    auto stamp = RegularFileStamp(name);
    const std::int64_t moved = stamp ? stamp->ModifiedNs - record.Stamp->ModifiedNs : 0;
    return stamp && stamp->Size == record.Stamp->Size &&
           (moved == 0 || moved == kOneHourNs || moved == -kOneHourNs) && file.Stream &&
           file.Stream->Size() == record.ReadSize;
}

/// A file changed since the save (or missing): its indexes, its language's frequency list and
/// word counts and the language's alignments go; a UTF-8 file is converted anew.
void CompanionReader::RefreshFile(int lang, int file, const StoredFile& record) {
    ConcordConfig& config = session_.Language(lang);
    const CorpusFileEntry& entry = config.Files[file].Entry;
    config.Files[file].Indexes.DropAll();
    if (!entry.Name.empty() && (entry.IsUtf8 || record.CopyMissing)) {
        SetFileUtf8(session_, lang, file, false);
        SetFileUtf8(session_, lang, file, true);
    }
    config.DropFreqList();
    session_.DropAlignment(lang);
}

void CompanionReader::RemovePlaceholders() {
    for (int lang = 0; lang < session_.LanguagesCount; ++lang) {
        ConcordConfig& config = session_.Language(lang);
        for (int f = config.FileCount() - 1; f >= 0; --f)
            if (config.Files[f].Entry.Name.empty())
                config.RemoveFile(f, session_.TempDir);
    }
}

/// The companion opened a second time, for the word index to read from when searches need it;
/// null when it cannot be opened, which leaves the word index unused.
std::shared_ptr<SynchroStream> OpenCompanionBytes(const std::string& companion) {
    try {
        return std::make_shared<FileSynchroStream>(companion);
    } catch (const Error&) {
        return nullptr;
    }
}

} // namespace

std::string CompanionPath(const std::string& workspacePath) {
    return fs::path(workspacePath).replace_extension(".BIN").string();
}

std::string StoredName(const std::string& path, const std::string& workspacePath) {
    std::string full = fs::absolute(path).lexically_normal().string();
    std::string folder = WorkspaceFolder(workspacePath);
    if (Upper(full).starts_with(Upper(folder)))
        return full.substr(folder.size());
    return full;
}

std::string ResolveStoredName(const std::string& stored, const std::string& workspacePath) {
    std::string folder = WorkspaceFolder(workspacePath);
    auto placed = [&](const std::string& name) {
        bool full = name.starts_with('/') || (name.size() >= 2 && name[1] == ':');
        return full ? name : folder + name;
    };
    // Tried as written first: here a "\\" may be part of a file's name.
    if (std::string asWritten = placed(stored); IsFile(asWritten))
        return asWritten;
    std::string name = stored;
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string candidate = placed(name);
    if (IsFile(candidate))
        return candidate;
    std::string inFolder = folder + name.substr(name.find_last_of('/') + 1);
    return IsFile(inFolder) ? inFolder : candidate;
}

bool SameFileTime(std::uint32_t stored, std::uint32_t present) {
    std::int64_t difference = std::int64_t{stored} - std::int64_t{present};
    return difference == 0 || difference == kOneHourPacked || difference == -kOneHourPacked;
}

bool SaveWorkspace(Session& session, const std::string& path) {
    Ui& ui = session.ui();
    WaitCursor wait(ui);
    // Every index is written whole, so none may still wait in the old companion.
    session.ReadAllStoredIndexes();
    if (!MoveConvertedCopies(session, path)) {
        ui.ShowError(kCantSaveConverted);
        return false;
    }
    // Both files are written completely beside their targets before either replaces the old
    // workspace, so a failure leaves the previous workspace whole.
    std::string companion = CompanionPath(path);
    std::string folder = WorkspaceFolder(path);
    std::string newCompanion = TempFileName(folder, ".workspace-");
    std::string newSettings = TempFileName(folder, ".workspace-");
    try {
        if (newCompanion.empty() || newSettings.empty())
            throw Error("Unable to create file: " + companion + ".");
        WriteCompanion(session, path, newCompanion);
        WriteWorkspaceSettings(session, path, newSettings);
        // Another save to the same folder moves its pair in before or after this one, never
        // between the two moves, so a workspace and its companion always belong together.
        FolderLock lock(folder);
        MoveIntoPlace(newCompanion, companion);
        MoveIntoPlace(newSettings, path);
        RemoveUnusedCopies(session, path);
        return true;
    } catch (const Error& e) {
        ui.ShowError(e.what());
    }
    std::error_code ignored;
    fs::remove(newCompanion, ignored);
    fs::remove(newSettings, ignored);
    return false;
}

bool RefuseSaveAsCurrent(const Session& session, const std::string& path) {
    if (path != session.CurrentWorkspace)
        return false;
    session.ui().ShowError(kOverwriteCurrentWorkspace);
    return true;
}

std::vector<std::string> RecentWorkspaceChoices(const Session& session) {
    std::vector<std::string> choices;
    for (const std::string& path : session.RecentWorkspaces)
        if (path != session.CurrentWorkspace)
            choices.push_back(path);
    return choices;
}

bool LoadWorkspace(Session& session, const std::string& path, IndexReading reading) {
    Ui& ui = session.ui();
    WaitCursor wait(ui);
    std::string companion = CompanionPath(path);
    std::ifstream file;
    std::shared_ptr<SynchroStream> bytes;
    {
        // Both files are taken between saves, never from two of them.
        FolderLock lock(WorkspaceFolder(path));
        ReadSettings(session, path);
        file = OpenRegularFile(companion, std::numeric_limits<std::int64_t>::max());
        bytes = OpenCompanionBytes(companion);
    }
    session.CurrentWorkspace = path;
    if (!file) {
        ui.ShowInformation("Unable to open file: " + companion + ".");
        return false;
    }
    FileInStream in(file);
    return ReadCompanion(session, path, in, std::move(bytes), reading);
}

bool ReadCompanion(Session& session, const std::string& workspacePath, InStream& in,
                   std::shared_ptr<SynchroStream> bytes, IndexReading reading) {
    CompanionReader reader(session, workspacePath, std::move(bytes), reading);
    bool loaded = false;
    try {
        loaded = reader.Read(in);
    } catch (const Error& e) {
        session.ui().ShowError(std::string(e.what()) + " (" + CompanionPath(workspacePath) + ")");
    }
    reader.Finish();
    return loaded;
}

} // namespace tavrinel
