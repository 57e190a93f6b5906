#pragma once
/// \file
/// The rows of word lists (a language's corpus word list, or a list counted elsewhere) as the
/// word list windows show, save and print them.

#include "freq/word_list_output.h"
#include "scan/corpus_freq.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {

/// One row of a word list: a word's count, its share of the list's base total and the word.
struct WordListRecord {
    std::int32_t Count = 0;
    double Pct = 0;
    std::string Word;
};
using WordListRecords = std::vector<WordListRecord>;

/// A share as the word lists show it: "%1.4f%%".
std::string FormatPct(double pct);

/// The rows of `list` in display order: every item, or only those `filter` passes when it is
/// given; at most `limit` rows when that is above 0. A row's share is its count against `base`.
WordListRecords ListRows(const FreqList& list, std::int64_t base, std::int32_t limit,
                         const WordFilter* filter);

/// The corpus word list of `language` in frequency or alphabetical order, filtered, at most
/// "MaximumLines" rows, shares against the language's total of words (no rows when that is 0).
/// Builds the list with `buildCorpus` when there is none; none when there is still no list.
std::optional<WordListRecords> CorpusWordList(Session& session, int language, bool alphabetical,
                                              const CorpusBuilder& buildCorpus);

/// The caption of a corpus word list window: "Corpus Frequency List" or "Alphabetical Word List",
/// then " - All" (`language` -1) or " - " and the language's name.
std::string WordListCaption(const Session& session, int language, bool alphabetical);

/// The cells of a word list window's grid as saving and printing take them: the headings
/// "Count", "Pct" and "Word" then one row per record, the share column only `withPct`.
WordListTable GridCells(const WordListRecords& records, bool withPct, std::int32_t totalWords);

} // namespace tavrinel
