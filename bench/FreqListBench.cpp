// Counting the running words of a text into a frequency list, the words already cut, with the
// English case table as the corpus count uses it. The text is the file named by
// TAVRINEL_FREQ_TEXT (bench/run generates an 80 MB English-like text and compares with wc).

#include "corpus/buf_stream.h"
#include "corpus/file_synchro_stream.h"
#include "freq/freq_list.h"
#include "session/concord_config.h"
#include "settings/common_config.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace tavrinel;

namespace {

/// The words of a file back to back, and the length of each (at most 255 bytes, as the reader
/// cuts them).
struct CutText {
    std::string Words;
    std::vector<std::uint8_t> Lengths;
};

CutText Cut(const char* path) {
    CutText text;
    FileSynchroStream source(path);
    BufStream reader(source);
    reader.Configure(CommonConcordConfig{}, ConcordConfig(0).NonWordChars);
    for (const std::string* w = &reader.NextWord(); !w->empty(); w = &reader.NextWord()) {
        text.Words += *w;
        text.Lengths.push_back(static_cast<std::uint8_t>(w->size()));
    }
    return text;
}

void FreqListAddWord(benchmark::State& state) {
    const char* path = std::getenv("TAVRINEL_FREQ_TEXT");
    if (!path) {
        state.SkipWithError("TAVRINEL_FREQ_TEXT names no file");
        return;
    }
    CutText text = Cut(path);
    ConcordConfig english(0);
    english.SetLanguage(0x0409, "English");
    std::int32_t distinct = 0;
    for (auto _ : state) {
        FreqList list(0, &english.LowerCaseMap);
        const char* word = text.Words.data();
        for (std::uint8_t length : text.Lengths) {
            list.AddWord({word, length});
            word += length;
        }
        distinct = list.Count();
    }
    state.counters["words"] = static_cast<double>(text.Lengths.size());
    state.counters["distinct"] = distinct;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.Lengths.size()));
}
BENCHMARK(FreqListAddWord)->Unit(benchmark::kMillisecond);

} // namespace
