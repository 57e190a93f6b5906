/*
 * Edits a language's sentence-delimiter exception words in a sorted working copy. The constructor
 * copies the language's list and sorts it. Add, Remove, Clear and Load change only this copy and
 * set the modified flag, and Save and Load also record the file and its folder in the settings.
 * Nothing reaches the language's SentExceptions until Apply copies the words back.
 */
#include "corpus/sentence_exceptions.h"

#include "base/text_utils.h"
#include "corpus/sentence_rules.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "settings/language_settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tavrinel {
namespace {

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // Example: "/data/words.txt" gives "/data/", while a bare file name gives an empty folder.
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

} // namespace

SentenceExceptionList::SentenceExceptionList(LanguageSettings& language)
    : language_(language), words_(language.SentExceptions) {
    Sort();
}

void SentenceExceptionList::Sort() {
    std::sort(words_.begin(), words_.end());
}

int SentenceExceptionList::Add(std::string_view typed) {
    std::string word = ExceptionEntryOf(language_, typed);
    // The list stays sorted, so lower_bound both finds a duplicate and gives the insertion point
    // that keeps the order.
    auto at = std::lower_bound(words_.begin(), words_.end(), word);
    if (word.empty() || (at != words_.end() && *at == word))
        return -1;
    if (words_.size() >= kMaxExceptionWords)
        throw Error(kExceptionsListFull);
    at = words_.insert(at, std::move(word));
    modified_ = true;
    // The returned index is the new word's place in the sorted list, which is not necessarily the
    // end.
    return static_cast<int>(at - words_.begin());
}

void SentenceExceptionList::Remove(std::vector<int> indexes) {
    // Out-of-range indexes are skipped, and the list counts as modified even when nothing was
    // removed.
    std::sort(indexes.begin(), indexes.end());
    // From the last to the first, so the earlier indexes stay valid.
    for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
        if (*i >= 0 && *i < static_cast<int>(words_.size()))
            words_.erase(words_.begin() + *i);
    modified_ = true;
}

void SentenceExceptionList::Clear() {
    words_.clear();
    fileName_.clear();
    modified_ = true;
}

void SentenceExceptionList::Save(const std::string& path) {
    std::string file = WithDefaultExtension(path, "TXT");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& word : words_)
        out << word << '\n';
    out.close();
    // close flushes the buffered words, so a failed write shows up here as well as a failed open.
    if (!out) {
        fileName_.clear();
        throw Error("Unable to save to file \r\n" + file + ".");
    }
    fileName_ = file;
    language_.SentDelimitersPath = FolderOf(file);
}

void SentenceExceptionList::Load(const std::string& path) {
    const Error failed("Unable to load words from \r\n" + path + ".");
    std::ifstream in = OpenRegularFile(path, kMaxExceptionFileSize);
    std::vector<std::string> words;
    // If the stream did not open, the loop reads nothing; it is then not at end of file, so the
    // check below raises.
    for (std::string line; in && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // A file with more non-empty lines than the list can hold fails the whole load.
        if (words.size() >= kMaxExceptionWords)
            throw failed;
        words.push_back(std::move(line));
    }
    // Only reaching end of file counts as success. The current words are replaced only after this
    // check, so a read error leaves them untouched.
    if (!in.eof())
        throw failed;
    words_ = std::move(words);
    Sort();
    fileName_ = path;
    language_.SentDelimitersPath = FolderOf(path);
    modified_ = true;
}

void SentenceExceptionList::Apply() const {
    language_.SentExceptions = words_;
}

} // namespace tavrinel
