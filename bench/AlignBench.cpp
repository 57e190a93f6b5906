// Automatic alignment of a two-language corpus of 30,000 sentence pairs in paragraphs of about
// 30 sentences, from span lists laid out as the scanner leaves them; and the sentence aligner
// alone on the largest paragraph pair it accepts (800 x 640 sentences).

#include "align/auto_align.h"
#include "align/gale_church.h"
#include "config/session.h"
#include "platform/scripted_ui.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tavrinel;

namespace {

constexpr int kSentencePairs = 30000;
constexpr int kParagraphSentences = 30;

/// Appends one paragraph of sentences with these lengths, each followed by one byte.
void AddParagraph(AlignIndex& paragraphs, AlignIndex& sentences, std::int32_t& pos,
                  const std::vector<std::int32_t>& lengths) {
    AlignRec paragraph{pos, pos, 0};
    for (std::int32_t length : lengths) {
        sentences.AddItem({pos, pos + length, length});
        paragraph.EndPos = pos + length;
        paragraph.Length += length;
        pos += length + 1;
    }
    paragraphs.AddItem(paragraph);
}

/// The span lists of a pivot file and its translation: every pivot sentence has a counterpart
/// of about its length; one in twenty is split in two, one in twenty merged with the next.
void BuildCorpus(Session& session) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> length(20, 220);
    std::normal_distribution<double> noise(1.0, 0.08);
    std::uniform_int_distribution<int> change(0, 19);
    std::array<std::int32_t, 2> pos{0, 0};
    std::array<std::unique_ptr<AlignIndex>, 2> paragraphs{std::make_unique<AlignIndex>(),
                                                          std::make_unique<AlignIndex>()};
    std::array<std::unique_ptr<AlignIndex>, 2> sentences{std::make_unique<AlignIndex>(),
                                                         std::make_unique<AlignIndex>()};
    for (int p = 0; p < kSentencePairs / kParagraphSentences; ++p) {
        std::vector<std::int32_t> pivot, other;
        for (int s = 0; s < kParagraphSentences; ++s) {
            std::int32_t a = length(random);
            auto b = static_cast<std::int32_t>(a * noise(random)) + 1;
            pivot.push_back(a);
            int c = change(random);
            if (c == 0 && b > 10) {
                other.push_back(b / 2);
                other.push_back(b - b / 2);
            } else if (c == 1 && !other.empty()) {
                other.back() += b;
            } else {
                other.push_back(b);
            }
        }
        AddParagraph(*paragraphs[0], *sentences[0], pos[0], pivot);
        AddParagraph(*paragraphs[1], *sentences[1], pos[1], other);
    }
    for (int language = 0; language < 2; ++language) {
        ConcordConfig& c = session.Language(language);
        auto sections = std::make_unique<AlignIndex>();
        sections->AddItem({0, pos[language], 0});
        c.SectionIndexes[0] = std::move(sections);
        c.ParagraphIndexes[0] = std::move(paragraphs[language]);
        c.SentenceIndexes[0] = std::move(sentences[language]);
    }
}

void AlignCorpus30000(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("tavrinel-align-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string file = (folder / "corpus.txt").string();
    std::ofstream(file) << "x";
    ScriptedUi ui;
    Session session(ui,
                    Folders{folder.string() + "/", folder.string() + "/", folder.string() + "/"});
    session.ResetLanguages(2);
    for (int language = 0; language < 2; ++language)
        session.Language(language).AddFile({file, false, 0, file});
    BuildCorpus(session);
    std::int32_t segments = 0;
    for (auto _ : state) {
        session.AlignPairs[0].reset();
        AlignRunResult result = AlignCorpus(session);
        if (!result.Completed)
            state.SkipWithError("the alignment stopped");
        segments = session.SegmentIndex(0, 0)->Count();
    }
    state.counters["sentence_pairs"] = kSentencePairs;
    state.counters["segments"] = segments;
    state.counters["sentences_per_second"] =
        benchmark::Counter(kSentencePairs, benchmark::Counter::kIsIterationInvariantRate);
    session.ReleaseLanguages();
    std::filesystem::remove_all(folder);
}
BENCHMARK(AlignCorpus30000)->Unit(benchmark::kMillisecond);

void AlignSentencesAtTheLimit(benchmark::State& state) {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> length(20, 220);
    std::vector<std::int32_t> pivot(800), other(640);
    for (auto& x : pivot)
        x = length(random);
    for (auto& x : other)
        x = length(random);
    for (auto _ : state)
        benchmark::DoNotOptimize(AlignSentences(pivot, other));
    // One predecessor byte per cell and three columns of 64-bit costs.
    state.counters["table_bytes"] = 801.0 * 641.0 + 3.0 * 801.0 * 8.0;
}
BENCHMARK(AlignSentencesAtTheLimit)->Unit(benchmark::kMillisecond);

} // namespace
