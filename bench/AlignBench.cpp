// Automatic alignment of a two-language corpus of 30,000 sentence pairs in paragraphs of 30
// sentences (one paragraph per line), against scanning the same corpus; and the sentence
// aligner alone on the largest paragraph pair it accepts (800 x 640 sentences).

#include "align/auto_align.h"
#include "align/gale_church.h"
#include "platform/scripted_ui.h"
#include "scan/scanner.h"
#include "session/session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

/// Words of 2 to 9 letters drawn with Zipf-like frequencies from a vocabulary of 5,000, as
/// the words of a real text would be.
class Words {
public:
    explicit Words(std::mt19937& random) : random_(random) {
        std::uniform_int_distribution<int> wordLength(2, 9);
        std::uniform_int_distribution<int> letter('a', 'z');
        for (int w = 0; w < 5000; ++w) {
            std::string word;
            for (int n = wordLength(random); n > 0; --n)
                word += static_cast<char>(letter(random));
            vocabulary_.push_back(word);
        }
    }
    const std::string& Next() {
        double u = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        auto rank = static_cast<std::size_t>(std::exp(u * std::log(5000.0))) - 1;
        return vocabulary_[std::min(rank, vocabulary_.size() - 1)];
    }

private:
    std::mt19937& random_;
    std::vector<std::string> vocabulary_;
};

/// A sentence of about `length` bytes, capitalised, ending with a period and a space.
std::string Sentence(Words& words, int length) {
    std::string s;
    while (static_cast<int>(s.size()) < length) {
        if (!s.empty())
            s += ' ';
        s += words.Next();
    }
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s + ". ";
}

/// Two texts that translate each other sentence by sentence: every pivot sentence has a
/// counterpart of about its length, one in twenty is split in two, one in twenty joined to the
/// one before. One paragraph of 30 pivot sentences per line.
std::pair<std::string, std::string> ParallelTexts() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(20, 220);
    std::normal_distribution<double> noise(1.0, 0.08);
    std::uniform_int_distribution<int> change(0, 19);
    Words words(random);
    std::string pivot, other;
    for (int p = 0; p < kSentencePairs / kParagraphSentences; ++p) {
        for (int s = 0; s < kParagraphSentences; ++s) {
            int a = length(random);
            int b = static_cast<int>(a * noise(random)) + 1;
            pivot += Sentence(words, a);
            int c = change(random);
            if (c == 0 && b > 20) {
                other += Sentence(words, b / 2);
                other += Sentence(words, b - b / 2);
            } else if (c == 1 && s > 0) {
                other.resize(other.size() - 2); // the previous sentence goes on
                other += ", " + Sentence(words, b);
            } else {
                other += Sentence(words, b);
            }
        }
        pivot += '\n';
        other += '\n';
    }
    return {pivot, other};
}

/// A session over the two texts in a temporary folder, removed with it.
class ParallelCorpus {
public:
    ParallelCorpus()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tavrinel-align-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        std::string base = folder_.string() + "/";
        session_ = std::make_unique<Session>(ui_, Folders{base, base, base});
        session_->ResetLanguages(2);
        session_->CommonConfig.AlignFormat = afTextFormat;
        auto [pivot, other] = ParallelTexts();
        const std::string* texts[] = {&pivot, &other};
        for (int language = 0; language < 2; ++language) {
            std::string file = base + "text" + std::to_string(language) + ".txt";
            std::ofstream(file, std::ios::binary) << *texts[language];
            session_->Language(language).AddFile({file, false, 0, file});
        }
    }
    ~ParallelCorpus() {
        session_.reset();
        std::filesystem::remove_all(folder_);
    }
    Session& session() { return *session_; }

    /// Drops every index so that the next scan builds all of them.
    void DropIndexes() {
        for (int language = 0; language < 2; ++language) {
            ConcordConfig& c = session_->Language(language);
            c.DropSpans();
            c.DropFreqList();
            c.Files[0].Indexes.Lines.reset();
            c.Files[0].Indexes.Pages.reset();
            c.Files[0].Indexes.Tags.reset();
        }
    }

private:
    std::filesystem::path folder_;
    ScriptedUi ui_;
    std::unique_ptr<Session> session_;
};

void ScanCorpus30000(benchmark::State& state) {
    ParallelCorpus corpus;
    for (auto _ : state) {
        state.PauseTiming();
        corpus.DropIndexes();
        state.ResumeTiming();
        if (!ScanAll(corpus.session()))
            state.SkipWithError("the scan failed");
    }
    state.counters["bytes"] =
        static_cast<double>(corpus.session().Language(0).Files[0].Stream->Size() +
                            corpus.session().Language(1).Files[0].Stream->Size());
}
BENCHMARK(ScanCorpus30000)->Unit(benchmark::kMillisecond);

void AlignCorpus30000(benchmark::State& state) {
    ParallelCorpus corpus;
    Session& session = corpus.session();
    if (!ScanAll(session)) {
        state.SkipWithError("the scan failed");
        return;
    }
    for (auto _ : state) {
        session.AlignPairs[0].reset();
        if (!AlignCorpus(session).Completed)
            state.SkipWithError("the alignment stopped");
    }
    state.counters["pivot_sentences"] = session.Language(0).Files[0].Indexes.Sentences->Count();
    state.counters["other_sentences"] = session.Language(1).Files[0].Indexes.Sentences->Count();
    state.counters["segments"] = session.SegmentIndex(0, 0)->Count();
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
