/*
 * Moves the settings between the Session and an INI file. Each key list is a template over an `Io`
 * object, so one list drives both a `KeyReader`, which is given a target and an object of
 * defaults, and a `KeyWriter`. `Checked` keys add a predicate on the value. Per-language values
 * live in sections whose names end in the language index, and the lists of watched tags, meta
 * tags, headings and stop words each have a read/write pair that keeps names, counts and entries
 * in step. `ReadSettings` resets the languages to the stored count before reading each one, then
 * clamps the last used language. Start-up values, recent workspaces and window placements are
 * patched into the existing file on the write path, and their failures are ignored.
 */
#include "session/settings.h"

#include "base/text_utils.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/ui.h"
#include "session/session.h"
#include "settings/settings_keys.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace tavrinel {
namespace {

// Holds the session-wide keys; with a language suffix it also names each language's general
// section.
constexpr const char* kGeneral = "GeneralConfiguration";
constexpr const char* kTagSettings = "Tag Settings";
constexpr const char* kWordTagSettings = "Word Tag Settings";

/// A per-language section: the base name, a period and the language index in two digits.
std::string LanguageSection(const std::string& base, int index) {
    // The format's precision gives at least two digits: index 0 gives ".00" and 3 gives ".03", so
    // `LanguageSection("StopList", 1)` is "StopList.01".
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%.2d", index);
    return base + suffix;
}

// Each watched tag's start and stop strings sit in a section named after the tag. Two tags with
// the same name share one section, so writing the second overwrites the first.
std::string WatchedSection(const std::string& name) {
    return "Watched." + name;
}

// For example, name "Intro" and index 2 give "Heading.Intro.02".
std::string HeadingSection(const std::string& name, int index) {
    return LanguageSection("Heading." + name, index);
}

// Predicate for character keys: a NUL character fails the check.
const auto kNotNul = [](char c) { return c != '\0'; };

/// Keys of the session itself (the start-up values have their own list).
template <class Io> void SessionKeys(Io& io) {
    io.Section(kGeneral);
    io("ConcordancePath", &Session::ConcordancePath);
    io("FreqPath", &Session::FreqPath);
    io("CorpusFreqPath", &Session::CorpusFreqPath);
    // Only 10, 20 and 30 pass. 25 fails the multiple-of-ten test and 40 fails the upper bound.
    io.Checked("BigContextSize", &Session::BigContextSize,
               [](std::int32_t size) { return size % 10 == 0 && size >= 10 && size <= 30; });
    io("KeepLinesPages", &Session::KeepLinesPages);
    io("KeepWatchedTags", &Session::KeepWatchedTags);
    io("KeepFrequency", &Session::KeepFrequency);
    io("KeepSegmentIndexes", &Session::KeepSegmentIndexes);
    io("KeepWordIndex", &Session::KeepWordIndex);
    io.Section("GlobalHotWordsConfiguration");
    io.Checked("MinHitsForHotWords", &Session::MinHitsForHotWords, InRange(1, INT32_MAX));
    io.Checked("MaxHotWordsCandidates", &Session::MaxHotWordsCandidates, InRange(1, INT32_MAX));
    io.Checked("TranslationPasses", &Session::TranslationPasses, InRange(1, 30));
}

// Read at start-up and patched in place by `WriteStartupValues`. "RecentWorkspaces" also has a
// list of its own, so `WriteRecentWorkspaces` can save it without the other keys.
template <class Io> void StartupKeys(Io& io) {
    io.Section(kGeneral);
    io("WorkspacePath", &Session::WorkspacePath);
    io("RecentWorkspaces", &Session::RecentWorkspaces);
    io("SaveOnExit", &Session::SaveOnExit);
}

template <class Io> void RecentWorkspacesKeys(Io& io) {
    io.Section(kGeneral);
    io("RecentWorkspaces", &Session::RecentWorkspaces);
}

template <class Io> void CommonKeys(Io& io) {
    using C = CommonConcordConfig;
    io.Section(kGeneral);
    // The common config keeps only the "Col" sort options; each language stores both sort sets in
    // its AdvancedSort section.
    io.Sort("Col", &C::ColSortOptions, true);
    io.Section("ConcordanceConfiguration");
    io("LastUsedLanguage", &C::LastUsedLanguage);
    // A maximum of 0 passes here, but the frequency of hits must be at least 1.
    io.Checked("MaximumHits", &C::MaximumHits, InRange(0, INT32_MAX));
    io.Checked("FrequencyOfHits", &C::FrequencyOfHits, InRange(1, INT32_MAX));
    io.Checked("ContextType", &C::ContextType,
               InRange(ContextKind::Characters, ContextKind::Segments));
    // Four sizes are stored, each indexed by its kind. `ContextKind::Segments` passes the
    // `ContextType` check but has no size key.
    io("ContextChars", &C::ContextSizes, Index(ContextKind::Characters));
    io("ContextWords", &C::ContextSizes, Index(ContextKind::Words));
    io("ContextLines", &C::ContextSizes, Index(ContextKind::Lines));
    io("ContextSentences", &C::ContextSizes, Index(ContextKind::Sentences));
    io("WildCard0orMore", &C::WildCard0orMore);
    io("WildCard0or1", &C::WildCard0or1);
    io("WildCardExactly1", &C::WildCardExactly1);
    io("WildCardMatchWords", &C::WildCardMatchWords);
    io("MatchWordsLo", &C::MatchWordsLo);
    io("MatchWordsHi", &C::MatchWordsHi);
    io("IgnoreCase", &C::IgnoreCase);
    io("UseSkipEqualChars", &C::UseSkipEqualChars);
    io("RegularExpressions", &C::RegularExpressions);
    io("SentenceMode", &C::SentenceMode);
    io("TagSearch", &C::TagSearch);
    io("TagSearchSeparator", &C::TagSearchSeparator);
    io.Section("AlignFormat");
    io.Checked("Format", &C::AlignFormat,
               InRange(AlignFormatKind::TextFormat, AlignFormatKind::StartStop));
    io("Delimiter", &C::AlignDelimiter);
    io("Start", &C::AlignStart);
    io("Stop", &C::AlignStop);
    io("Attrib", &C::AlignAttrib);
    io.Section(kTagSettings);
    io.Checked("TagStart", &C::TagStart, kNotNul);
    io.Checked("TagStop", &C::TagStop, kNotNul);
    io("PageSeparator", &C::PageSeparator);
    io("ShowLines", &C::ShowLines);
    io("ShowPages", &C::ShowPages);
    io("RelativeLines", &C::RelativeLines);
    io.Section(kWordTagSettings);
    io.Checked("WordTag", &C::WordTag, InRange(WordTagMode::None, WordTagMode::StartStrings));
    io.Checked("wTagDelimiter", &C::WordTagDelimiter, kNotNul);
    io("wTagStop", &C::WordTagStop);
    io("wTagBefore", &C::WordTagBefore);
    io("wTagStarts", &C::WordTagStarts);
    io.Section("CorpusExport");
    io("exportDir", &C::ExportDir);
    io("exportFilePrefix", &C::ExportFilePrefix);
    // Accepts 1, 3, 4 and 5. The values 0, 2 and anything above 5 fail.
    io.Checked("exportAlignFormat", &C::ExportAlignFormat,
               [](std::uint8_t format) { return format == 1 || (format >= 3 && format <= 5); });
    io("exportTag", &C::ExportTag);
    io("exportAttribute", &C::ExportAttribute);
    io("exportFile", &C::ExportFile);
    io("exportKeepEmpty", &C::ExportKeepEmpty);
    io("exportKeepLineBreaks", &C::ExportKeepLineBreaks);
    io("exportKeepTags", &C::ExportKeepTags);
    io("exportHeader", &C::ExportHeader);
    io("exportUtf8", &C::ExportUtf8);
}

// Slot i reads and writes under `kFontKeys[i]`, so this order must follow `FontSlot`. The array is
// sized by `FontSlot::Count`, so more names than slots fails to compile.
constexpr const char* kFontKeys[Index(FontSlot::Count)] = {
    "SystemFont",  "CorpusFont",        "NormalFont",    "HiliteFont",   "CollocatesFont",
    "ContextFont", "ContextHiliteFont", "FrequencyFont", "HotWordsFont",
};

/// Key names of the three per-syntax histories under a base name: text, regex, tag.
constexpr const char* kSyntaxSuffixes[3] = {"", "Grep", "Tag"};

// For base "Left" this gives the keys "Left", "LeftGrep" and "LeftTag", stored at indexes 0, 1 and
// 2 of the histories.
template <class Io>
void SyntaxHistoryKeys(Io& io, const char* base, SyntaxHistories LanguageView::*field) {
    for (std::size_t syntax = 0; syntax < 3; ++syntax)
        io(std::string(base) + kSyntaxSuffixes[syntax], field, syntax);
}

// The same key name, such as "NonWordChars", appears in several sections. Each key goes to the
// section set by the latest `Section` call, so these calls must stay in this order.
template <class Io> void LanguageKeys(Io& io, int index) {
    using L = ConcordConfig;
    io.Section(LanguageSection(kGeneral, index));
    io("CorpusPath", &L::CorpusPath);
    io("StopListPath", &L::StopListPath);
    for (std::size_t slot = 0; slot < Index(FontSlot::Count); ++slot)
        io(kFontKeys[slot], &L::Fonts, slot);
    io.Section(LanguageSection("ConcordanceConfiguration", index));
    io("NonWordChars", &L::NonWordChars);
    io("SkippingChars", &L::SkippingChars);
    io("EqualChars", &L::EqualChars);
    io.Section(LanguageSection("DelimiterHistory", index));
    io("NonWordChars", &L::DelimiterHistory);
    io.Section(LanguageSection("SkippingHistory", index));
    io("SkippingChars", &L::SkippingHistory);
    io.Section(LanguageSection("EqualHistory", index));
    io("EqualChars", &L::EqualHistory);
    // This section holds the three search histories, the heading, left and right histories, and
    // the last heading.
    io.Section(LanguageSection("SearchHistory", index));
    io("Search", &L::SearchTextHistory);
    io("Grep", &L::SearchGrepHistory);
    io("Tag", &L::SearchTagHistory);
    SyntaxHistoryKeys(io, "Heading", &L::HeadingHistory);
    SyntaxHistoryKeys(io, "Left", &L::LeftHistory);
    SyntaxHistoryKeys(io, "Right", &L::RightHistory);
    io("LastHeading", &L::LastHeading);
    io.Section(LanguageSection("FullSentence", index));
    io("SentDelimiters", &L::SentDelimiters);
    io("SentDelimitersPath", &L::SentDelimitersPath);
    io("SmartAbbrDetect", &L::SmartAbbrDetect);
    io("includeTrailingQuotes", &L::IncludeTrailingQuotes);
    io.Section(LanguageSection("TextFormat", index));
    io.Checked("HeadingFormat", &L::HeadingFormat,
               InRange(HeadingFormatKind::Markers, HeadingFormatKind::RegExp));
    io("HStart", &L::HStart);
    io("HStop", &L::HStop);
    io("HPattern", &L::HPattern);
    io.Checked("ParagraphFormat", &L::ParagraphFormat,
               InRange(ParagraphFormatKind::Markers, ParagraphFormatKind::Indented));
    io("PStart", &L::PStart);
    io("PStop", &L::PStop);
    io.Checked("SentenceFormat", &L::SentenceFormat,
               InRange(SentenceFormatKind::Markers, SentenceFormatKind::Automatic));
    io("SStart", &L::SStart);
    io("SStop", &L::SStop);
    io.Section(LanguageSection("AdvancedSort", index));
    io.Sort("", &L::SortOptions, false);
    io.Sort("Col", &L::ColSortOptions, true);
    io.Section(LanguageSection("LanguageHotWordsConfiguration", index));
    io("RankFunctionThreshold", &L::RankFunctionThreshold);
    io("ParadigmOption", &L::ParadigmOption);
    io("ParadigmThreshold", &L::ParadigmThreshold);
    io("ParadigmRankThreshold", &L::ParadigmRankThreshold);
    io.Section(LanguageSection("AlignmentMarkers", index));
    io("HiliteNumbers", &L::HiliteNumbers);
    io("Markers", &L::Markers);
}

std::string FreqSection(int index) {
    return LanguageSection("FrequencyConfiguration", index);
}

// Frequency settings belong to `Session::FreqSettings`, not to the language config. Their section
// also holds the stop list's file name.
template <class Io> void FreqKeys(Io& io, int index) {
    using F = FreqSettings;
    io.Section(FreqSection(index));
    io("MinimumFrequency", &F::MinimumFrequency);
    io("MaximumFrequency", &F::MaximumFrequency);
    io("MaximumLines", &F::MaximumLines);
    io("CollocateSpan", &F::CollocateSpan);
    io("CollocHighLightTop", &F::CollocHighLightTop);
    io("IgnoreCase", &F::IgnoreCase);
    io("SkipTags", &F::SkipTags);
    io("CountAllWords", &F::CountAllWords);
}

// A missing key reads as an empty list.
std::vector<std::string> ReadList(const IniFile& ini, const std::string& section,
                                  const char* base) {
    return ReadValue(ini, section, base, std::vector<std::string>());
}

// ----- watched tags and meta tags

std::vector<WatchedTag> ReadWatchedTags(const IniFile& ini) {
    // The count defaults to 1 when absent; a missing names list then has size 0, so no tags are
    // read.
    int count = ini.ReadInteger(kTagSettings, "WatchedNamesCount", 1);
    auto names = ReadList(ini, kTagSettings, "WatchedNames");
    std::vector<WatchedTag> tags;
    // All or nothing: a count of 3 with only 2 names gives no tags at all. Names beyond the count
    // are ignored.
    if (count < 0 || names.size() < static_cast<std::size_t>(count))
        return tags;
    for (int i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        // Missing start or stop strings read as empty.
        tags.push_back({name, ini.ReadString(WatchedSection(name), "TagStart", ""),
                        ini.ReadString(WatchedSection(name), "TagStop", "")});
    }
    return tags;
}

void WriteWatchedTags(const std::vector<WatchedTag>& tags, IniFile& ini) {
    // A name that reads back empty would shift the list against its count and lose every tag.
    std::vector<std::string> names;
    for (const WatchedTag& tag : tags) {
        if (TrimSpaces(tag.Name).empty())
            continue;
        names.push_back(tag.Name);
        ini.WriteString(WatchedSection(tag.Name), "TagStart", tag.StartTag);
        ini.WriteString(WatchedSection(tag.Name), "TagStop", tag.StopTag);
    }
    // The count written equals the number of names written, so the read side's size test passes.
    ini.WriteInteger(kTagSettings, "WatchedNamesCount", static_cast<std::int64_t>(names.size()));
    WriteValue(ini, kTagSettings, "WatchedNames", names);
}

using MetaTagList = std::vector<std::pair<std::string, std::vector<std::string>>>;

MetaTagList ReadMetaTags(const IniFile& ini) {
    // The count defaults to 0 here, unlike the watched tags' default of 1.
    int count = ini.ReadInteger(kWordTagSettings, "MetaTagNamesCount", 0);
    auto names = ReadList(ini, kWordTagSettings, "MetaTagNames");
    auto strings = ReadList(ini, kWordTagSettings, "MetaTagStrings");
    MetaTagList metaTags;
    // If either list is shorter than the count, the whole group is dropped.
    if (count < 0 || names.size() < static_cast<std::size_t>(count) ||
        strings.size() < static_cast<std::size_t>(count))
        return metaTags;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        // Entries whose name or text is blank after trimming are skipped, so fewer groups than the
        // count can result. Names are kept in trimmed form.
        std::string name = TrimSpaces(names[i]);
        std::string text = TrimSpaces(strings[i]);
        if (!name.empty() && !text.empty())
            metaTags.emplace_back(name, SplitWordTags(text));
    }
    return metaTags;
}

