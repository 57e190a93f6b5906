#include "freq/stop_list.h"

#include "platform/folders.h"
#include "platform/ui.h"

#include <algorithm>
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
    if (!Active)
        return false;
    auto fold = [&](char c) { return lowerCaseMap[static_cast<unsigned char>(c)]; };
    return std::any_of(Words.begin(), Words.end(), [&](const std::string& w) {
        if (!ignoreCase)
            return w == word;
        return w.size() == word.size() &&
               std::equal(w.begin(), w.end(), word.begin(),
                          [&](char a, char b) { return fold(a) == fold(b); });
    });
}

void StopList::LoadFromFile(Ui& ui) {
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
    }
    Active = !Words.empty();
}

} // namespace tavrinel
