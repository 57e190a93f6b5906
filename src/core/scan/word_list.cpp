#include "scan/word_list.h"

#include "session/session.h"

#include <algorithm>
#include <cstdio>

namespace tavrinel {
namespace {

/// The cells of one list's part of a text line: its row `r`, or empty cells when it has ended.
void AppendCells(std::vector<std::string>& cells, const WordListRows& rows, std::size_t r,
                 bool withPct) {
    bool present = r < rows.size();
    cells.push_back(present ? std::to_string(rows[r].Count) : std::string());
    if (withPct)
        cells.push_back(present ? FormatPct(rows[r].Pct) : std::string());
    cells.push_back(present ? rows[r].Word : std::string());
}

std::string JoinedByTabs(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? "\t" : "") + cells[i];
    return line;
}

} // namespace

std::string FormatPct(double pct) {
    char text[64];
    std::snprintf(text, sizeof text, "%1.4f%%", pct);
    return text;
}

WordListRows ListRows(const FreqList& list, std::int64_t base, std::int32_t limit,
                      const WordFilter* filter) {
    WordListRows rows;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        if (limit > 0 && static_cast<std::int32_t>(rows.size()) >= limit)
            break;
        const FreqItem& item = list.Items(i);
        if (filter && !filter->Passes(item))
            continue;
        double pct = base > 0 ? item.Count * 100.0 / static_cast<double>(base) : 0.0;
        rows.push_back({item.Count, pct, item.Word});
    }
    return rows;
}

std::optional<WordListRows> CorpusWordList(Session& session, int language, bool alphabetical,
                                           const CorpusBuilder& buildCorpus) {
    if (!EnsureCorpusFreqList(session, language, alphabetical, buildCorpus))
        return std::nullopt;
    std::int64_t total = session.Language(language).TotalWords();
    if (total == 0)
        return WordListRows();
    WordFilter filter(session, language);
    return ListRows(*session.Language(language).FreqList, total,
                    session.FreqSettings[language].MaximumLines, &filter);
}

std::string WordListCaption(const Session& session, int language, bool alphabetical) {
    return std::string(alphabetical ? "Alphabetical Word List" : "Corpus Frequency List") + " - " +
           (language < 0 ? std::string("All") : session.Language(language).LanguageName);
}

std::vector<std::string> WordListLines(const std::vector<WordListRows>& lists, std::int32_t limit,
                                       bool withPct) {
    std::size_t count = 0;
    for (const WordListRows& rows : lists)
        count = std::max(count, rows.size());
    if (limit > 0)
        count = std::min(count, static_cast<std::size_t>(limit));
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t r = 0; r < count; ++r) {
        std::vector<std::string> cells;
        // The last list adds nothing once it has ended, the others keep their empty cells.
        std::size_t shown =
            lists.size() > 1 && r >= lists.back().size() ? lists.size() - 1 : lists.size();
        for (std::size_t j = 0; j < shown; ++j)
            AppendCells(cells, lists[j], r, withPct);
        lines.push_back(JoinedByTabs(cells));
    }
    return lines;
}

} // namespace tavrinel
