#include "results/parallel_search.h"

#include "platform/error.h"
#include "results/concordance.h"
#include "results/segment_query.h"
#include "search/aligned_search.h"

#include <memory>
#include <utility>

namespace tavrinel {
namespace {

/// A further request with the matches it found in the range it searched last: hits of one
/// segment share their aligned text, so the worker searches it once.
struct Further {
    std::unique_ptr<AlignedSearch> Worker;
    int File = -1;
    PosRange Range{-1, -1};
    bool Posted = false;
    std::vector<SearchHit> Found;
};

/// Keeps a hit of the first request when the further requests agree, and adds it with the
/// matches they found once the workers search for the next hit (or the run ends).
class ParallelSink final : public HitSink {
public:
    ParallelSink(Concordance& result, std::vector<Further>& further)
        : result_(result), further_(further) {}

    HitAnswer Accept(SearchHit hit) override {
        ResultLine line = result_.MakeLine(hit);
        for (Further& f : further_)
            Post(f, *line[static_cast<std::size_t>(f.Worker->Language())]);
        // While the workers search, the line kept before this one is added: whatever showing
        // it costs (a printed line in the headless tool) overlaps their search.
        AddHeldLine();
        for (Further& f : further_)
            if (std::exchange(f.Posted, false))
                f.Found = f.Worker->Wait();
        for (const Further& f : further_)
            if (f.Found.empty() != f.Worker->Negated())
                return HitAnswer::Skip;
        for (const Further& f : further_) {
            const int language = f.Worker->Language();
            for (const SearchHit& found : f.Found)
                AttachHit(result_.Items(language), *line[static_cast<std::size_t>(language)],
                          found);
        }
        held_ = std::move(line);
        return HitAnswer::Keep;
    }

    /// Adds the line kept last, which waits for the next hit's search to start.
    void AddHeldLine() {
        if (!held_.empty())
            result_.AddLine(std::exchange(held_, {}));
    }

private:
    /// Hands the worker the aligned text of `aligned` unless it searched that text last; an
    /// item without aligned text has no match.
    static void Post(Further& f, const ConcordItem& aligned) {
        const PosRange range{aligned.SegStart, aligned.SegEnd};
        if (!aligned.HasSegment()) {
            f.File = -1;
            f.Found.clear();
            return;
        }
        if (aligned.FileIndex == f.File && range == f.Range)
            return;
        f.File = aligned.FileIndex;
        f.Range = range;
        f.Worker->Post(f.File, f.Range);
        f.Posted = true;
    }

    Concordance& result_;
    std::vector<Further>& further_;
    /// The line kept last, not yet added; empty when none waits.
    ResultLine held_;
};

} // namespace

void RunParallelSearch(Concordance& result, const std::vector<SearchRec>& requests,
                       const RunOptions& options) {
    Session& session = result.Items(result.MainLanguage()).session();
    Search search(session);
    const PrepareError failure = search.Prepare(requests.front());
    if (failure.Place != ErrorPlace::None)
        throw Error(failure.Message);
    // Before the searches of the other languages start: they read only files this one reads.
    search.ReadWaitingIndexes();
    std::vector<Further> further;
    for (std::size_t i = 1; i < requests.size(); ++i)
        further.emplace_back().Worker = std::make_unique<AlignedSearch>(session, requests[i]);
    ParallelSink sink(result, further);
    RunOptions run = options;
    run.RequestSentenceMode = true;
    try {
        search.Run(run, sink);
    } catch (...) {
        // The lines found stay, the one kept last too.
        sink.AddHeldLine();
        throw;
    }
    sink.AddHeldLine();
}

} // namespace tavrinel
