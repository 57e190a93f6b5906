#pragma once
/// \file
/// Unloading the corpus: every file of every language goes, the languages and their settings
/// stay.

namespace tavrinel {

class Session;

/// Removes every file of every language, from the last to the first, and drops the
/// alignments. Each removal is announced to the main window first.
void UnloadCorpus(Session& session);

} // namespace tavrinel