void WriteMetaTags(const MetaTagList& metaTags, IniFile& ini) {
    // Only groups that read back are written, so that names and strings stay in step.
    std::vector<std::string> names, strings;
    for (const auto& [name, tags] : metaTags) {
        // The test is made on the joined text, matching the read side, which trims the stored
        // string before splitting.
        std::string text = JoinWordTags(tags);
        if (TrimSpaces(name).empty() || TrimSpaces(text).empty())
            continue;
        names.push_back(name);
        strings.push_back(text);
    }
    ini.WriteInteger(kWordTagSettings, "MetaTagNamesCount",
                     static_cast<std::int64_t>(names.size()));
    WriteValue(ini, kWordTagSettings, "MetaTagNames", names);
    WriteValue(ini, kWordTagSettings, "MetaTagStrings", strings);
}

// ----- languages

/// The stored language, or the user's default language when the stored one is not installed.
void ReadLanguageId(ConcordConfig& config, const IniFile& ini, int index) {
    std::string section = LanguageSection(kGeneral, index);
    LanguageId fallback = UserDefaultLanguage();
    std::string fallbackName = GetLanguageName(fallback);
    // An empty name for the user's default language is stored as "<undefined>".
    if (fallbackName.empty())
        fallbackName = "<undefined>";
    auto id = static_cast<LanguageId>(
        ini.ReadInteger(section, "Language", static_cast<std::int32_t>(fallback)));
    std::string name = ini.ReadString(section, "LanguageName", fallbackName);
    // An id equal to the fallback is kept together with its stored name. Any other id that is not
    // installed replaces both id and name with the fallback.
    if (id != fallback && !IsInstalled(id)) {
        id = fallback;
        name = fallbackName;
    }
    config.SetLanguage(id, name);
}

