#pragma once
/// \file
/// The search progress window's rules: what a run shows in the `Ui`'s two-bar window (caption,
/// file line, file and main bars, action line, words-per-second rate and details panel) as the
/// run's observer hears of it.

#include "platform/ui.h"
#include "search/search_observer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

class Session;
struct SearchRec;

/// Drives the search progress window of one run; destroying it closes the window.
class SearchProgressReporter final : public SearchObserver {
public:
    /// Opens the window, and the busy cursor, for a run of `request`. A `resultCount` above 0
    /// means the run visits the segments of an earlier result of that many hits: the main bar
    /// then counts segments and there is no file bar.
    SearchProgressReporter(Session& session, const SearchRec& request, std::int32_t resultCount);
    ~SearchProgressReporter() override;
    SearchProgressReporter(const SearchProgressReporter&) = delete;
    SearchProgressReporter& operator=(const SearchProgressReporter&) = delete;

    /// Lets the interface handle its events when 20 ms have passed since it last did, so that
    /// it answers during the run at no cost per tick; the window's "Cancel" ends the run.
    void Tick() override;
    /// Every 1024th position is shown, with the rate unless the main bar is held.
    void Position(std::int32_t position) override;
    void Reached(std::int32_t position) override;
    void Step(SearchStep step, int subject = 0) override;

private:
    /// A file begins: its name in the file line, its size as the file bar's range.
    void BeginFile(int file);
    void ShowProgress(std::int32_t position);
    void RestartRate();
    void ShowRate();

    Session& session_;
    int language_;
    bool resultMode_;
    WaitCursor wait_;
    std::unique_ptr<SearchProgress> progress_;
    /// "Searching for [name]..." of each pattern, the name in UTF-8.
    std::vector<std::string> patternCaptions_;
    /// While held, the main bar stands still and the rate line keeps its value.
    bool holdMainBar_ = false;
    std::int64_t corpusProgress_ = 0;
    std::int32_t fileProgressBase_ = 0;
    std::int32_t segmentsDone_ = 0;
    std::uint32_t ticks_ = 0;
    std::uint32_t updates_ = 0;
    std::chrono::steady_clock::time_point startTick_, lastRateTick_;
    /// When the interface last handled its events.
    std::chrono::steady_clock::time_point lastEvents_;
};

} // namespace tavrinel
