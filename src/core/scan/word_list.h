#pragma once
/// \file
/// The rows of word lists (a language's corpus word list, or a list counted elsewhere) as the
/// word list windows show, save and print them.

#include "scan/corpus_freq.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {

/// One row of a word list: a word's count, its share of the list's base total and the word.
struct WordListRow {
    std::int32_t Count = 0;
    double Pct = 0;
    std::string Word;
};
using WordListRows = std::vector<WordListRow>;

/// A share as the word lists show it: "%1.4f%%".
std::string FormatPct(double pct);

/// The rows of `list` in display order: every item, or only those `filter` passes when it is
/// given; at most `limit` rows when that is above 0. A row's share is its count against `base`.
WordListRows ListRows(const FreqList& list, std::int64_t base, std::int32_t limit,
                      const WordFilter* filter);

/// The corpus word list of `language` in frequency or alphabetical order, filtered, at most
/// "MaximumLines" rows, shares against the language's total of words (no rows when that is 0).
/// Builds the list with `buildCorpus` when there is none; none when there is still no list.
std::optional<WordListRows> CorpusWordList(Session& session, int language, bool alphabetical,
                                           const CorpusBuilder& buildCorpus);

/// The caption of a corpus word list window: "Corpus Frequency List" or "Alphabetical Word List",
/// then " - All" (`language` -1) or " - " and the language's name.
std::string WordListCaption(const Session& session, int language, bool alphabetical);

/// The text lines of word lists shown side by side (one list per language, in order): row by
/// row the cells count, share (only `withPct`) and word of every list, joined by tabs; a list
/// that has ended gives empty cells, except the last one. At most `limit` lines when above 0.
std::vector<std::string> WordListLines(const std::vector<WordListRows>& lists, std::int32_t limit,
                                       bool withPct);

} // namespace tavrinel