std::vector<std::pair<std::string, HeadRecord>> ReadHeadings(const IniFile& ini, int index) {
    std::vector<std::pair<std::string, HeadRecord>> headings;
    // Names come from "Headings.NN", and each record from "Heading.<name>.NN". A record that
    // `IsComplete` rejects is dropped.
    for (const std::string& name : ReadList(ini, LanguageSection("Headings", index), "Names")) {
        std::string section = HeadingSection(name, index);
        HeadRecord record{
            ini.ReadString(section, "HeadStart", ""), ini.ReadString(section, "HeadStop", ""),
            ini.ReadString(section, "TextStart", ""), ini.ReadString(section, "TextStop", "")};
        if (record.IsComplete())
            headings.emplace_back(name, std::move(record));
    }
    return headings;
}

void WriteHeadings(const ConcordConfig& config, int index, IniFile& ini) {
    std::vector<std::string> names;
    // Every definition is written as it stands; on the next read, `ReadHeadings` drops those that
    // `IsComplete` rejects.
    for (const auto& [name, record] : config.HeadingDefinitions) {
        names.push_back(name);
        std::string section = HeadingSection(name, index);
        ini.WriteString(section, "HeadStart", record.HeadStart);
        ini.WriteString(section, "HeadStop", record.HeadStop);
        ini.WriteString(section, "TextStart", record.TextStart);
        ini.WriteString(section, "TextStop", record.TextStop);
    }
    WriteValue(ini, LanguageSection("Headings", index), "Names", names);
}

