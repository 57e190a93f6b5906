#pragma once
/// \file
/// A sink that hands the hits of a run to another sink on a second thread, in batches, so that
/// finding the next hits and making items of the last ones overlap.

#include "platform/batch_hand_off.h"
#include "search/hit_sink.h"

#include <vector>

namespace tavrinel {

class Search;
struct RunOptions;

/// For a sink that keeps every hit (a result, a counter): each hit is answered "keep" at once,
/// before `sink` sees it, so that the run's hit limit counts as it would. `Finish` hands over
/// the last hits and waits until `sink` has taken them all; it raises the sink's error, which
/// also ends the run at its next hit. `sink` must not be read before `Finish` returned.
class HandedOffSink : public HitSink {
public:
    explicit HandedOffSink(HitSink& sink);
    HitAnswer Accept(SearchHit hit) override;
    void Finish();

private:
    /// Enough hits for handing a batch over to cost little against making their items.
    static constexpr std::size_t kBatch = 256;

    bool HandBatch();

    std::vector<SearchHit> batch_;
    BatchHandOff<std::vector<SearchHit>> handOff_;
};

/// Runs the prepared `search` and hands every hit to `sink`, which keeps them all, through a
/// `HandedOffSink`; raises the sink's error.
void RunHandedOff(Search& search, const RunOptions& options, HitSink& sink);

} // namespace tavrinel
