#pragma once
/// \file
/// The notifications windows send each other through `Ui::NotifyMain` and
/// `Ui::NotifyChildren`: one struct per notification, all carried as one `Notification`.
/// A receiver handles those it knows with `std::visit` over an `Overloaded` set and ignores
/// the others.

#include <cstdint>
#include <optional>
#include <variant>

namespace tavrinel {

/// Identifies one result window among those open; ids are not reused while the program runs.
enum class ResultWindowId : std::uint32_t {};

/// To main: show, or bring to the front, the corpus text window of a file.
struct ShowCorpusFile {
    int Language;
    int File;
    bool operator==(const ShowCorpusFile&) const = default;
};

/// To main: a file is about to be removed. The main window refreshes the word totals and
/// tells the children `FileRemoved`.
struct FileRemoving {
    int Language;
    int File;
    bool operator==(const FileRemoving&) const = default;
};

/// To main: a language is about to be removed. The main window sends `FileRemoving` for each
/// of its files, the last first.
struct LanguageRemoving {
    int Language;
    bool operator==(const LanguageRemoving&) const = default;
};

/// To main and children: the frequency list of a language was dropped or its settings changed.
struct FreqListChanged {
    int Language;
    /// The list must be counted again: the word totals and the collocates go with it.
    bool Rebuild;
    bool operator==(const FreqListChanged&) const = default;
};

/// To main: the word counts of a language changed.
struct WordCountsChanged {
    int Language;
    bool operator==(const WordCountsChanged&) const = default;
};

/// To main: a file was added to a language.
struct FileAdded {
    int Language;
    bool operator==(const FileAdded&) const = default;
};

/// To main, which forwards it to the children: two files of a language changed places.
struct FilesExchanged {
    int Language;
    int First;
    int Second;
    bool operator==(const FilesExchanged&) const = default;
};

/// To children: a file was removed from a language.
struct FileRemoved {
    int Language;
    int File;
    bool operator==(const FileRemoved&) const = default;
};

/// To children: a display font of a language changed; `slot` indexes the language's fonts.
struct FontChanged {
    int Language;
    int Slot;
    bool operator==(const FontChanged&) const = default;
};

/// Which frequency setting of a language changed.
enum class FreqSetting : std::uint8_t {
    FrequencyLimits,       ///< minimum or maximum frequency
    MaximumLines,          ///< lines of a word list
    CollocateSpan,         ///< words counted on each side of a hit
    HighlightedCollocates, ///< number of collocates highlighted
    CaseOrCountAllWords,   ///< ignoring case, or counting all words rather than content words
};

/// To children: one frequency setting of a language changed.
struct FreqSettingChanged {
    int Language;
    FreqSetting Setting;
    bool operator==(const FreqSettingChanged&) const = default;
};

/// To children: a result window is being destroyed.
struct ResultWindowClosing {
    ResultWindowId Window;
    bool operator==(const ResultWindowClosing&) const = default;
};

/// To children: the hits of a result window changed.
struct HitsChanged {
    ResultWindowId Window;
    /// The language whose hits changed; none for every language.
    std::optional<int> Language;
    bool operator==(const HitsChanged&) const = default;
};

/// To children: the page index of a file is being dropped.
struct PageIndexDropped {
    int Language;
    int File;
    bool operator==(const PageIndexDropped&) const = default;
};

/// To children: the tag index of a file is being dropped.
struct TagIndexDropped {
    int Language;
    int File;
    bool operator==(const TagIndexDropped&) const = default;
};

/// To children: the alignment of a language was dropped; result windows close.
struct AlignmentDropped {
    /// None: the alignments of every language.
    std::optional<int> Language;
    bool operator==(const AlignmentDropped&) const = default;
};

/// To children: the section, paragraph and sentence indexes of a language were dropped;
/// result windows close.
struct SpansDropped {
    int Language;
    bool operator==(const SpansDropped&) const = default;
};

/// To children: the hot-word defaults of a language changed; result windows clear its hot
/// words.
struct HotWordDefaultsChanged {
    int Language;
    bool operator==(const HotWordDefaultsChanged&) const = default;
};

/// To children: display settings that every window shows (the alignment markers) changed;
/// the windows redraw.
struct DisplaySettingsChanged {
    bool operator==(const DisplaySettingsChanged&) const = default;
};

/// To children: the size of the larger context changed; larger-context windows rebuild.
struct LargerContextSizeChanged {
    bool operator==(const LargerContextSizeChanged&) const = default;
};

using Notification =
    std::variant<ShowCorpusFile, FileRemoving, LanguageRemoving, FreqListChanged, WordCountsChanged,
                 FileAdded, FilesExchanged, FileRemoved, FontChanged, FreqSettingChanged,
                 ResultWindowClosing, HitsChanged, PageIndexDropped, TagIndexDropped,
                 AlignmentDropped, SpansDropped, HotWordDefaultsChanged, DisplaySettingsChanged,
                 LargerContextSizeChanged>;

/// The handlers of a `std::visit`, one lambda per notification a receiver knows.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
/// Spelled out for compilers that do not deduce an aggregate's arguments (Clang 14).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace tavrinel
