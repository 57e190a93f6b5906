// Rate of converting a UTF-8 corpus file to its code page copy. The source is the file named
// by TAVRINEL_BENCH_UTF8 (bench/run generates an 80 MB text with accented letters for it and
// compares with iconv).

#include "corpus/utf8_conversion.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tavrinel;

namespace {

/// The whole file through ConvertUtf8File to code page 1252, the copy written next to it.
void ConvertUtf8FileTo1252(benchmark::State& state) {
    const char* path = std::getenv("TAVRINEL_BENCH_UTF8");
    if (!path) {
        state.SkipWithError("TAVRINEL_BENCH_UTF8 names no file");
        return;
    }
    std::string target = std::string(path) + ".1252";
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertUtf8File(path, target, 1252).Replaced);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(target);
}
BENCHMARK(ConvertUtf8FileTo1252)->Unit(benchmark::kMillisecond);

} // namespace
