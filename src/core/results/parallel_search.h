#pragma once
/// \file
/// The parallel search: the first request searched over its language like an ordinary search,
/// each further request inside the aligned text of every hit, on a worker thread per further
/// language. A hit is kept exactly when, for every further request, finding a match in the
/// hit's aligned text differs from the request's `Negated`; the matches found beside a kept hit
/// are attached to its aligned items.

#include "search/search_engine.h"
#include "settings/search_rec.h"

#include <vector>

namespace tavrinel {

class Concordance;

/// Runs `requests` (the searched language's first, at least one more, each of another
/// language shown by `result`) into `result`, whose searched language is the first request's.
/// `options` give the hit limit (counting kept hits) and the progress window of the first
/// request's run. Every request is prepared before anything is searched: a pattern that does
/// not compile raises its message. A worker's failure ends the search with its message; the
/// lines found stay. A kept line is added to `result` while the workers search the aligned
/// text of the next hit, so `OnHitAdded` must not change the settings they read. The workers
/// have ended when this returns.
void RunParallelSearch(Concordance& result, const std::vector<SearchRec>& requests,
                       const RunOptions& options);

} // namespace tavrinel
