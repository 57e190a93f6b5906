// Counting the hits distribution of a result of 500,000 hits again, as a change of scope or step
// does: two languages of 66 files of 500 lines each, the hits spread over every file. Target:
// under 100 ms for each of the files distribution, the whole corpus at 2 % and one file.

#include "platform/scripted_ui.h"
#include "results/concordance.h"
#include "results/distribution.h"
#include "session/session.h"
#include "settings/languages.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tavrinel;

namespace {

constexpr int kFiles = 66;
constexpr int kLines = 500;
constexpr int kLineBytes = 60;
constexpr int kHits = 500000;

/// A session of two languages whose files of `kLines` lines lie in the temporary folder, with
/// their line indexes, and a result of `kHits` hits over them.
struct Corpus {
    ScriptedUi Ui;
    tavrinel::Session Session{Ui, Folders::FromEnvironment()};
    std::unique_ptr<Concordance> Result;

    Corpus() {
        const auto folder = std::filesystem::temp_directory_path() / "tavrinel-distribution-bench";
        std::filesystem::create_directories(folder);
        const std::string line = std::string(kLineBytes - 1, 'a') + "\n";
        std::string text;
        for (int i = 0; i < kLines; ++i)
            text += line;
        Session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        Session.AddLanguage();
        for (int language = 0; language < 2; ++language)
            for (int file = 0; file < kFiles; ++file) {
                const std::string path =
                    (folder / (std::to_string(language) + "-" + std::to_string(file) + ".txt"))
                        .string();
                std::ofstream(path, std::ios::binary) << text;
                ConcordConfig& config = Session.Language(language);
                config.AddFile({path, false, 0, path});
                auto lines = std::make_unique<IntegerList>();
                for (int i = 0; i < kLines; ++i)
                    lines->Add(i * kLineBytes);
                config.Files.back().Indexes.Lines = std::move(lines);
            }
        Result = std::make_unique<Concordance>(Session, 0);
        for (int i = 0; i < kHits; ++i) {
            auto item = std::make_unique<ConcordItem>(0);
            item->FileIndex = i % kFiles;
            item->HitStart =
                static_cast<std::int32_t>(std::int64_t{i} * 7919 % (kLines * kLineBytes));
            item->Words[kKeyWordSlot] = "a";
            Result->Items(0).AddHit(std::move(item));
            Result->Items(1).AddHit(std::make_unique<ConcordItem>(1));
        }
    }
};

void Recount(benchmark::State& state, int scope, int stepIndex) {
    static Corpus corpus;
    for (auto _ : state)
        benchmark::DoNotOptimize(CountDistribution(*corpus.Result, scope, stepIndex));
    state.counters["hits"] = kHits;
}

} // namespace

BENCHMARK_CAPTURE(Recount, Files, kFilesDistribution, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recount, Corpus2Percent, kEntireCorpus, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recount, OneFile, 3, 1)->Unit(benchmark::kMillisecond);
