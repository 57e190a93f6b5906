// Sorting the lines of a result of two languages, the other language following the sorted one
// exchange by exchange. The hits come from TAVRINEL_SORT_PAIRS: one hit a line, its first word
// on the right, its first word on the left and its key word, tab-separated (bench/run cuts them
// from the hits of "and" in the demo Bible and times `sort -k1,1 -k2,2` on the same pairs).
// Each benchmark sorts 100,000 and 1,000,000 hits, repeating the file when it is shorter.

#include "platform/scripted_ui.h"
#include "results/concordance.h"
#include "results/sort_results.h"
#include "session/session.h"
#include "settings/languages.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace tavrinel;

namespace {

using Hit = std::array<std::string, 3>; // right, left, key

std::vector<Hit> ReadHits(const char* path) {
    std::vector<Hit> hits;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        Hit hit;
        std::size_t from = 0;
        for (std::string& field : hit) {
            std::size_t tab = std::min(line.find('\t', from), line.size());
            field = line.substr(from, tab - from);
            from = std::min(tab + 1, line.size());
        }
        hits.push_back(std::move(hit));
    }
    return hits;
}

/// Adds `count` hits to the searched language and as many aligned items to the other.
void Fill(Concordance& result, const std::vector<Hit>& hits, int count) {
    for (int i = 0; i < count; ++i) {
        const Hit& hit = hits[static_cast<std::size_t>(i) % hits.size()];
        auto item = std::make_unique<ConcordItem>(0);
        item->OrderNo = i;
        item->Words[Underlying(SortKey::Right1)] = hit[0];
        item->Words[Underlying(SortKey::Left1)] = hit[1];
        item->Words[kKeyWordSlot] = hit[2];
        result.Items(0).AddHit(std::move(item));
        auto aligned = std::make_unique<ConcordItem>(1);
        aligned->OrderNo = i;
        result.Items(1).AddHit(std::move(aligned));
    }
}

void SortLines(benchmark::State& state, SortColumnList columns) {
    const char* path = std::getenv("TAVRINEL_SORT_PAIRS");
    const std::vector<Hit> hits = path ? ReadHits(path) : std::vector<Hit>();
    if (hits.empty()) {
        state.SkipWithError("TAVRINEL_SORT_PAIRS names no file of hits");
        return;
    }
    ScriptedUi ui;
    Session session(ui, Folders::FromEnvironment());
    session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    session.AddLanguage();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto result = std::make_unique<Concordance>(session, 0);
        Fill(*result, hits, count);
        ResultSortState sort;
        state.ResumeTiming();
        SortResults(*result, sort, 0, AdvancedSortColOptions(), columns);
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    state.counters["hits"] = count;
}

BENCHMARK_CAPTURE(SortLines, Right1Left1, SortColumnList{{SortKey::Right1, 0}, {SortKey::Left1, 0}})
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(SortLines, KeyWordReverse, SortColumnList{{SortKey::KeyWord, 1}})
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
