/*
 * Replaces a language's shared equivalence with a new one built from its settings and the current
 * common case and skip options.
 */
#include "search/prepare_equivalence.h"

#include "session/session.h"
#include "text/equivalence.h"

#include <memory>

namespace tavrinel {

void PrepareEquivalence(Session& session, int language) {
    ConcordConfig& config = session.Language(language);
    config.Equivalence = std::make_shared<const Equivalence>(
        config, session.CommonConfig.IgnoreCase, session.CommonConfig.UseSkipEqualChars);
}

} // namespace tavrinel
