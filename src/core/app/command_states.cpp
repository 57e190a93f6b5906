#include "app/command_states.h"

#include "session/session.h"

namespace tavrinel {

CommandStates EvaluateCommands(const Session& session, const WindowFacts& facts) {
    CommandStates s;
    const bool idle = !facts.busy;
    const bool hasCorpus = session.HasCorpus();
    const bool indexMissing = session.IndexMissing();

    s.viewCorpusFile = s.exportCorpus = s.unloadCorpus = hasCorpus && idle;
    s.collectTags = indexMissing && idle;
    s.alignCorpus = hasCorpus && !session.CorpusComplete(facts.busy) && !indexMissing && idle;

    s.searchMenusVisible = hasCorpus;
    if (hasCorpus) {
        s.search = session.CorpusComplete(facts.busy) && !facts.editorOpen;
        s.searchOptions = idle;
        s.searchSaveToFile = facts.resultsActive && idle;
        s.searchPrint = s.searchSaveToFile && facts.hasPrinter;
        s.frequencyLists = idle;
        s.frequencySave = facts.wordListActive && idle;
        s.frequencyPrint = s.frequencySave && facts.hasPrinter;
        s.copyToClipboard = (facts.wordListActive || facts.collocationActive) && idle;
    }
    s.collocation = facts.resultsActive && idle;
    s.saveWorkspace = facts.workspaceOpen;
    const std::size_t recentNeeded = facts.workspaceOpen ? 2 : 1;
    s.recentWorkspaces = session.RecentWorkspaces.size() >= recentNeeded;
    s.windowMenuVisible = facts.childWindows > 0;
    return s;
}

} // namespace tavrinel
