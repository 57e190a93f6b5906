/*
 * Turns a search run's observer calls into updates of the Ui's progress window. The constructor
 * builds the window setup and one caption per pattern, converting texts from the language's code
 * page to UTF-8. Tick throttles event handling by reading the clock only every 64th tick, and
 * Position samples only every 1024th position. ShowProgress adds each file's position deltas to a
 * corpus total, and Step maps each step through LookOf to a caption, an action line, a hold on the
 * main bar and a rate restart. holdMainBar_ is set by steps and cleared by Reached and BeginFile;
 * while it is set, the main bar and the rate stand still.
 */
#include "search/search_progress_reporter.h"

#include "platform/code_page.h"
#include "search/search_details.h"
#include "session/session.h"
#include "settings/search_rec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tavrinel {
namespace {

/// Ticks between two looks at the clock, and the longest the interface waits for its events.
constexpr std::uint32_t kTicksPerClockRead = 64;
// Tick compares the time since lastEvents_ with this interval before it lets the Ui process
// events.
constexpr auto kEventInterval = std::chrono::milliseconds(20);
// Only every 1024th Position call touches the window.
constexpr std::uint32_t kUpdatesPerShow = 1024;
// The words-per-second line is recomputed at most every half second.
constexpr auto kRateInterval = std::chrono::milliseconds(500);
// Bar values are ints, so larger totals are capped: a corpus of 3 000 000 000 bytes gets a maximum
// of 2147483647.
constexpr std::int64_t kBarLimit = std::numeric_limits<std::int32_t>::max();

/// What a step changes in the window besides its texts.
enum class MainBar : std::uint8_t { Unchanged, Release, Hold };

/// How the window shows a step: a caption and an action line (null: unchanged), the main
/// bar's hold and whether the words-per-second count starts afresh.
struct StepLook {
    const char* Caption;
    const char* Action;
    MainBar Bar;
    bool RestartsRate;
};

// HeaderEnd and RightContext hold the main bar, because the search does not advance until they are
// found; HeaderStart, LeftContext and Patterns release it. Range and HeaderPattern restart the
// rate. Step handles File, Segment and Pattern itself before it reaches this.
StepLook LookOf(SearchStep step) {
    switch (step) {
    case SearchStep::Range:
        return {nullptr, nullptr, MainBar::Unchanged, true};
    case SearchStep::Headings:
        return {"Locating header and text", nullptr, MainBar::Unchanged, false};
    case SearchStep::HeaderStart:
        return {nullptr, "Locating header start...", MainBar::Release, false};
    case SearchStep::HeaderEnd:
        return {nullptr, "Locating header end...", MainBar::Hold, false};
    case SearchStep::HeaderPattern:
        return {nullptr, "Searching header pattern...", MainBar::Unchanged, true};
    case SearchStep::TextRange:
        return {nullptr, "Locating text range/next header...", MainBar::Unchanged, false};
    case SearchStep::LeftContext:
        return {"Locating contexts", "Searching left context...", MainBar::Release, false};
    case SearchStep::RightContext:
        return {nullptr, "Searching right context...", MainBar::Hold, false};
    case SearchStep::Patterns:
        return {nullptr, "Searching...", MainBar::Release, false};
    default:
        return {nullptr, nullptr, MainBar::Unchanged, false};
    }
}

/// The file name without its folder.
std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the first "%s" is replaced. The format must contain it, otherwise find gives npos and
// replace throws std::out_of_range.
std::string Formatted(const char* format, const std::string& value) {
    std::string text(format);
    text.replace(text.find("%s"), 2, value);
    return text;
}

/// The searched language's code page, in which patterns and corpus words are written.
const CodePage& SearchedCodePage(const Session& session, const SearchRec& request) {
    return LanguageCodePageTable(session.Language(request.LanguageIndex).Language);
}

// In result mode the bar's maximum is the hit count and the bar counts segments; otherwise the
// maximum is the byte total of the language's files.
SearchProgressSetup WindowSetup(const Session& session, const SearchRec& request,
                                std::int32_t resultCount) {
    const bool resultMode = resultCount > 0;
    SearchProgressSetup setup;
    setup.Caption = "Search";
    setup.FileBarVisible = !resultMode;
    setup.BarLabel =
        resultMode ? "Progress through search result:" : "Progress through entire corpus:";
    std::int64_t total =
        resultMode ? resultCount : session.Language(request.LanguageIndex).TotalBytes();
    setup.MainMaximum = static_cast<int>(std::min(total, kBarLimit));
    setup.Details = SearchDetails(request, session.CommonConfig.SentenceMode);
    const CodePage& page = SearchedCodePage(session, request);
    for (DetailRow& row : setup.Details)
        row.second = page.ToUtf8(row.second);
    return setup;
}

} // namespace

