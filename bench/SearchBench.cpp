// A search over one language's file, delivering every hit with its context words to a sink
// that only counts them. The file is TAVRINEL_SEARCH_TEXT, the pattern TAVRINEL_SEARCH_PATTERN
// and the syntax TAVRINEL_SEARCH_SYNTAX (text, regex or tag; default text). Every line of the
// file is one aligned segment, as in a corpus aligned by line breaks. bench/run compares the
// time with `grep -oiw` / `grep -oiE` over the same file.

#include "base/align_index.h"
#include "platform/scripted_ui.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/languages.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace tavrinel;

namespace {

/// Counts hits and touches their words, as a consumer that keeps them would.
struct CountingSink : HitSink {
    std::int64_t Hits = 0;
    std::int64_t WordBytes = 0;
    HitAnswer Accept(SearchHit hit) override {
        ++Hits;
        WordBytes += static_cast<std::int64_t>(hit.Text.size() + hit.Left[0].Text.size() +
                                               hit.Right[0].Text.size());
        return HitAnswer::Keep;
    }
};

/// One aligned segment per line of `path`, as the pivot side of a pair. The file is read in
/// pieces so that the benchmark's peak memory is the search's.
std::unique_ptr<DoubleAlignIndex> LineSegments(const char* path) {
    std::ifstream in(path, std::ios::binary);
    auto pair = std::make_unique<DoubleAlignIndex>();
    std::vector<char> piece(1 << 20);
    std::int32_t start = 0, offset = 0;
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        auto got = static_cast<std::int32_t>(in.gcount());
        for (std::int32_t i = 0; i < got; ++i) {
            if (piece[static_cast<std::size_t>(i)] != '\n')
                continue;
            std::int32_t end = offset + i;
            if (end > start)
                pair->PivotIndex->AddItem({start, end, end - start});
            start = end + 1;
        }
        offset += got;
    }
    if (offset > start)
        pair->PivotIndex->AddItem({start, offset, offset - start});
    return pair;
}

SearchSyntax SyntaxFromEnvironment() {
    const char* name = std::getenv("TAVRINEL_SEARCH_SYNTAX");
    std::string syntax = name ? name : "text";
    return syntax == "regex" ? SearchSyntax::Regex
           : syntax == "tag" ? SearchSyntax::Tag
                             : SearchSyntax::Text;
}

void SearchCorpus(benchmark::State& state) {
    const char* path = std::getenv("TAVRINEL_SEARCH_TEXT");
    const char* pattern = std::getenv("TAVRINEL_SEARCH_PATTERN");
    if (!path || !pattern) {
        state.SkipWithError("TAVRINEL_SEARCH_TEXT and TAVRINEL_SEARCH_PATTERN name no search");
        return;
    }
    ScriptedUi ui;
    Folders folders = Folders::FromEnvironment();
    Session session(ui, folders);
    session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    session.AddLanguage();
    session.Language(0).AddFile({path, false, 0, path});
    session.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
    session.AlignPairs[0]->push_back(LineSegments(path));

    SearchRec request;
    request.Syntax = SyntaxFromEnvironment();
    request.Patterns = {pattern};
    request.Terms = {pattern};
    std::int64_t hits = 0;
    for (auto _ : state) {
        Search search(session);
        if (search.Prepare(request).Place != ErrorPlace::None) {
            state.SkipWithError("the pattern does not compile");
            return;
        }
        CountingSink sink;
        search.Run({}, sink);
        hits = sink.Hits;
        benchmark::DoNotOptimize(sink.WordBytes);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(SearchCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
