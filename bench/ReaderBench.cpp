// Kernel rates of the corpus reader and the index lists. The reader reads the file named by
// TAVRINEL_BENCH_TEXT (bench/run generates an 80 MB text for it and compares with wc).

#include "base/integer_list.h"
#include "corpus/buf_stream.h"
#include "corpus/file_synchro_stream.h"
#include "settings/common_config.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace tavrinel;

namespace {

constexpr std::int32_t kListSize = 10'000'000;

/// Every byte through ReadClassified with the default delimiters, counting words and lines.
void ReadClassified(benchmark::State& state) {
    const char* path = std::getenv("TAVRINEL_BENCH_TEXT");
    if (!path) {
        state.SkipWithError("TAVRINEL_BENCH_TEXT names no file");
        return;
    }
    FileSynchroStream source(path);
    BufStream reader(source);
    reader.Configure(CommonConcordConfig{}, ".,;:!#$^&()[]{}<>+=/\\|`~\"");
    for (auto _ : state) {
        reader.Seek(0);
        std::int64_t words = 0, lines = 0;
        CharType previous = ctNone;
        for (Classified r = reader.ReadClassified(); r.Type != ctNone;
             r = reader.ReadClassified()) {
            words += r.Type == ctWord && previous != ctWord;
            lines += r.Type == ctNewLine;
            previous = r.Type;
        }
        benchmark::DoNotOptimize(words);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * source.Size());
}
BENCHMARK(ReadClassified)->Unit(benchmark::kMillisecond);

/// Ten million ascending appends.
void IntegerListAdd(benchmark::State& state) {
    for (auto _ : state) {
        IntegerList list;
        for (std::int32_t i = 0; i < kListSize; ++i)
            list.Add(i * 3);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * kListSize);
}
BENCHMARK(IntegerListAdd)->Unit(benchmark::kMillisecond);

/// Ten million floor lookups of scattered keys in a list of ten million entries.
void IntegerListIndexOfFloor(benchmark::State& state) {
    IntegerList list;
    for (std::int32_t i = 0; i < kListSize; ++i)
        list.Add(i * 3);
    for (auto _ : state) {
        std::uint32_t key = 12345;
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < kListSize; ++i) {
            key = key * 1664525u + 1013904223u;
            sum += list.IndexOfFloor(static_cast<std::int32_t>(key % (3u * kListSize)));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kListSize);
}
BENCHMARK(IntegerListIndexOfFloor)->Unit(benchmark::kMillisecond);

} // namespace