std::string ExceptionsSection(int index) {
    return LanguageSection("SentDelimitersExcepts", index);
}
std::string StopListSection(int index) {
    return LanguageSection("StopList", index);
}

/// Sentence exceptions are kept case-folded through the language's case table.
std::vector<std::string> ReadSentExceptions(const ConcordConfig& config, const IniFile& ini,
                                            int index) {
    auto words = ReadList(ini, ExceptionsSection(index), "Word");
    // Each byte is folded through `LowerCaseMap`. The unsigned char cast keeps bytes above 127
    // from becoming negative indexes.
    for (std::string& word : words)
        for (char& c : word)
            c = static_cast<char>(config.LowerCaseMap[static_cast<unsigned char>(c)]);
    return words;
}

void ReadStopList(ConcordConfig& config, const IniFile& ini, int index, Ui& ui) {
    // With a file name, the words load from that file through the language's code page table, and
    // the StopList section is not read. Without one, the words come from that section and the list
    // is set active.
    std::string file = ini.ReadString(FreqSection(index), "StopListFileName", "");
    config.StopList.SetFileName(file);
    if (!file.empty()) {
        config.StopList.LoadFromFile(&LanguageCodePageTable(config.Language), ui);
        return;
    }
    config.StopList.Words = ReadList(ini, StopListSection(index), "Word");
    config.StopList.SetActive(true);
}

