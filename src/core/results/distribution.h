#pragma once
/// \file
/// The hits distribution of a result: how its hits spread over the corpus files, or over
/// slices of 2 % to 50 % of the lines of the whole corpus or of one file, for every language of
/// the result; the texts its chart shows, its text report and its information rows.

#include "platform/ui.h"
#include "search/hit_sink.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {

class Concordance;
class ConcordConfig;
class ConcordItem;
class ConcordItems;
class Session;
struct SearchRec;

/// Scope of the whole corpus: the position distribution over every file.
constexpr int kEntireCorpus = -2;
/// Scope of the files distribution: one bar per file. A scope of 0 or more is one file of
/// language 1, positioned within it.
constexpr int kFilesDistribution = -1;

/// The slice sizes of the step list, in percent.
inline constexpr std::array<int, 7> kDistribSteps = {2, 5, 10, 20, 25, 33, 50};
/// 5 %.
constexpr int kDefaultStepIndex = 1;

/// One bar of a distribution.
struct DistribItem {
    /// Upper end of the slice in percent; 0 in a files distribution.
    std::int32_t Percent = 0;
    /// Number of lines up to the end of the slice.
    std::int64_t LineCount = 0;
    std::int32_t Hits = 0;
    /// Where the slice ends, in the concatenation of the listed files: the start of the next
    /// slice's first line, or the end of the last file.
    std::int64_t SliceEnd = 0;

    bool operator==(const DistribItem&) const = default;
};

using DistribList = std::vector<DistribItem>;

/// The bars of one language, counted item by item, so that a result can be counted while it
/// is searched without being kept.
class DistribCounter {
public:
    /// One bar per file of `language`.
    static DistribCounter Files(const ConcordConfig& language);
    /// The slices of `language`'s lines in `scope` (`kEntireCorpus` or a file index) at step
    /// `stepIndex`, coarser for fewer than six lines. Raises a message naming the file when a
    /// file in the scope has no line index.
    static DistribCounter Positions(const ConcordConfig& language, int scope, int stepIndex);

    /// Counts `item` when it has a key word and lies in a file of the language inside the
    /// scope: in the bar of its file, or in the first slice that ends after its position.
    void Count(const ConcordItem& item);
    /// Counts every item of `items`.
    void CountAll(const ConcordItems& items);

    const DistribList& Bars() const { return bars_; }
    /// Hits counted in every bar.
    std::int64_t Total() const { return total_; }

private:
    DistribCounter() = default;

    /// -1 for the files distribution.
    int scope_ = kFilesDistribution;
    int fileCount_ = 0;
    /// Start of each file in the concatenation (the entire corpus only).
    std::vector<std::int64_t> offsets_;
    DistribList bars_;
    std::int64_t total_ = 0;
};

/// One bar per file of `language`, `Hits` = the items with a key word in that file.
DistribList FileDistribution(const ConcordConfig& language, const ConcordItems& items);
/// The slices of `language`'s lines in `scope` at step `stepIndex` with the items in each.
DistribList PositionDistribution(const ConcordConfig& language, int scope, int stepIndex,
                                 const ConcordItems& items);

/// The step index used for `lines` lines: coarser for 2 to 5 lines, `stepIndex` otherwise.
int EffectiveStepIndex(std::int64_t lines, int stepIndex);

/// The bars of every language of a result, and how they were counted.
struct Distribution {
    int Scope = kFilesDistribution;
    int StepIndex = kDefaultStepIndex;
    /// Per language of the result.
    std::vector<DistribList> Bars;
    /// Per language: the hits counted.
    std::vector<std::int64_t> Totals;
    /// Per language: its name.
    std::vector<std::string> LanguageNames;
    /// Per language: its file names without folders.
    std::vector<std::vector<std::string>> FileNames;

    bool IsFiles() const { return Scope == kFilesDistribution; }
};

/// The scope a distribution window starts with: the files distribution when language 1 has
/// two files or more, else the entire corpus.
int DefaultDistribScope(const Session& session);
/// `scope` after the files changed: a file beyond language 1's files becomes the entire
/// corpus.
int ValidDistribScope(const Session& session, int scope);

/// Counts every language of `result` at `scope` and `stepIndex`.
Distribution CountDistribution(const Concordance& result, int scope, int stepIndex);

/// Counts the hits of a search as they come without keeping them: every hit is made into the
/// items of each language of the result and counted.
class DistributionSink : public HitSink {
public:
    /// Counts for the languages of `session`, the search run on `mainLanguage`.
    DistributionSink(Session& session, int mainLanguage, int scope, int stepIndex);
    ~DistributionSink() override;
    HitAnswer Accept(SearchHit hit) override;
    /// The bars counted so far.
    Distribution Result() const;
    /// Hits accepted.
    std::int64_t Hits() const { return hits_; }

private:
    std::unique_ptr<Concordance> empty_;
    Distribution shape_;
    std::vector<DistribCounter> counters_;
    std::int64_t hits_ = 0;
};

/// The bar of a row of the report, chart or table and the bar before it (all zero for the
/// first), from the first language that has row `row`.
std::pair<DistribItem, DistribItem> RowBars(const Distribution& d, std::size_t row);
/// Rows of the distribution: the most bars of any language.
std::size_t RowCount(const Distribution& d);

/// The category labels of the bars, one per row: language 1's file names, or the slices as
/// "0 - 5" (`percent`) or "1 - 1537" (lines).
std::vector<std::string> BarLabels(const Distribution& d, bool percent);
/// A bar's value label: "%d (%.2f%%)" of its hits and their share of `total`, "0 (0%)" for a
/// total of 0.
std::string BarValueLabel(std::int32_t hits, std::int64_t total);
/// The share of `hits` in `total` as "%.2f" ("0.00" for a total of 0).
std::string SharePercent(std::int32_t hits, std::int64_t total);

/// The text report "&Save" writes, lines ended by "\r\n".
std::string DistributionReport(const Distribution& d);
/// The tab-separated table of the headless tool, one line per bar row.
std::string DistributionTable(const Distribution& d);

/// The information rows of a distribution window: "Search pattern:" with the terms (bytes of
/// the searched language), "Hits:" with `lines`, then the request's settings, those of
/// options not in use left out.
std::vector<DetailRow> DistributionInfo(const SearchRec& request, int lines, bool sentenceMode);

/// The caption of the distribution window and its printout.
inline constexpr const char* kDistributionTitle = "Hits Distribution";
/// The save dialog's title and filter.
inline constexpr const char* kDistributionSaveTitle = "Select where to save hits distribution";
inline constexpr const char* kDistributionSaveFilter =
    "Text files (*.txt)|*.txt|All files (*.*)|*.*";
/// What a printout names the scope "All" with.
inline constexpr const char* kEntireCorpusText = "Entire corpus";

} // namespace tavrinel
