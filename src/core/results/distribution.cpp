/*
 * Counts how the hits of a result spread over the corpus for each language, either per file or
 * over percent slices of the lines. It renders these counts as a fixed-width report, a
 * tab-separated table and chart labels. A counter is first given its bars: one per file, or one
 * per percent step holding the line where the slice ends and the text position where it ends.
 * Items are then fed to it one by one, and a distribution holds one counter per language. Counts
 * come either from a finished result or from a sink that sees each hit during the search without
 * keeping it.
 */
#include "results/distribution.h"

#include "platform/error.h"
#include "results/concordance.h"
#include "scan/load_plan.h"
#include "search/search_details.h"
#include "session/session.h"
#include "settings/search_rec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace tavrinel {
namespace {

constexpr const char* kLineEnd = "\r\n";

/// The line index of a file, or a message naming the file when it has none.
const IntegerList& LinesOf(const CorpusFile& file) {
    // Position slices need each file's line starts, so a file without a line index stops the whole
    // count with an error.
    if (!file.Indexes.Lines)
        throw Error("\"" + FileDisplayName(file.Entry.Name, false) +
                    "\" has no line index. Scan the corpus first.");
    return *file.Indexes.Lines;
}

std::int64_t SizeOf(const CorpusFile& file) {
    // A file without a stream counts as empty, so it shifts no later offset.
    return file.Stream ? file.Stream->Size() : 0;
}

/// The files of a scope with where each starts in their concatenation.
struct ListedFiles {
    std::vector<const IntegerList*> Lines;
    /// Start of each listed file, and the end of the last one after them.
    std::vector<std::int64_t> Offsets{0};
    std::int64_t LineTotal = 0;

    void Add(const CorpusFile& file) {
        Lines.push_back(&LinesOf(file));
        // Each file starts where the previous one ends: sizes 100 and 50 give offsets 0, 100 and
        // 150.
        Offsets.push_back(Offsets.back() + SizeOf(file));
        LineTotal += Lines.back()->Count();
    }

    /// The start of line `line` (0-based) counted over the listed files, or the end of the last
    /// file for a line past them.
    std::int64_t LineStart(std::int64_t line) const {
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            const std::int64_t count = Lines[i]->Count();
            if (line < count)
                return Offsets[i] + (*Lines[i])[static_cast<std::int32_t>(line)];
            line -= count;
        }
        return Offsets.back();
    }
};

/// Counts UTF-8 characters, so that file names line up by what they show.
std::size_t CharCount(std::string_view text) {
    // A byte of the form 10xxxxxx continues a UTF-8 sequence; every other byte starts a character.
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// `text` cut to `n` characters.
std::string Cut(std::string_view text, std::size_t n) {
    std::size_t chars = 0;
    // Character starts are counted as they are met, and the (n+1)th start cuts just before itself.
    // With n 2, "abc" stops at index 2 and gives "ab".
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == n)
            return std::string(text.substr(0, i));
    return std::string(text);
}

std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

/// Cut to `n` characters, then spaces appended up to `n`.
std::string PadRight(std::string_view text, std::size_t n) {
    std::string cut = Cut(text, n);
    // Cut leaves at most n characters, so the subtraction cannot wrap around.
    return cut + Spaces(n - CharCount(cut));
}

/// Cut to `n` characters, then spaces prepended up to `n`.
std::string PadLeft(std::string_view text, std::size_t n) {
    std::string cut = Cut(text, n);
    return Spaces(n - CharCount(cut)) + cut;
}

/// Cut to `n` characters, then half the missing spaces before (rounded down), the rest after.
std::string Centre(std::string_view text, std::size_t n) {
    std::string cut = Cut(text, n);
    const std::size_t missing = n - CharCount(cut);
    // For example, "ab" centred in 7 misses 5 characters, so it gets 2 spaces before and 3 after.
    return Spaces(missing / 2) + cut + Spaces(missing - missing / 2);
}

std::string PadLeft(std::int64_t n, std::size_t width) {
    return PadLeft(std::to_string(n), width);
}

/// The report's second and third lines: the column heads, and dashes as long.
std::string HeadAndDashes(const std::string& head) {
    // The head is built from ASCII literals only, so its byte size equals its width.
    return head + kLineEnd + std::string(head.size(), '-') + kLineEnd;
}

