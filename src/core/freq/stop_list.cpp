/*
 * Reads stop-list files into lines, converts UTF-8 text into the given code page, and keeps a
 * language's stop list with a hash-set view for lookups. ReadStopListFile drops a byte-order mark
 * and converts only when a page is given and the text is either marked or proved UTF-8. It refuses
 * text whose conversion does not round-trip, then NonEmptyLines cuts what remains. Lookups depend
 * on Active: IsStopWord builds a fresh StopWordSet on every call, so code that asks about many
 * words builds one set and queries it.
 */
#include "freq/stop_list.h"

#include "platform/code_page.h"
#include "platform/folders.h"
#include "platform/ui.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tavrinel {
namespace {

// When present, this mark counts as proof of UTF-8 even if every remaining byte is ASCII.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

/// The text is valid UTF-8 holding at least one multi-byte sequence.
bool HoldsUtf8(std::string_view text) {
    bool multiByte = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte: below 0x80 gives 1, 0xE0 to 0xEF gives 3,
        // 0xF0 and up gives 4, and anything else gives 2. For example, lead 0xC3 gives 2.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Rejects stray continuation bytes, the leads 0xC0 and 0xC1, leads above 0xF4, and
        // sequences cut off by the end of the text.
        if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4 || i + length > text.size()))
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        multiByte = multiByte || length > 1;
        i += length;
    }
    // Pure ASCII gives false, so it passes through as page bytes unchanged: "abc" is false, while
    // "\xC3\xA9" is true.
    return multiByte;
}

/// The lines of `text`, without their CR before LF, empty ones left out.
std::vector<std::string> NonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // find returns npos when no LF remains; min turns that into the text's end, so a last line
        // without LF is still kept.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
        // end + 1 skips the LF. On the last line end equals size, so min keeps the removal in
        // range and the loop ends.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

} // namespace

std::optional<std::vector<std::string>> ReadStopListFile(const std::string& path,
                                                         const CodePage* page) {
    std::ifstream in = OpenRegularFile(path, kMaxStopListFileSize);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A zero byte marks the file as binary; bad() catches read errors.
    if (in.bad() || text.find('\0') != std::string::npos)
        return std::nullopt;
    const bool bom = text.starts_with(kBom);
    if (bom)
        text.erase(0, kBom.size());
    // With no page, or for text that is neither marked nor valid UTF-8, the bytes pass through as
    // they are.
    if (page && (bom || HoldsUtf8(text))) {
        std::string bytes = page->FromUtf8(text);
        // If converting back does not reproduce the text, some character has no form in the page,
        // and the whole file is refused.
        if (page->ToUtf8(bytes) != text)
            return std::nullopt;
        text = std::move(bytes);
    }
    return NonEmptyLines(text);
}

void StopList::SetFileName(const std::string& name) {
    // Active is left as it is, but with no words StopWordSet stays empty, so no word matches until
    // new words arrive.
    Words.clear();
    FileName = name;
}

bool StopList::SetActive(bool flag) {
    // A list without words is never active. The return value reports whether there are words,
    // whatever flag was asked for.
    Active = flag && !Words.empty();
    return !Words.empty();
}

bool StopList::IsStopWord(std::string_view word, bool ignoreCase,
                          const std::array<unsigned char, 256>& lowerCaseMap) const {
    return Active && StopWordSet(*this, ignoreCase, lowerCaseMap).Contains(word);
}

bool StopList::LoadFromFile(const CodePage* page, Ui& ui) {
    WaitCursor wait(ui);
    std::optional<std::vector<std::string>> words = ReadStopListFile(FileName, page);
    // On failure the previous words are dropped rather than kept, and the list ends up inactive.
    Words = words ? std::move(*words) : std::vector<std::string>();
    Active = !Words.empty();
    if (!words)
        ui.ShowError("Unable to load stop-list words from file \r\n" + FileName);
    return words.has_value();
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
    // The emptiness check skips building a folded copy when nothing can match.
    return !words_.empty() && words_.contains(Folded(word));
}

std::string StopWordSet::Folded(std::string_view word) const {
    std::string folded(word);
    // Folding works byte by byte through the 256-entry table, so a multi-byte character is folded
    // only as far as the table maps each of its bytes.
    if (fold_)
        for (char& c : folded)
            c = static_cast<char>((*fold_)[static_cast<unsigned char>(c)]);
    return folded;
}

} // namespace tavrinel
