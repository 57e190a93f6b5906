#pragma once
/// \file
/// The corpus scanner: one forward pass per file that builds the file's line, page and tag
/// indexes, its section, paragraph and sentence spans, and the language's word counts and
/// frequency list. Only what is missing is built, so a loaded workspace is completed rather
/// than rebuilt. Also answers line and page numbers of a position from those indexes.

#include "base/align_index.h"
#include "base/integer_list.h"
#include "corpus/file_synchro_stream.h"
#include "corpus/tags_collection.h"
#include "corpus/tracked_tag_value.h"
#include "freq/freq_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

class Session;

inline constexpr const char* kScanTitle = "Processing corpus";

/// How a scan ended.
enum class ScanCode : int { Completed = 0, Cancelled = 1 };

/// What one pass over a file builds: each non-null target is filled (it must start empty).
/// The three span lists are built together or not at all.
struct ScanTargets {
    IntegerList* Lines = nullptr;
    IntegerList* Pages = nullptr;
    TagsCollection* Tags = nullptr;
    AlignIndex* Sections = nullptr;
    AlignIndex* Paragraphs = nullptr;
    AlignIndex* Sentences = nullptr;
    FreqList* Freq = nullptr;
};

/// The scan's progress window title: "Processing corpus" and what the scan builds, so that
/// a workspace whose files changed says what it rebuilds.
std::string ScanTitle(const ScanTargets& targets);

/// Scans one file of a language with the language's text format and sentence rules and the
/// common tag and alignment settings, showing the "Processing corpus" progress window with
/// `fileName`. `wordCount` receives the number of word tokens. Returns `ScanCode::Cancelled` when
/// the user cancelled (the targets then hold a part of the file); raises the error of a heading or
/// tag setting that does not compile.
ScanCode ScanFile(Session& session, int language, SynchroStream& stream,
                  const std::string& fileName, const ScanTargets& targets, std::int32_t& wordCount);

/// Builds every missing index of a language's files, and its frequency list with the files'
/// word counts when it has none. On a cancel or an error the file being scanned keeps empty
/// entries, the files before it keep their new indexes, and a frequency list begun by this scan
/// is dropped. Returns the cancel code of the file that was cancelled, or `ScanCode::Completed`.
ScanCode ScanLanguage(Session& session, int language);

/// Scans every language in order, stopping at the first that is cancelled. False when a scan
/// was cancelled or failed (its error has been shown): the alignment must then not be brought
/// up to date.
bool ScanAll(Session& session);

/// Line and page of a position, each -1 when its index does not exist.
struct LinePage {
    std::int32_t Line = -1;         ///< 1 for the first line
    std::int32_t Page = -1;         ///< 1 before the first page separator
    std::int32_t RelativeLine = -1; ///< line within the page, 1 for the page's first line
    /// One value per tracked tag, in order.
    std::vector<std::string> TagValues;
};

/// Where `pos` of file `file` of a language lies, from the file's line and page indexes.
LinePage LinePageInfo(const Session& session, int language, int file, std::int32_t pos);

} // namespace tavrinel
