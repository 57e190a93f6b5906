/*
 * Computes every command flag afresh from the session and the window facts, starting from all
 * false. The result is a plain value, so a caller can compare it with the one it had before.
 */
#include "app/command_states.h"

#include "session/session.h"

namespace tavrinel {

CommandStates EvaluateCommands(const Session& session, const WindowFacts& facts) {
    CommandStates s;
    const bool idle = !facts.Busy;
    const bool hasCorpus = session.HasCorpus();
    const bool indexMissing = session.IndexMissing();

    s.ViewCorpusFile = s.ExportCorpus = s.UnloadCorpus = hasCorpus && idle;
    s.CollectTags = indexMissing && idle;
    // Aligning is offered only for a loaded corpus that is not yet complete and whose index is
    // present, the opposite condition to CollectTags.
    s.AlignCorpus = hasCorpus && !session.CorpusComplete(facts.Busy) && !indexMissing && idle;

    s.SearchMenusVisible = hasCorpus;
    if (hasCorpus) {
        s.Search = session.CorpusComplete(facts.Busy) && !facts.EditorOpen;
        s.SearchOptions = idle;
        s.SearchSaveToFile = facts.ResultsActive && idle;
        s.SearchPrint = s.SearchSaveToFile && facts.HasPrinter;
        s.FrequencyLists = idle;
        s.FrequencySave = facts.WordListActive && idle;
        s.FrequencyPrint = s.FrequencySave && facts.HasPrinter;
        s.CopyToClipboard = (facts.WordListActive || facts.CollocationActive) && idle;
    }
    s.Collocation = facts.ResultsActive && idle;
    s.SaveWorkspace = facts.WorkspaceOpen;
    // With a workspace open, the recent list must hold at least two entries; without one, a single
    // entry is enough.
    const std::size_t recentNeeded = facts.WorkspaceOpen ? 2 : 1;
    s.RecentWorkspaces = session.RecentWorkspaces.size() >= recentNeeded;
    s.WindowMenuVisible = facts.ChildWindows > 0;
    return s;
}

} // namespace tavrinel
