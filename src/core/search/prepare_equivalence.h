#pragma once
/// \file
/// Brings a language's prepared character equivalence up to date with the search options.

namespace tavrinel {

class Session;

/// Rebuilds the equivalence of a language (its `Equivalence` field) from its settings and the
/// common `IgnoreCase` and `UseSkipEqualChars`; run before a search of the language.
void PrepareEquivalence(Session& session, int language);

} // namespace tavrinel