std::string PositionReport(const Distribution& d) {
    // Each language takes 15 columns: its name right-aligned above a 9-wide line number and a
    // 6-wide hit count.
    std::string names = "   ", head = "  %";
    for (const std::string& name : d.LanguageNames) {
        names += PadLeft(name, 15);
        head += "     Line  Hits";
    }
    std::string report = names + kLineEnd + HeadAndDashes(head);
    for (std::size_t row = 0; row < RowCount(d); ++row) {
        // The row's percent comes from the first language that has a bar in this row.
        report += PadLeft(RowBars(d, row).second.Percent, 3);
        // A language with fewer rows fills the row with 15 spaces, so the columns after it stay
        // aligned.
        for (const DistribList& bars : d.Bars)
            report += row < bars.size()
                          ? PadLeft(bars[row].LineCount, 9) + PadLeft(bars[row].Hits, 6)
                          : Spaces(15);
        report += kLineEnd;
    }
    return report;
}

std::string FilesReport(const Distribution& d) {
    std::string names = "   ", head = "  %";
    for (const std::string& name : d.LanguageNames) {
        // Data rows give each language 20 columns for the file name, 11 for the hits and 3
        // separating spaces.
        names += Centre(name, 30) + "   ";
        head += "File name                  Hits   ";
    }
    std::string report = names + kLineEnd + HeadAndDashes(head);
    for (std::size_t row = 0; row < RowCount(d); ++row) {
        for (std::size_t language = 0; language < d.Bars.size(); ++language) {
            const DistribList& bars = d.Bars[language];
            // A language without this file leaves its columns blank.
            report += row < bars.size() ? PadRight(d.FileNames[language][row], 20) +
                                              PadLeft(bars[row].Hits, 11) + "   "
                                        : Spaces(34);
        }
        report += kLineEnd;
    }
    return report;
}

