#pragma once
/// \file
/// The word index in a workspace companion. It follows the alignment sections and the empty
/// name that ends them, where every reader of the companion stops, so a reader that does not
/// know it never sees it. Each language with files has one "WORDINDEX" section: the section
/// name, the language index and an index block with one entry per file.

#include <memory>

namespace tavrinel {

class InStream;
class OutStream;
class Session;
class SynchroStream;

/// Name of a language's word index section.
inline constexpr const char* kWordIndexSection = "WORDINDEX";

/// Writes the word index of every file of every language, each built from the file as it is
/// on disk now.
void WriteWordIndexSections(OutStream& out, const Session& session);

/// Reads the word index sections that follow, up to the end of `in`, into the files of the
/// session's languages; `bytes` reads the same companion for the searches that use them. A
/// damaged section is shown with a message and leaves its language, and the languages after
/// it, without a word index.
void ReadWordIndexSections(InStream& in, Session& session, std::shared_ptr<SynchroStream> bytes,
                           const std::string& companionPath);

} // namespace tavrinel
