#pragma once
/// \file
/// Adding, converting, reordering and removing the corpus files of a language, and applying
/// the load dialog's working copy of one language to its configuration. Every operation keeps
/// the per-file lists of the language in step and tells the windows what changed.

#include "settings/languages.h"

#include <string>
#include <vector>

namespace tavrinel {

class Session;

/// One file of a working file list: its path, its position in the language's configuration
/// (-1 for a file added in the dialog) and whether it is UTF-8.
struct WorkingFile {
    std::string Path;
    int ConfigIndex = -1;
    bool IsUtf8 = false;
    bool operator==(const WorkingFile&) const = default;
};

/// Adds a file at the end of a language. A file the language already has is not added again:
/// the main window is asked to show it. A UTF-8 file is read through a converted copy, made
/// under a progress window. Any failure leaves the language as it was and is shown to the user
/// (a cancel quietly); the result tells whether the file was added.
bool AddFile(Session& session, int language, const std::string& path, bool isUtf8);

/// Switches a file between being read through a converted UTF-8 copy and being read as it is;
/// the file's indexes are dropped. When the new copy cannot be made the file stays as it was,
/// the message is shown and the result is false.
bool SetFileUtf8(Session& session, int language, int file, bool isUtf8);

/// Exchanges files i and j of a language and tells the main window (which tells the children).
void MoveFile(Session& session, int language, int i, int j);

/// What the load dialog hands over for one language when it closes with OK.
struct LanguageUpdate {
    bool LanguageCountChanged = false;
    bool TextFormatChanged = false;
    bool AlignFormatChanged = false;
    LanguageId Locale = 0;
    std::string Name;
    std::vector<WorkingFile> Files;
};

/// Makes a language's configuration equal to its working copy: locale, removed files, UTF-8
/// flags, added files and order; then drops the indexes and alignments the changes made stale.
void UpdateLanguage(Session& session, int language, const LanguageUpdate& update);

/// Removes the last language: the main window is told first, then its files, its
/// configuration and its alignment with the pivot go.
void RemoveLastLanguage(Session& session);

/// Drops all three alignment pair lists and tells the children.
void DropAllAlignments(Session& session);

} // namespace tavrinel
