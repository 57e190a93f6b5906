#pragma once
/// \file
/// Which main-window commands are available, decided from the session and a few facts
/// about the open windows. The main window asks for this whenever it becomes idle.

namespace tavrinel {

class Session;

/// What the main window knows about its child windows and the machine.
struct WindowFacts {
    bool Busy = false;              ///< a results window or word list is saving or printing
    bool EditorOpen = false;        ///< an alignment editor is open
    bool ResultsActive = false;     ///< the active child is a results window
    bool WordListActive = false;    ///< the active child is a word list
    bool CollocationActive = false; ///< the active child is a collocation window
    bool HasPrinter = false;
    bool WorkspaceOpen = false;
    int ChildWindows = 0;
};

struct CommandStates {
    bool ViewCorpusFile = false, ExportCorpus = false, UnloadCorpus = false;
    bool CollectTags = false;
    bool AlignCorpus = false;
    bool SearchMenusVisible = false; ///< the Search and Frequency menus
    bool Search = false;             ///< simple, advanced and parallel search
    bool SearchOptions = false;
    bool SearchSaveToFile = false, SearchPrint = false;
    bool FrequencyLists = false; ///< frequency order and alphabetical order
    bool FrequencySave = false, FrequencyPrint = false;
    bool CopyToClipboard = false;
    bool Collocation = false;   ///< collocate frequency data and advanced collocation
    bool SaveWorkspace = false; ///< also Save On Exit
    bool RecentWorkspaces = false;
    bool WindowMenuVisible = false;

    bool operator==(const CommandStates&) const = default;
};

CommandStates EvaluateCommands(const Session& session, const WindowFacts& facts);

} // namespace tavrinel