void WriteStopList(const StopList& stopList, int index, IniFile& ini) {
    // The file name is always written, even when empty, so that reading picks the same source.
    ini.WriteString(FreqSection(index), "StopListFileName", stopList.FileName);
    if (!stopList.FileName.empty())
        return;
    // Words of no file are kept here; an emptied list leaves none behind.
    ini.EraseSection(StopListSection(index));
    WriteValue(ini, StopListSection(index), "Word", stopList.Words);
}

void ReadLanguage(Session& session, const IniFile& ini, int index) {
    ConcordConfig& config = session.Language(index);
    // The language id comes first: the stop list load at the end passes `config.Language` to pick
    // its code page table.
    ReadLanguageId(config, ini, index);
    // The reader's defaults are the config's own current values, which `ResetLanguages` has just
    // made fresh.
    KeyReader<ConcordConfig> reader(ini, config, config);
    LanguageKeys(reader, index);
    config.HeadingDefinitions = ReadHeadings(ini, index);
    config.SentExceptions = ReadSentExceptions(config, ini, index);
    // Frequency keys fall back to a newly built `FreqSettings`, not to the session's current
    // values.
    const FreqSettings freqDefaults;
    KeyReader<FreqSettings> freqReader(ini, session.FreqSettings[index], freqDefaults);
    FreqKeys(freqReader, index);
    ReadStopList(config, ini, index, session.ui());
}