std::string Format(const char* format, auto... values) {
    // snprintf cuts anything beyond 63 bytes and always terminates the text.
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

// ---- Counting -----------------------------------------------------------------------------

int EffectiveStepIndex(std::int64_t lines, int stepIndex) {
    // For 2 to 5 lines the requested step index is replaced by a fixed one, except that 4 lines
    // keep index 6 when it is asked for. Any other line count keeps the requested index.
    switch (lines) {
    case 2:
        return 6;
    case 3:
        return 5;
    case 4:
        return stepIndex == 6 ? 6 : 4;
    case 5:
        return 3;
    default:
        return stepIndex;
    }
}

DistribCounter DistribCounter::Files(const ConcordConfig& language) {
    DistribCounter counter;
    counter.fileCount_ = language.FileCount();
    // One bar per file, indexed by file number; Count picks the bar by the item's file index.
    counter.bars_.resize(static_cast<std::size_t>(counter.fileCount_));
    return counter;
}

DistribCounter DistribCounter::Positions(const ConcordConfig& language, int scope, int stepIndex) {
    DistribCounter counter;
    counter.scope_ = scope;
    counter.fileCount_ = language.FileCount();
    ListedFiles files;
    // Only the entire corpus keeps offsets_, so that each hit is placed by its file's start in the
    // concatenation. A one-file scope measures positions from 0.
    if (scope == kEntireCorpus) {
        for (const CorpusFile& file : language.Files)
            files.Add(file);
        counter.offsets_ = files.Offsets;
    } else if (scope < counter.fileCount_) {
        files.Add(language.Files[static_cast<std::size_t>(scope)]);
    }
    const std::int64_t lines = files.LineTotal;
    if (lines == 0)
        return counter;
    if (lines == 1) {
        // A single line gets one 100% bar, which ends at the end of the listed text.
        counter.bars_.push_back({100, 1, 0, files.Offsets.back()});
        return counter;
    }
    const int step = kDistribSteps[static_cast<std::size_t>(EffectiveStepIndex(lines, stepIndex))];
    const double q = static_cast<double>(lines) / (100 / step);
    for (int f = 1; f * step <= 100; ++f) {
        // Rounded to nearest, ties to even: 9 lines at 50 % end at 4 and 9.
        const auto lineCount = static_cast<std::int64_t>(std::nearbyint(f * q));
        // A bar ends at the start of the line after its last one. The last bar's count equals the
        // total, so LineStart gives the end of the last file.
        counter.bars_.push_back({f * step, lineCount, 0, files.LineStart(lineCount)});
    }
    return counter;
}

void DistribCounter::Count(const ConcordItem& item) {
    // Items without a key word and items of unknown files add nothing, not even to the total.
    if (!item.HasKeyWord() || item.FileIndex < 0 || item.FileIndex >= fileCount_)
        return;
    std::size_t bar = 0;
    if (scope_ == kFilesDistribution) {
        bar = static_cast<std::size_t>(item.FileIndex);
    } else {
        // A one-file scope skips hits in other files; the entire corpus shifts each hit by its
        // file's offset.
        if (scope_ >= 0 && item.FileIndex != scope_)
            return;
        const std::int64_t position =
            (scope_ == kEntireCorpus ? offsets_[static_cast<std::size_t>(item.FileIndex)] : 0) +
            item.HitStart;
        // The slice that holds the position: the first that ends after it.
        bar = static_cast<std::size_t>(
            std::ranges::upper_bound(bars_, position, {}, &DistribItem::SliceEnd) - bars_.begin());
        // A position at or after the last slice's end lies outside every bar and is not counted.
        if (bar == bars_.size())
            return;
    }
    // total_ counts only hits placed in a bar, so the bars' shares add up to 100%.
    ++bars_[bar].Hits;
    ++total_;
}

void DistribCounter::CountAll(const ConcordItems& items) {
    for (int i = 0; i < items.Count(); ++i)
        Count(items.Item(i));
}

DistribList FileDistribution(const ConcordConfig& language, const ConcordItems& items) {
    DistribCounter counter = DistribCounter::Files(language);
    counter.CountAll(items);
    return counter.Bars();
}

DistribList PositionDistribution(const ConcordConfig& language, int scope, int stepIndex,
                                 const ConcordItems& items) {
    DistribCounter counter = DistribCounter::Positions(language, scope, stepIndex);
    counter.CountAll(items);
    return counter.Bars();
}

namespace {

int PivotFileCount(const Session& session) {
    // Scope numbers are file numbers of language 0; with no languages there are none.
    return session.LanguagesCount > 0 ? session.Language(0).FileCount() : 0;
}

} // namespace

int DefaultDistribScope(const Session& session) {
    // Two or more files give a per-file distribution; otherwise the distribution is by position
    // over the whole corpus.
    return PivotFileCount(session) >= 2 ? kFilesDistribution : kEntireCorpus;
}

int ValidDistribScope(const Session& session, int scope) {
    // A scope naming no file of language 0 becomes the whole corpus.
    return scope >= PivotFileCount(session) ? kEntireCorpus : scope;
}

namespace {

/// A distribution of the first `languages` languages of `session` without bars, and a counter
/// for each.
std::pair<Distribution, std::vector<DistribCounter>>
EmptyDistribution(const Session& session, int languages, int scope, int stepIndex) {
    Distribution d;
    d.Scope = scope;
    d.StepIndex = stepIndex;
    std::vector<DistribCounter> counters;
    for (int language = 0; language < languages; ++language) {
        const ConcordConfig& config = session.Language(language);
        // LanguageNames, FileNames and the counters all share the language index, and FileNames is
        // then indexed by file.
        d.LanguageNames.push_back(config.LanguageName);
        std::vector<std::string>& names = d.FileNames.emplace_back();
        for (const CorpusFile& file : config.Files)
            names.push_back(FileDisplayName(file.Entry.Name, false));
        // Every language gets the same scope and step, so their rows line up in the report and
        // table.
        counters.push_back(scope == kFilesDistribution
                               ? DistribCounter::Files(config)
                               : DistribCounter::Positions(config, scope, stepIndex));
    }
    return {std::move(d), std::move(counters)};
}

/// `d` with the bars and totals of `counters`.
Distribution WithBars(Distribution d, const std::vector<DistribCounter>& counters) {
    for (const DistribCounter& counter : counters) {
        d.Bars.push_back(counter.Bars());
        d.Totals.push_back(counter.Total());
    }
    return d;
}

} // namespace

Distribution CountDistribution(const Concordance& result, int scope, int stepIndex) {
    // The session is taken from the first list.
    const Session& session = result.Items(0).session();
    // A language removed since the search has nothing left to count.
    auto [d, counters] = EmptyDistribution(
        session, std::min(result.LanguageCount(), session.LanguagesCount), scope, stepIndex);
    for (std::size_t language = 0; language < counters.size(); ++language)
        counters[language].CountAll(result.Items(static_cast<int>(language)));
    return WithBars(std::move(d), counters);
}

DistributionSink::DistributionSink(Session& session, int mainLanguage, int scope, int stepIndex)
    : empty_(std::make_unique<Concordance>(session, mainLanguage)) {
    std::tie(shape_, counters_) =
        EmptyDistribution(session, empty_->LanguageCount(), scope, stepIndex);
}

DistributionSink::~DistributionSink() = default;

HitAnswer DistributionSink::Accept(SearchHit hit) {
    // The items are counted and then dropped, so memory does not grow with the hits; hits_ keeps
    // how many were seen.
    const ResultLine line = empty_->MakeLine(hit);
    for (std::size_t language = 0; language < counters_.size(); ++language)
        counters_[language].Count(*line[language]);
    ++hits_;
    return HitAnswer::Keep;
}

Distribution DistributionSink::Result() const {
    return WithBars(shape_, counters_);
}

// ---- Texts --------------------------------------------------------------------------------

std::pair<DistribItem, DistribItem> RowBars(const Distribution& d, std::size_t row) {
    for (const DistribList& bars : d.Bars)
        if (row < bars.size())
            return {row > 0 ? bars[row - 1] : DistribItem{}, bars[row]};
    // A row that no language has gives two default bars.
    return {};
}

std::size_t RowCount(const Distribution& d) {
    std::size_t rows = 0;
    for (const DistribList& bars : d.Bars)
        rows = std::max(rows, bars.size());
    return rows;
}

std::vector<std::string> BarLabels(const Distribution& d, bool percent) {
    std::vector<std::string> labels;
    for (std::size_t row = 0; row < RowCount(d); ++row) {
        const auto [previous, bar] = RowBars(d, row);
        if (d.IsFiles())
            labels.push_back(row < d.FileNames[0].size() ? d.FileNames[0][row] : std::string());
        else if (percent)
            labels.push_back(std::to_string(previous.Percent) + " - " +
                             std::to_string(bar.Percent));
        else
            labels.push_back(std::to_string(previous.LineCount + 1) + " - " +
                             std::to_string(bar.LineCount));
    }
    return labels;
}

std::string BarValueLabel(std::int32_t hits, std::int64_t total) {
    // A zero total gets a fixed label rather than a division by zero.
    if (total == 0)
        return "0 (0%)";
    return std::to_string(hits) + " (" + SharePercent(hits, total) + "%)";
}

std::string SharePercent(std::int32_t hits, std::int64_t total) {
    // For example, 3 hits of 8 give "37.50".
    return Format("%.2f", total == 0 ? 0.0 : 100.0 * hits / static_cast<double>(total));
}

std::string DistributionReport(const Distribution& d) {
    return d.IsFiles() ? FilesReport(d) : PositionReport(d);
}

std::string DistributionTable(const Distribution& d) {
    std::string table;
    for (std::size_t row = 0; row < RowCount(d); ++row) {
        const auto [previous, bar] = RowBars(d, row);
        // Each row starts with the 1-based file number and name, or with the percent range, before
        // the columns of each language.
        if (d.IsFiles())
            table += std::to_string(row + 1) + "\t" +
                     (row < d.FileNames[0].size() ? d.FileNames[0][row] : std::string());
        else
            table += std::to_string(previous.Percent) + "\t" + std::to_string(bar.Percent);
        for (std::size_t language = 0; language < d.Bars.size(); ++language) {
            const DistribList& bars = d.Bars[language];
            if (row >= bars.size()) {
                // A missing bar keeps as many tabs as a filled language would have: two fields for
                // files, four for positions.
                table += d.IsFiles() ? "\t\t" : "\t\t\t\t";
                continue;
            }
            if (!d.IsFiles())
                table += "\t" + std::to_string(row > 0 ? bars[row - 1].LineCount + 1 : 1) + "\t" +
                         std::to_string(bars[row].LineCount);
            table += "\t" + std::to_string(bars[row].Hits) + "\t" +
                     SharePercent(bars[row].Hits, d.Totals[language]);
        }
        table += "\n";
    }
    return table;
}

std::vector<DetailRow> DistributionInfo(const SearchRec& request, int lines, bool sentenceMode) {
    std::vector<DetailRow> rows{{"Search pattern:", TermsDisplay(request)},
                                {"Hits:", std::to_string(lines)}};
    std::vector<DetailRow> details = SearchDetails(request, sentenceMode);
    // The window lists the hit sampling before the sentence mode.
    std::swap(details[2], details[3]);
    rows.insert(rows.end(), details.begin(), details.end());
    return rows;
}

} // namespace tavrinel
