/*
 * Moves the tag dialogs' forms between their boxes and the session. The Current*Form functions
 * copy CommonConcordConfig and the watched tags into a form, and the *Changed functions compare a
 * form against that copy. The Check functions name the first faulty field for OK, and the Apply
 * functions store a checked form. What ApplyTagsForm and ApplySpecialTags report is what the
 * DropIndexes functions take, so a dialog checks, applies, then drops. Every one-character box is
 * read through BoxCharacter.
 */
#include "session/tag_settings.h"

#include "base/text_utils.h"
#include "corpus/tag.h"
#include "session/session.h"

#include <algorithm>

namespace tavrinel {
namespace {

/// The character a one-character box holds once trimmed: empty, or its first byte when that is
/// ASCII; nothing when it begins with another character.
std::optional<std::string> BoxCharacter(const std::string& box) {
    // Trims first, so " < " gives "<". A first byte of 0x80 or more begins a multi-byte UTF-8
    // character, which one char cannot hold. Only the first byte is kept: "ab" gives "a".
    std::string text = TrimSpaces(box);
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 0x80)
        return std::nullopt;
    return text.substr(0, 1);
}

/// The fault of a one-character box: empty beeps (or shows `emptyMessage`), a character that is
/// not one ASCII byte is refused naming the box.
template <class Field>
std::optional<FormFault<Field>> CharacterFault(const std::string& box, Field field,
                                               const std::string& caption,
                                               const std::string& emptyMessage = {}) {
    std::optional<std::string> c = BoxCharacter(box);
    if (!c)
        return FormFault<Field>{field, "\"" + caption + "\" must be one ASCII character."};
    // The empty message is the default, so an empty box only beeps unless the caller passes a
    // message.
    if (c->empty())
        return FormFault<Field>{field, emptyMessage};
    return std::nullopt;
}

/// The box's character, or `current` when the box holds none that can be stored.
char CharacterOr(const std::string& box, char current) {
    std::optional<std::string> c = BoxCharacter(box);
    // An empty or non-ASCII box keeps the stored character, so a box the check would refuse never
    // reaches the settings.
    return c && !c->empty() ? (*c)[0] : current;
}

/// Row `editedRow` excepted, some row's name equals `name` without regard to case.
template <class Row, class NameOf>
bool NameTaken(const std::vector<Row>& rows, int editedRow, const std::string& name,
               NameOf nameOf) {
    // With `editedRow` -1 no row is skipped. An edited row is skipped, so it may keep its own
    // name, even in another case.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(i) != editedRow && CompareNoCase(nameOf(rows[i]), name) == 0)
            return true;
    return false;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

// ----- Tags Settings ---------------------------------------------------------------------------

TagsForm CurrentTagsForm(const Session& session) {
    const CommonConcordConfig& c = session.CommonConfig;
    return {std::string(1, c.TagStart),
            std::string(1, c.TagStop),
            c.PageSeparator,
            c.ShowLines,
            c.ShowPages,
            c.RelativeLines,
            session.WatchedTags};
}

bool TagsFormChanged(const Session& session, const TagsForm& form) {
    // Compares untrimmed boxes, so " < " counts as a change even though Apply would store the same
    // '<'.
    return form != CurrentTagsForm(session);
}

std::optional<FormFault<TagsField>> CheckTagsForm(const TagsForm& form) {
    // TagStart is checked first and takes the focus when both boxes are faulty.
    if (auto fault = CharacterFault(form.TagStart, TagsField::TagStart, "Tag Start"))
        return fault;
    return CharacterFault(form.TagStop, TagsField::TagStop, "Tag Stop");
}

TagChanges ApplyTagsForm(Session& session, const TagsForm& form) {
    CommonConcordConfig& c = session.CommonConfig;
    char start = CharacterOr(form.TagStart, c.TagStart);
    char stop = CharacterOr(form.TagStop, c.TagStop);
    std::string separator = TrimSpaces(form.PageSeparator);
    // Taken before the stores below overwrite the old values. Only the tag characters and the
    // trimmed separator count, not the display options.
    TagChanges changes{start != c.TagStart || stop != c.TagStop, separator != c.PageSeparator};
    c.TagStart = start;
    c.TagStop = stop;
    c.PageSeparator = separator;
    c.ShowLines = form.ShowLines;
    c.ShowPages = form.ShowPages;
    c.RelativeLines = form.ShowPages && form.RelativeLines;
    // Rows are rebuilt, not copied, so each COCOA flag is taken again from whether its stop is
    // empty.
    session.WatchedTags.clear();
    for (const WatchedTag& row : form.Tracked)
        session.WatchedTags.push_back({row.Name, row.StartTag, row.StopTag, row.StopTag.empty()});
    return changes;
}

bool DropIndexesForTagChange(Session& session, const TagChanges& changes) {
    // Nothing indexed changed: nothing is dropped and the user is not asked.
    if (!changes.Any())
        return false;
    IndexChanges drop;
    drop.Tags = changes.TagCharacters;
    drop.PageSeparator = changes.PageSeparator;
    session.InvalidateIndexes(-1, drop);
    // The question comes after the drop, so the stale indexes are gone whatever the answer.
    return session.ui().AskYesNo(kScanAfterTagChangeQuestion, true);
}

std::string RemoveTrackedTagQuestion(const std::string& name) {
    return "Are you sure want to delete " + Quoted(name) + " tag?";
}

// ----- The tracked-tag editor ------------------------------------------------------------------

TrackedTagForm TrackedTagFormOf(const WatchedTag* row) {
    if (!row)
        return {};
    return {row->Name, row->StartTag, row->StopTag, row->StopTag.empty()};
}

bool TrackedTagChanged(const TrackedTagForm& opened, const TrackedTagForm& form) {
    // Both sides go through TrackedTagOf, so spaces do not count. Ticking COCOA on a row whose
    // stop is "</b>" is a change, because the stop becomes empty; unticking it on a row with no
    // stop is not.
    WatchedTag a = TrackedTagOf(opened);
    WatchedTag b = TrackedTagOf(form);
    return a.Name != b.Name || a.StartTag != b.StartTag || a.StopTag != b.StopTag;
}

std::optional<FormFault<TrackedTagField>>
CheckTrackedTag(const TrackedTagForm& form, const std::vector<WatchedTag>& rows, int editedRow) {
    WatchedTag tag = TrackedTagOf(form);
    // The checks run name, start, stop, so the first empty box gets the focus; these three only
    // beep.
    if (tag.Name.empty())
        return FormFault<TrackedTagField>{TrackedTagField::Name, {}};
    if (tag.StartTag.empty())
        return FormFault<TrackedTagField>{TrackedTagField::Start, {}};
    if (tag.StopTag.empty() && !form.Cocoa)
        return FormFault<TrackedTagField>{TrackedTagField::Stop, {}};
    // Duplicates are looked for only once the boxes are filled. They are matched by trimmed name
    // and refused as a warning.
    if (NameTaken(rows, editedRow, tag.Name, [](const WatchedTag& row) { return row.Name; }))
        return FormFault<TrackedTagField>{TrackedTagField::Name,
                                          "There are already defined tag with name " +
                                              Quoted(tag.Name) + ".",
                                          MessageKind::Warning};
    return std::nullopt;
}

WatchedTag TrackedTagOf(const TrackedTagForm& form) {
    // With COCOA ticked, any text left in the stop box is dropped.
    std::string stop = form.Cocoa ? std::string() : TrimSpaces(form.Stop);
    return {TrimSpaces(form.Name), TrimSpaces(form.Start), stop, stop.empty()};
}

// ----- Special Tags Settings -------------------------------------------------------------------

SpecialTagsForm CurrentSpecialTagsForm(const Session& session) {
    const CommonConcordConfig& c = session.CommonConfig;
    SpecialTagsForm form{c.WordTag,       std::string(1, c.WordTagDelimiter),
                         c.WordTagStarts, std::string(1, c.WordTagStop),
                         c.WordTagBefore, {}};
    // Each meta-tag's tags are joined into the list's comma text; ApplySpecialTags splits it back
    // with SplitWordTags.
    for (const auto& [name, tags] : c.MetaTags)
        form.MetaTags.push_back({name, JoinWordTags(tags)});
    return form;
}

bool SpecialTagsFormChanged(const Session& session, const SpecialTagsForm& form) {
    return form != CurrentSpecialTagsForm(session);
}

std::optional<SpecialTagsFault> CheckSpecialTags(const SpecialTagsForm& form) {
    auto fault =
        [](std::optional<FormFault<SpecialTagsField>> f) -> std::optional<SpecialTagsFault> {
        if (!f)
            return std::nullopt;
        return SpecialTagsFault{*f, -1};
    };
    // Delimited mode checks only the delimiter, and None checks nothing; the stop and the start
    // strings matter only in StartStrings mode.
    if (form.Mode == WordTagMode::Delimited)
        return fault(CharacterFault(form.Delimiter, SpecialTagsField::Delimiter,
                                    "Delimiter Character",
                                    "\"Delimiter Character\" can not be empty."));
    if (form.Mode != WordTagMode::StartStrings)
        return std::nullopt;
    if (auto stop = CharacterFault(form.Stop, SpecialTagsField::Stop, "Tag Stop",
                                   "\"Tag Stop\" can not be empty."))
        return fault(stop);
    // The first blank start string is reported by its index: Starts {"a", " "} gives index 1.
    for (std::size_t i = 0; i < form.Starts.size(); ++i)
        if (TrimSpaces(form.Starts[i]).empty())
            return SpecialTagsFault{{SpecialTagsField::Start, "Empty \"Tag Start\"."},
                                    static_cast<int>(i)};
    return std::nullopt;
}

bool ApplySpecialTags(Session& session, const SpecialTagsForm& form) {
    CommonConcordConfig& c = session.CommonConfig;
    char delimiter = CharacterOr(form.Delimiter, c.WordTagDelimiter);
    char stop = CharacterOr(form.Stop, c.WordTagStop);
    std::vector<std::string> starts;
    for (const std::string& start : form.Starts)
        starts.push_back(TrimSpaces(start));
    // Taken before the stores below. The delimiter and stop count in every mode, the start strings
    // and Before only in StartStrings mode.
    bool changed = form.Mode != c.WordTag || delimiter != c.WordTagDelimiter ||
                   stop != c.WordTagStop ||
                   (form.Mode == WordTagMode::StartStrings &&
                    (starts != c.WordTagStarts || form.Before != c.WordTagBefore));
    c.WordTag = form.Mode;
    c.WordTagBefore = form.Before;
    c.WordTagStarts = std::move(starts);
    c.WordTagStop = stop;
    c.WordTagDelimiter = delimiter;
    // Meta-tags are replaced on every apply, with trimmed names, but never affect the return
    // value.
    c.MetaTags.clear();
    for (const MetaTagRow& row : form.MetaTags)
        c.MetaTags.emplace_back(TrimSpaces(row.Name), SplitWordTags(row.Contents));
    return changed;
}

void DropIndexesForWordTagChange(Session& session) {
    IndexChanges drop;
    drop.Tags = true;
    drop.AllFrequency = true;
    session.InvalidateIndexes(-1, drop);
}

// ----- The meta-tag editor ---------------------------------------------------------------------

std::optional<FormFault<MetaTagField>>
CheckMetaTag(const MetaTagRow& form, const std::vector<MetaTagRow>& rows, int editedRow) {
    MetaTagRow row = MetaTagOf(form);
    // Unlike the tracked-tag editor, the duplicate name is checked before the contents, and every
    // fault here has a message.
    if (row.Name.empty())
        return FormFault<MetaTagField>{MetaTagField::Name, "Meta-Tag name can not be empty."};
    if (NameTaken(rows, editedRow, row.Name, [](const MetaTagRow& r) { return r.Name; }))
        return FormFault<MetaTagField>{
            MetaTagField::Name, "Meta-Tag with name " + Quoted(row.Name) + " already exists."};
    if (row.Contents.empty())
        return FormFault<MetaTagField>{MetaTagField::Contents,
                                       "Meta-Tag contents can not be empty."};
    return std::nullopt;
}

bool MetaTagChanged(const MetaTagRow& opened, const MetaTagRow& form) {
    return MetaTagOf(opened) != MetaTagOf(form);
}

MetaTagRow MetaTagOf(const MetaTagRow& form) {
    return {TrimSpaces(form.Name), TrimSpaces(form.Contents)};
}

} // namespace tavrinel
