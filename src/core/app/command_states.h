#pragma once
/// \file
/// Which main-window commands are available, decided from the session and a few facts
/// about the open windows. The main window asks for this whenever it becomes idle.

namespace tavrinel {

class Session;

/// What the main window knows about its child windows and the machine.
struct WindowFacts {
    bool busy = false;              ///< a results window or word list is saving or printing
    bool editorOpen = false;        ///< an alignment editor is open
    bool resultsActive = false;     ///< the active child is a results window
    bool wordListActive = false;    ///< the active child is a word list
    bool collocationActive = false; ///< the active child is a collocation window
    bool hasPrinter = false;
    bool workspaceOpen = false;
    int childWindows = 0;
};

struct CommandStates {
    bool viewCorpusFile = false, exportCorpus = false, unloadCorpus = false;
    bool collectTags = false;
    bool alignCorpus = false;
    bool searchMenusVisible = false; ///< the Search and Frequency menus
    bool search = false;             ///< simple, advanced and parallel search
    bool searchOptions = false;
    bool searchSaveToFile = false, searchPrint = false;
    bool frequencyLists = false; ///< frequency order and alphabetical order
    bool frequencySave = false, frequencyPrint = false;
    bool copyToClipboard = false;
    bool collocation = false;   ///< collocate frequency data and advanced collocation
    bool saveWorkspace = false; ///< also Save On Exit
    bool recentWorkspaces = false;
    bool windowMenuVisible = false;

    bool operator==(const CommandStates&) const = default;
};

CommandStates EvaluateCommands(const Session& session, const WindowFacts& facts);

} // namespace tavrinel