void WriteLanguage(const Session& session, int index, IniFile& ini) {
    const ConcordConfig& config = session.Language(index);
    std::string general = LanguageSection(kGeneral, index);
    ini.WriteInteger(general, "Language", config.Language);
    ini.WriteString(general, "LanguageName", config.LanguageName);
    KeyWriter<ConcordConfig> writer(ini, config);
    LanguageKeys(writer, index);
    WriteHeadings(config, index, ini);
    WriteValue(ini, ExceptionsSection(index), "Word", config.SentExceptions);
    KeyWriter<FreqSettings> freqWriter(ini, session.FreqSettings[index]);
    FreqKeys(freqWriter, index);
    WriteStopList(config.StopList, index, ini);
}

/// Stored counts above the maximum give four languages; below one (none is not a state the
/// program can be in) give one.
int ReadLanguagesCount(const IniFile& ini) {
    int count = ini.ReadInteger(kGeneral, "LanguagesCount", 1);
    // For example, 7 gives 4, 0 gives 1 and -2 gives 1.
    return count > kMaxLanguages ? kMaxLanguages : std::max(count, 1);
}

/// Loads the file on the write path, applies `change` and saves it; these values are
/// conveniences, so failures are ignored.
void UpdateSettingsFile(const Session& session, const std::function<void(IniFile&)>& change) {
    // Without a writable path nothing is done. If loading throws, nothing is saved. Any exception
    // from `change` or the save is swallowed as well.
    auto path = SettingsWritePath(session);
    if (!path)
        return;
    try {
        IniFile ini = IniFile::Load(*path);
        change(ini);
        ini.Save(*path);
    } catch (const std::exception&) {
    }
}

// Bounds and state can be handled apart, so a maximised window can store its state without
// overwriting its normal bounds.
template <class Io> void PlacementKeys(Io& io, bool withBounds, bool withState) {
    if (withBounds) {
        io("Left", &WindowPlacement::Left);
        io("Top", &WindowPlacement::Top);
        io("Height", &WindowPlacement::Height);
        io("Width", &WindowPlacement::Width);
    }
    if (withState)
        io.Checked("WindowState", &WindowPlacement::WindowState,
                   InRange(WindowStateKind::Normal, WindowStateKind::Maximized));
}

} // namespace

// A file beside the program wins when it exists. Otherwise the path in `WindowsDir` is returned
// even if that file does not exist. An error from the existence check counts as absent.
std::string SettingsReadPath(const Session& session) {
    std::string app = session.AppDir + kSettingsFileName;
    std::error_code ec;
    return std::filesystem::exists(app, ec) ? app : session.WindowsDir + kSettingsFileName;
}

std::optional<std::string> SettingsWritePath(const Session& session) {
    std::error_code ec;
    std::string app = session.AppDir + kSettingsFileName;
    // The file is replaced through a new file beside it, so its folder must be writable too.
    if (std::filesystem::exists(app, ec) && !IsMarkedReadOnly(app) &&
        access(session.AppDir.c_str(), W_OK) == 0 && CanOpenForWrite(app))
        return app;
    // Errors from creating the folder are ignored; `CanOpenForWrite` decides whether that path is
    // used.
    std::filesystem::create_directories(session.WindowsDir, ec);
    std::string config = session.WindowsDir + kSettingsFileName;
    if (CanOpenForWrite(config))
        return config;
    return std::nullopt;
}

void ReadSettings(Session& session, const IniFile& ini) {
    // Session keys missing from the file take the values of a newly constructed session, not the
    // current ones.
    const Session defaults(session.ui(), Folders{});
    KeyReader<Session> sessionReader(ini, session, defaults);
    SessionKeys(sessionReader);
    // Common keys are read into a new config, with itself as defaults, and then moved in whole,
    // replacing meta tags and all.
    CommonConcordConfig common;
    KeyReader<CommonConcordConfig> commonReader(ini, common, common);
    CommonKeys(commonReader);
    common.MetaTags = ReadMetaTags(ini);
    session.CommonConfig = std::move(common);
    session.WatchedTags = ReadWatchedTags(ini);

    // `ResetLanguages` must run first, because `ReadLanguage` dereferences the config at each
    // index.
    session.ResetLanguages(ReadLanguagesCount(ini));
    for (int index = 0; index < session.LanguagesCount; ++index)
        ReadLanguage(session, ini, index);
    // `LastUsedLanguage` is read before the language count is known, so it is clamped here. For
    // example, a stored 3 with two languages becomes 0.
    std::int32_t& last = session.CommonConfig.LastUsedLanguage;
    if (last < 0 || last >= session.LanguagesCount)
        last = 0;
}

