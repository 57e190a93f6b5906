// re_search over the 8 KB windows the search presents, on an English-like text of about 80 MB.
// bench/run compares it with grep on the same file and pattern.

#include "session/concord_config.h"
#include "text/equivalence.h"
#include "text/reg_exp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {
namespace {

// 80 MiB (83,886,080 bytes) is a lower bound: generation stops only after the sentence that
// reaches it, so the text runs slightly past it.
constexpr std::size_t kTextSize = 80u << 20;
// Each window is searched on its own, so a match is never found across the boundary between two
// windows; the final window holds whatever bytes remain.
constexpr std::size_t kWindowSize = 8192;
constexpr const char* kDefaultPattern = "inter[a-z]+";

/// Words drawn with falling frequency, so common short words dominate as in English text.
const std::vector<std::string_view> kWords = {
    "the",
    "of",
    "and",
    "to",
    "a",
    "in",
    "is",
    "that",
    "for",
    "it",
    "as",
    "was",
    "with",
    "be",
    "by",
    "on",
    "not",
    "he",
    "this",
    "are",
    "or",
    "his",
    "from",
    "at",
    "which",
    "but",
    "have",
    "an",
    "had",
    "they",
    "you",
    "were",
    "their",
    "one",
    "all",
    "we",
    "can",
    "her",
    "has",
    "there",
    "been",
    "if",
    "more",
    "when",
    "will",
    "would",
    "who",
    "so",
    "no",
    "into",
    "time",
    "people",
    "year",
    "way",
    "day",
    "man",
    "thing",
    "woman",
    "life",
    "child",
    "world",
    "school",
    "state",
    "family",
    "student",
    "group",
    "country",
    "problem",
    "hand",
    "part",
    "place",
    "case",
    "week",
    "company",
    "system",
    "program",
    "question",
    "work",
    "government",
    "number",
    "night",
    "point",
    "home",
    "water",
    "room",
    "mother",
    "area",
    "money",
    "story",
    "fact",
    "month",
    "lot",
    "right",
    "study",
    "book",
    "eye",
    "job",
    "word",
    "business",
    "issue",
    "side",
    "kind",
    "head",
    "house",
    "service",
    "friend",
    "father",
    "power",
    "hour",
    "game",
    "line",
    "end",
    "member",
    "law",
    "car",
    "city",
    "community",
    "name",
    "president",
    "team",
    "minute",
    "idea",
    "kid",
    "body",
    "information",
    "interest",
    "international",
    "internal",
    "interview",
    "interpretation",
    "translation",
    "parallel",
    "corpus",
    "language",
    "sentence",
    "alignment",
    "concordance",
    "parliament",
};

// The fixed seed makes every run produce the same text. The weight of word i is 1/(i+2), so "the"
// has weight 1/2 and "of" 1/3, making "the" 1.5 times as frequent as "of".
std::string GenerateText() {
    std::mt19937_64 random(20240501);
    std::vector<double> weights;
    for (std::size_t i = 0; i < kWords.size(); ++i)
        weights.push_back(1.0 / static_cast<double>(i + 2));
    std::discrete_distribution<std::size_t> word(weights.begin(), weights.end());
    std::uniform_int_distribution<int> sentenceLength(4, 24);
    std::string text;
    text.reserve(kTextSize + 256);
    std::size_t lineStart = 0;
    // The size is checked only between sentences, so the text always ends with a whole sentence
    // and a period.
    while (text.size() < kTextSize) {
        int length = sentenceLength(random);
        for (int i = 0; i < length; ++i) {
            std::string_view w = kWords[word(random)];
            // The first word of a sentence is capitalised by shifting its first letter, which
            // works because every vocabulary word starts with a lower-case ASCII letter.
            text += i == 0 ? static_cast<char>(w[0] - 'a' + 'A') : w[0];
            text += w.substr(1);
            // A comma follows every seventh word unless that word ends the sentence. For a
            // sentence of 14 words, i = 6 gets a comma and i = 13 gets the period instead.
            text += i + 1 == length ? "." : i % 7 == 6 ? "," : "";
            // Once the current line passes 70 bytes, the separator becomes a newline instead of a
            // space, so lines end a little past 70 bytes.
            bool newLine = text.size() - lineStart > 70;
            text += newLine ? '\n' : ' ';
            if (newLine)
                lineStart = text.size();
        }
    }
    return text;
}

/// The text of TAVRINEL_REGEX_BENCH_FILE, which is generated and written when it does not exist;
/// a generated text in memory when the variable is not set.
const std::string& BenchText() {
    // The function-local static is built once per process, so every repetition and benchmark run
    // shares one copy of the text.
    static const std::string text = [] {
        const char* path = std::getenv("TAVRINEL_REGEX_BENCH_FILE");
        if (path == nullptr)
            return GenerateText();
        // An existing file is read whole. Otherwise the generated text is written to the path, so
        // later runs read the file instead of generating it again.
        if (std::ifstream in(path, std::ios::binary); in)
            return std::string(std::istreambuf_iterator<char>(in), {});
        std::string generated = GenerateText();
        std::ofstream(path, std::ios::binary)
            .write(generated.data(), static_cast<std::streamsize>(generated.size()));
        return generated;
    }();
    return text;
}

void RegExpSearch(benchmark::State& state) {
    const std::string& text = BenchText();
    const char* pattern = std::getenv("TAVRINEL_REGEX_BENCH_PATTERN");
    ConcordConfig config(0);
    config.SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    Equivalence equivalence(config, false, false);
    RegExp re(pattern ? pattern : kDefaultPattern, kSearchSyntax, equivalence);
    std::int64_t hits = 0;
    for (auto _ : state) {
        // The count is reset on every iteration, so the reported counter is the number of hits of
        // a single pass.
        hits = 0;
        for (std::size_t at = 0; at < text.size(); at += kWindowSize) {
            std::string_view window = std::string_view(text).substr(at, kWindowSize);
            int start = 0;
            // Each search resumes at the end of the previous match, so matches within a window
            // never overlap.
            while (auto match = re.SearchText(window, start)) {
                ++hits;
                start = match->End;
            }
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
    // Throughput is computed over every byte of every pass, so the rate can be compared with grep
    // over the same file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(RegExpSearch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrinel
