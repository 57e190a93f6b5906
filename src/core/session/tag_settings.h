#pragma once
/// \file
/// The rules of the two tag dialogs and their editors: "Tags Settings" (tag characters, page
/// delimiter, line and page numbers, tracked tags) and "Special Tags Settings" (word tags and
/// meta-tags). A dialog shows a form, hands it back, and everything else happens here: whether
/// anything changed, the checks of OK (with the field a refusal points at), storing the form and
/// dropping what the change made stale.

#include "platform/ui.h"
#include "settings/common_config.h"
#include "settings/watched_tag.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {

class Session;

inline constexpr const char* kScanAfterTagChangeQuestion =
    "Tag configuration is changed. Scan corpus now?";

/// Why OK was refused: the field that gets the focus, and the message to show (as `Kind`); an
/// empty message only beeps.
template <class Field> struct FormFault {
    Field Focus;
    std::string Message;
    MessageKind Kind = MessageKind::Error;
    bool operator==(const FormFault&) const = default;
};

// ----- Tags Settings ---------------------------------------------------------------------------

/// The boxes of "Tags Settings" as the user left them (untrimmed, UTF-8).
struct TagsForm {
    std::string TagStart, TagStop, PageSeparator;
    bool ShowLines = false;
    bool ShowPages = false;
    /// Only with ShowPages: the dialog clears it whenever page numbers are off.
    bool RelativeLines = false;
    std::vector<WatchedTag> Tracked;
    bool operator==(const TagsForm&) const = default;
};

enum class TagsField : std::uint8_t { TagStart, TagStop };

/// What a stored "Tags Settings" form changed that the indexes depend on.
struct TagChanges {
    bool TagCharacters = false;
    bool PageSeparator = false;
    bool Any() const { return TagCharacters || PageSeparator; }
};

TagsForm CurrentTagsForm(const Session& session);
/// Something in the form differs from the settings (the tracked tags row by row, in order).
bool TagsFormChanged(const Session& session, const TagsForm& form);
/// OK's check: an empty tag character only beeps; one that is not a single ASCII byte is
/// refused with a message.
std::optional<FormFault<TagsField>> CheckTagsForm(const TagsForm& form);
/// Stores a form that passed the check: the first character of each tag box, the page
/// delimiter, the options and the tracked tags (a tag without stop is COCOA format).
TagChanges ApplyTagsForm(Session& session, const TagsForm& form);
/// After a tag change: drops the indexes it made stale in every language and asks
/// "Tag configuration is changed. Scan corpus now?". True when the user wants the scan.
bool DropIndexesForTagChange(Session& session, const TagChanges& changes);

/// "Are you sure want to delete \"<name>\" tag?"
std::string RemoveTrackedTagQuestion(const std::string& name);

// ----- The tracked-tag editor ------------------------------------------------------------------

/// The boxes of "Add New Tag" / "Edit Tag".
struct TrackedTagForm {
    std::string Name, Start, Stop;
    /// "&COCOA Format": the tag itself carries the value; there is no stop.
    bool Cocoa = false;
    bool operator==(const TrackedTagForm&) const = default;
};

enum class TrackedTagField : std::uint8_t { Name, Start, Stop };

/// The editor's boxes for a row, or empty ones for a new tag; COCOA format for a row without
/// stop.
TrackedTagForm TrackedTagFormOf(const WatchedTag* row);
/// The trimmed name, start and stop differ from those the editor opened with.
bool TrackedTagChanged(const TrackedTagForm& opened, const TrackedTagForm& form);
/// OK's check against the other rows (`editedRow` is the row being edited, -1 for a new one):
/// an empty name, start or (without COCOA format) stop beeps; a name another row has (compared
/// without case, as the settings file's sections are) is refused with a warning.
std::optional<FormFault<TrackedTagField>>
CheckTrackedTag(const TrackedTagForm& form, const std::vector<WatchedTag>& rows, int editedRow);
/// The row a form that passed the check stands for: trimmed, IsCocoa when there is no stop.
WatchedTag TrackedTagOf(const TrackedTagForm& form);

// ----- Special Tags Settings -------------------------------------------------------------------

/// A meta-tag as the list shows it: its name and its tags as comma text.
struct MetaTagRow {
    std::string Name, Contents;
    bool operator==(const MetaTagRow&) const = default;
};

/// The boxes of "Special Tags Settings".
struct SpecialTagsForm {
    WordTagMode Mode = WordTagMode::None;
    std::string Delimiter;
    std::vector<std::string> Starts;
    std::string Stop;
    bool Before = false;
    std::vector<MetaTagRow> MetaTags;
    bool operator==(const SpecialTagsForm&) const = default;
};

/// `Start` points at the start string `StartIndex`.
enum class SpecialTagsField : std::uint8_t { Delimiter, Stop, Start };

struct SpecialTagsFault {
    FormFault<SpecialTagsField> Fault;
    int StartIndex = -1;
    bool operator==(const SpecialTagsFault&) const = default;
};

SpecialTagsForm CurrentSpecialTagsForm(const Session& session);
/// Something differs from the settings, meta-tags included.
bool SpecialTagsFormChanged(const Session& session, const SpecialTagsForm& form);
/// OK's checks of the boxes the chosen mode uses; an empty start string is opened for editing.
std::optional<SpecialTagsFault> CheckSpecialTags(const SpecialTagsForm& form);
/// Stores a form that passed the check. A character box of a mode not in use keeps the stored
/// character when it is empty or not one ASCII byte. True when the word-tag settings changed
/// (a change of meta-tags alone does not count).
bool ApplySpecialTags(Session& session, const SpecialTagsForm& form);
/// After a word-tag change: drops the tag and page indexes and the frequency lists of every
/// language, which depend on how word tags are recognised.
void DropIndexesForWordTagChange(Session& session);

// ----- The meta-tag editor ---------------------------------------------------------------------

enum class MetaTagField : std::uint8_t { Name, Contents };

/// OK's checks against the other rows (`editedRow` as for tracked tags): the name must not be
/// empty nor used by another row (compared without case), the contents not empty.
std::optional<FormFault<MetaTagField>>
CheckMetaTag(const MetaTagRow& form, const std::vector<MetaTagRow>& rows, int editedRow);
/// The trimmed name and contents differ from those the editor opened with.
bool MetaTagChanged(const MetaTagRow& opened, const MetaTagRow& form);
/// The row a form that passed the check stands for: trimmed.
MetaTagRow MetaTagOf(const MetaTagRow& form);

} // namespace tavrinel
