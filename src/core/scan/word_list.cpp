/*
 * Turns a frequency list into word-list rows, each with a share against a base total, and then
 * into grid cells with a heading row for saving and printing. CorpusWordList first makes sure the
 * session has the language's corpus list, building it through the builder if needed. It then
 * passes that list through ListRows with the language's word filter and its MaximumLines cap.
 * GridCells formats each row, using FormatPct for the share column.
 */
#include "scan/word_list.h"

#include "session/session.h"

#include <algorithm>
#include <cstdio>

namespace tavrinel {
std::string FormatPct(double pct) {
    char text[64];
    // Four decimals and a percent sign: a share of 12.5 gives "12.5000%".
    std::snprintf(text, sizeof text, "%1.4f%%", pct);
    return text;
}

WordListRecords ListRows(const FreqList& list, std::int64_t base, std::int32_t limit,
                         const WordFilter* filter) {
    WordListRecords rows;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        // The cap counts rows kept, not items scanned, so items the filter rejects do not use it
        // up; a limit of 0 or below means no cap.
        if (limit > 0 && static_cast<std::int32_t>(rows.size()) >= limit)
            break;
        const FreqItem& item = list.Items(i);
        if (filter && !filter->Passes(item))
            continue;
        // For example, a count of 3 against a base of 200 gives 1.5; a base of 0 or below gives 0
        // rather than dividing by it.
        double pct = base > 0 ? item.Count * 100.0 / static_cast<double>(base) : 0.0;
        rows.push_back({item.Count, pct, item.Word});
    }
    return rows;
}

std::optional<WordListRecords> CorpusWordList(Session& session, int language, bool alphabetical,
                                              const CorpusBuilder& buildCorpus) {
    // None only when there is still no list after the builder has been given its chance.
    if (!EnsureCorpusFreqList(session, language, alphabetical, buildCorpus))
        return std::nullopt;
    std::int64_t total = session.Language(language).TotalWords();
    // A language with no words yields an empty list without building a filter.
    if (total == 0)
        return WordListRecords();
    WordFilter filter(session, language);
    return ListRows(*session.Language(language).FreqList, total,
                    session.FreqSettings[language].MaximumLines, &filter);
}

std::string WordListCaption(const Session& session, int language, bool alphabetical) {
    return std::string(alphabetical ? "Alphabetical Word List" : "Corpus Frequency List") + " - " +
           (language < 0 ? std::string("All") : session.Language(language).LanguageName);
}

WordListTable GridCells(const WordListRecords& records, bool withPct, std::int32_t totalWords) {
    WordListTable table{.Rows = {}, .TotalWords = totalWords};
    // One extra row for the headings.
    table.Rows.reserve(records.size() + 1);
    table.Rows.push_back(withPct ? std::vector<std::string>{"Count", "Pct", "Word"}
                                 : std::vector<std::string>{"Count", "Word"});
    for (const WordListRecord& record : records) {
        std::vector<std::string>& cells = table.Rows.emplace_back();
        cells.push_back(std::to_string(record.Count));
        // The share cell is added only with withPct, so every row lines up with the heading row
        // chosen above.
        if (withPct)
            cells.push_back(FormatPct(record.Pct));
        cells.push_back(record.Word);
    }
    return table;
}

} // namespace tavrinel
