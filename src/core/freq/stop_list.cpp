#include "freq/stop_list.h"

#include "platform/folders.h"
#include "platform/ui.h"

#include <filesystem>
#include <fstream>

namespace tavrinel {

void StopList::SetFileName(const std::string& name) {
    Words.clear();
    FileName = name;
}

bool StopList::SetActive(bool flag) {
    Active = flag && !Words.empty();
    return !Words.empty();
}

bool StopList::IsStopWord(std::string_view word, bool ignoreCase,
                          const std::array<unsigned char, 256>& lowerCaseMap) const {
    return Active && StopWordSet(*this, ignoreCase, lowerCaseMap).Contains(word);
}

bool StopList::LoadFromFile(Ui& ui) {
    WaitCursor wait(ui);
    Words.clear();
    std::ifstream in = OpenRegularFile(FileName, kMaxStopListFileSize);
    bool opened = static_cast<bool>(in);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            Words.push_back(line);
    }
    if (!opened || !in.eof()) {
        Words.clear();
        ui.ShowError("Unable to load stop-list words from file \r\n" + FileName);
        Active = false;
        return false;
    }
    Active = !Words.empty();
    return true;
}

StopWordSet::StopWordSet(const StopList& list, bool ignoreCase,
                         const std::array<unsigned char, 256>& lowerCaseMap)
    : fold_(ignoreCase ? &lowerCaseMap : nullptr) {
    if (!list.Active)
        return;
    for (const std::string& word : list.Words)
        words_.insert(Folded(word));
}

bool StopWordSet::Contains(std::string_view word) const {
    return !words_.empty() && words_.contains(Folded(word));
}

std::string StopWordSet::Folded(std::string_view word) const {
    std::string folded(word);
    if (fold_)
        for (char& c : folded)
            c = static_cast<char>((*fold_)[static_cast<unsigned char>(c)]);
    return folded;
}

} // namespace tavrinel
