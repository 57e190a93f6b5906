/*
 * Empties every language under a wait cursor, then drops the alignments.
 */
#include "app/unload_corpus.h"

#include "platform/ui.h"
#include "session/session.h"

namespace tavrinel {

void UnloadCorpus(Session& session) {
    WaitCursor wait(session.ui());
    // Files go from the highest index down, so each removal leaves the indices still to be removed
    // unchanged.
    for (int lang = 0; lang < session.LanguagesCount; ++lang)
        for (int f = session.Language(lang).FileCount() - 1; f >= 0; --f)
            session.RemoveFile(lang, f);
    session.DropAlignment(0);
}

} // namespace tavrinel
