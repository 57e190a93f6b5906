/*
 * Gathers hits into batches of kBatch and passes each full batch to a BatchHandOff, whose handler
 * feeds the hits one by one to the wrapped sink. RunHandedOff runs the search through it and then
 * calls Finish, which hands over the partial last batch and waits.
 */
#include "search/handed_off_sink.h"

#include "search/search_engine.h"

#include <utility>

namespace tavrinel {

HandedOffSink::HandedOffSink(HitSink& sink)
    : handOff_([&sink](std::vector<SearchHit>& batch) {
          for (SearchHit& hit : batch)
              sink.Accept(std::move(hit));
      }) {
    batch_.reserve(kBatch);
}

HitAnswer HandedOffSink::Accept(SearchHit hit) {
    batch_.push_back(std::move(hit));
    // When the hand-off refuses a batch, the run is told to stop at this hit.
    if (batch_.size() == kBatch && !HandBatch())
        return HitAnswer::Stop;
    return HitAnswer::Keep;
}

void HandedOffSink::Finish() {
    if (!batch_.empty())
        HandBatch();
    handOff_.Finish();
}

bool HandedOffSink::HandBatch() {
    // The exchange leaves batch_ with no capacity, hence the fresh reserve.
    std::vector<SearchHit> full = std::exchange(batch_, {});
    batch_.reserve(kBatch);
    return handOff_.Hand(std::move(full));
}

void RunHandedOff(Search& search, const RunOptions& options, HitSink& sink) {
    HandedOffSink handed(sink);
    search.Run(options, handed);
    handed.Finish();
}

} // namespace tavrinel
