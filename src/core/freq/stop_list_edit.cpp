/*
 * Implements the dialog's working copy of a stop list: words stay sorted by their case-folded
 * form, and duplicates are judged through the caller's lower-case map, which must outlive the
 * editor. modified_ tracks changes since the dialog opened or since the last load, save or apply;
 * unsaved_ tracks whether the words differ from the file in fileName_. Add, Remove and Clear
 * change the copy, Load and Save tie it to a file, and ApplyTo hands it back to the StopList.
 */
#include "freq/stop_list_edit.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/replacing_file.h"
#include "platform/ui.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace tavrinel {
std::string WithTxtExtension(const std::string& path) {
    const std::filesystem::path name(path);
    // For example, "stop" becomes "stop.TXT" when no such file exists, while "stop.", "stop.lst"
    // or an existing "stop" stay as they are.
    if (name.has_extension() || path.ends_with('.') || std::filesystem::exists(name))
        return path;
    return path + ".TXT";
}

StopListEdit::StopListEdit(const StopList& list, const std::array<unsigned char, 256>& lowerCaseMap)
    : words_(list.Words), fileName_(list.FileName), fold_(&lowerCaseMap) {
    Sort();
}

std::string StopListEdit::Folded(std::string_view word) const {
    std::string folded(word);
    for (char& c : folded)
        c = static_cast<char>((*fold_)[static_cast<unsigned char>(c)]);
    return folded;
}

void StopListEdit::Sort() {
    // The sort is stable, so words that fold alike, differing only in case, keep their previous
    // relative order. The key folds each word on every comparison.
    std::ranges::stable_sort(words_, {}, [this](const std::string& w) { return Folded(w); });
}

bool StopListEdit::Contains(std::string_view word) const {
    const std::string folded = Folded(word);
    // A linear scan, so words appended but not yet sorted are found too; "The" counts as present
    // when "the" is listed.
    return std::ranges::any_of(words_, [&](const std::string& w) { return Folded(w) == folded; });
}

bool StopListEdit::SameAs(const StopList& list) const {
    // Builds a sorted copy of list so the order matches words_. Bytes are compared exactly, so a
    // case difference counts as a change.
    return list.FileName == fileName_ && StopListEdit(list, *fold_).words_ == words_;
}

void StopListEdit::Add(std::string_view text, std::string_view delimiters, Ui& ui) {
    std::size_t start = 0;
    while (start < text.size()) {
        // Each delimiter byte ends a word, and the last word runs to the end of the text. For
        // example, "a,,b" with "," yields "a", an empty word that is skipped, and "b".
        const std::size_t end = std::min(text.find_first_of(delimiters, start), text.size());
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty() || Contains(word))
            continue;
        // The limit is checked only for words that would be new. Once it is reached, the rest of
        // the text is dropped after a single message.
        if (words_.size() >= kMaxStopListEntries) {
            ui.ShowInformation("List box cannot accept more entries.");
            break;
        }
        words_.emplace_back(word);
        modified_ = unsaved_ = true;
    }
    // Sorting once at the end is enough, because Contains does not rely on order.
    Sort();
}

void StopListEdit::Remove(std::vector<int> indexes) {
    // Erasing in descending order keeps each remaining index valid: {1, 3} erases 3 first, then 1.
    // Indexes out of range are ignored.
    std::ranges::sort(indexes, std::greater<>());
    for (int i : indexes)
        if (i >= 0 && i < static_cast<int>(words_.size())) {
            words_.erase(words_.begin() + i);
            modified_ = unsaved_ = true;
        }
}

void StopListEdit::Clear(Ui& ui) {
    if (words_.empty() ||
        !ui.AskYesNo(MessageKind::Confirmation, "Remove all words from stop list?", true))
        return;
    words_.clear();
    fileName_.clear();
    modified_ = true;
    // An emptied list belongs to no file, so there is nothing left unsaved, and ApplyTo passes an
    // empty name.
    unsaved_ = false;
}

bool StopListEdit::Load(const std::string& path, const CodePage* page, Ui& ui) {
    WaitCursor wait(ui);
    std::optional<std::vector<std::string>> words = ReadStopListFile(path, page);
    if (!words) {
        ui.ShowError("Unable to load words from \r\n" + path);
        return false;
    }
    words_ = std::move(*words);
    fileName_ = path;
    // Freshly loaded words match their file exactly.
    modified_ = unsaved_ = false;
    Sort();
    return true;
}

bool StopListEdit::Save(const std::string& path, Ui& ui) {
    WaitCursor wait(ui);
    try {
        // Per the header, the target is replaced only at Commit, so an Error thrown while writing
        // leaves the old file in place.
        ReplacingFile file(path);
        for (const std::string& word : words_)
            file.Write(word + "\r\n");
        file.Commit();
    } catch (const Error&) {
        ui.ShowError("Unable to save to file \r\n" + path);
        // unsaved_ is left as it was; with the name cleared, ApplyTo passes no file name either
        // way.
        fileName_.clear();
        return false;
    }
    fileName_ = path;
    modified_ = unsaved_ = false;
    return true;
}

void StopListEdit::ApplyTo(StopList& list) {
    // SetFileName clears list.Words before they are assigned again. Unsaved words carry no file
    // name, so the list keeps the words themselves.
    list.SetFileName(unsaved_ ? std::string() : fileName_);
    if (unsaved_)
        fileName_.clear();
    list.Words = words_;
    // An empty list is deactivated, and one with words becomes active.
    list.SetActive(!words_.empty());
    // unsaved_ stays as it is, because the words may still differ from any file.
    modified_ = false;
}

} // namespace tavrinel