// wait_ is declared before progress_, so the busy cursor appears before the window opens, and the
// window is destroyed before the cursor is restored.
SearchProgressReporter::SearchProgressReporter(Session& session, const SearchRec& request,
                                               std::int32_t resultCount)
    : session_(session), language_(request.LanguageIndex), resultMode_(resultCount > 0),
      wait_(session.ui()),
      progress_(session.ui().CreateSearchProgress(WindowSetup(session, request, resultCount))) {
    const CodePage& page = SearchedCodePage(session, request);
    // One caption is made per pattern; a pattern with no matching entry in Terms gets "Searching
    // for []...".
    for (std::size_t i = 0; i < request.Patterns.size(); ++i)
        patternCaptions_.push_back(
            "Searching for [" +
            (i < request.Terms.size() ? page.ToUtf8(request.Terms[i]) : std::string()) + "]...");
    progress_->Show();
    lastEvents_ = std::chrono::steady_clock::now();
}

SearchProgressReporter::~SearchProgressReporter() = default;

void SearchProgressReporter::Tick() {
    // The clock is read only every 64th tick. lastEvents_ is taken again after the events are
    // handled, so the time spent handling them does not count toward the next interval.
    if (++ticks_ % kTicksPerClockRead == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastEvents_ >= kEventInterval) {
            session_.ui().ProcessPendingEvents();
            lastEvents_ = std::chrono::steady_clock::now();
        }
    }
    // The window's Cancel is checked on every tick. Cancel() sets the base flag, and Cancelled()
    // then reports true at the run's next check.
    if (progress_->Cancelled())
        Cancel();
}

void SearchProgressReporter::Position(std::int32_t position) {
    // The count is pre-incremented, so the first call that shows anything is the 1024th.
    if (++updates_ % kUpdatesPerShow != 0)
        return;
    ShowProgress(position);
    if (!holdMainBar_)
        ShowRate();
}

// Releasing the hold lets this position move the main bar at once.
void SearchProgressReporter::Reached(std::int32_t position) {
    holdMainBar_ = false;
    ShowProgress(position);
}

void SearchProgressReporter::Step(SearchStep step, int subject) {
    switch (step) {
    case SearchStep::File:
        BeginFile(subject);
        return;
    case SearchStep::Segment:
        ++segmentsDone_;
        return;
    case SearchStep::Pattern:
        // `subject` must be a valid pattern index. Events are handled right away so that the new
        // caption is visible before the pattern search starts.
        progress_->SetCaption(patternCaptions_[static_cast<std::size_t>(subject)]);
        session_.ui().ProcessPendingEvents();
        return;
    default:
        break;
    }
    const StepLook look = LookOf(step);
    if (look.Bar != MainBar::Unchanged)
        holdMainBar_ = look.Bar == MainBar::Hold;
    if (look.Caption != nullptr)
        progress_->SetCaption(look.Caption);
    if (look.Action != nullptr)
        progress_->SetAction(look.Action);
    if (look.RestartsRate)
        RestartRate();
}

// fileProgressBase_ restarts at 0, so the new file's first position counts from its start, while
// corpusProgress_ carries over from earlier files.
void SearchProgressReporter::BeginFile(int file) {
    const ConcordConfig& config = session_.Language(language_);
    const auto index = static_cast<std::size_t>(file);
    fileProgressBase_ = 0;
    holdMainBar_ = false;
    progress_->SetFileLine(Formatted("Scanning %s...", BaseName(config.Files[index].Entry.Name)));
    if (!resultMode_)
        progress_->SetFileRange(config.Files[index].Stream->Size());
}

void SearchProgressReporter::ShowProgress(std::int32_t position) {
    if (!resultMode_)
        progress_->SetFileProgress(position);
    if (holdMainBar_)
        return;
    // Only the delta is added: with a base of 0, position 4096 adds 4096, and a later 8192 adds
    // another 4096. During a hold the base stays put, so the distance covered during the hold is
    // added at the first update after release.
    corpusProgress_ += position - fileProgressBase_;
    fileProgressBase_ = position;
    progress_->SetMainProgress(
        resultMode_ ? segmentsDone_ : static_cast<int>(std::min(corpusProgress_, kBarLimit)));
}

void SearchProgressReporter::RestartRate() {
    // wordsTried_ is the base class's counter; zeroing it here limits the rate to the new range.
    wordsTried_ = 0;
    startTick_ = lastRateTick_ = std::chrono::steady_clock::now();
}

void SearchProgressReporter::ShowRate() {
    auto now = std::chrono::steady_clock::now();
    // Example: 150000 words tried over 2.5 s gives "60000 words/sec".
    if (now - lastRateTick_ <= kRateInterval)
        return;
    lastRateTick_ = now;
    double seconds = std::chrono::duration<double>(now - startTick_).count();
    char text[32];
    std::snprintf(text, sizeof text, "%d words/sec",
                  static_cast<int>(std::lround(static_cast<double>(wordsTried_) / seconds)));
    progress_->SetRate(text);
}

} // namespace tavrinel