void WriteSettings(const Session& session, IniFile& ini) {
    KeyWriter<Session> sessionWriter(ini, session);
    SessionKeys(sessionWriter);
    // Languages beyond the count are not written, and the count read back bounds how many are
    // read.
    ini.WriteInteger(kGeneral, "LanguagesCount", session.LanguagesCount);
    KeyWriter<CommonConcordConfig> commonWriter(ini, session.CommonConfig);
    CommonKeys(commonWriter);
    WriteMetaTags(session.CommonConfig.MetaTags, ini);
    WriteWatchedTags(session.WatchedTags, ini);
    for (int index = 0; index < session.LanguagesCount; ++index)
        WriteLanguage(session, index, ini);
}

// Reading writes straight into the session, so a failure partway leaves the keys read before it in
// place.
bool ReadSettings(Session& session, const std::string& path) {
    try {
        ReadSettings(session, IniFile::Load(path));
        return true;
    } catch (const std::exception&) {
        session.ui().ShowError("Could not read from configuration file " + path + "!");
        return false;
    }
}

// Writing starts from an empty INI, so the saved file holds only what `WriteSettings` writes.
// `UpdateSettingsFile`, by contrast, keeps other keys.
bool WriteSettings(const Session& session, const std::string& path) {
    try {
        IniFile ini;
        WriteSettings(session, ini);
        ini.Save(path);
        return true;
    } catch (const std::exception&) {
        session.ui().ShowError("Could not write to configuration file " + path + "!");
        return false;
    }
}

void ReadStartupValues(Session& session) {
    try {
        IniFile ini = IniFile::Load(SettingsReadPath(session));
        // The session serves as its own defaults, so missing keys keep their current values. Any
        // failure leaves whatever was read before it.
        KeyReader<Session> reader(ini, session, session);
        StartupKeys(reader);
        // For example, 12 stored entries are cut to the first 10 before missing files are dropped,
        // so fewer than 10 can remain.
        if (session.RecentWorkspaces.size() > kMaxRecentWorkspaces)
            session.RecentWorkspaces.resize(kMaxRecentWorkspaces);
        session.DropMissingRecentWorkspaces();
    } catch (const std::exception&) {
    }
}

// Only the start-up keys are rewritten; other keys in the file stay as they were.
void WriteStartupValues(const Session& session) {
    UpdateSettingsFile(session, [&](IniFile& ini) {
        KeyWriter<Session> writer(ini, session);
        StartupKeys(writer);
    });
}

void WriteRecentWorkspaces(const Session& session) {
    UpdateSettingsFile(session, [&](IniFile& ini) {
        KeyWriter<Session> writer(ini, session);
        RecentWorkspacesKeys(writer);
    });
}

WindowPlacement ReadWindowPlacement(const Session& session, const std::string& section,
                                    WindowPlacement current, bool withState) {
    // Placement is read from the write path, the same file that `WriteWindowPlacement` patches.
    // With no such path, or on any error, `current` is returned unchanged.
    auto path = SettingsWritePath(session);
    if (!path)
        return current;
    try {
        IniFile ini = IniFile::Load(*path);
        WindowPlacement placement = current;
        // Keys missing from the section keep their values in `current`.
        KeyReader<WindowPlacement> reader(ini, placement, current);
        reader.Section(section);
        PlacementKeys(reader, true, withState);
        return placement;
    } catch (const std::exception&) {
        return current;
    }
}

void WriteWindowPlacement(const Session& session, const std::string& section,
                          const WindowPlacement& placement, bool withState) {
    UpdateSettingsFile(session, [&](IniFile& ini) {
        KeyWriter<WindowPlacement> writer(ini, placement);
        writer.Section(section);
        // For a maximised window the bounds are not written, so the stored bounds stay those last
        // saved for a normal window, and reading still restores them.
        bool maximised = withState && placement.WindowState == WindowStateKind::Maximized;
        PlacementKeys(writer, !maximised, withState);
    });
}

} // namespace tavrinel
