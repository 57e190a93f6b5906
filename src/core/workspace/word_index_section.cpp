#include "workspace/word_index_section.h"

#include "base/index_collection.h"
#include "base/stream_io.h"
#include "corpus/file_synchro_stream.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "search/indexed_search.h"
#include "session/session.h"

namespace tavrinel {
namespace {

/// The entry of one file: its index built from the file on disk, or none when the file cannot
/// be read. The file's stamp is taken before it is read, so an index of a file that changes
/// while it is read no longer fits the file and is never used.
void WriteFileEntry(OutStream& out, const CorpusFile& file, const WordIndexKey& key) {
    std::optional<FileStamp> stamp =
        file.Stream ? RegularFileStamp(file.Entry.ReadPath) : std::nullopt;
    if (!stamp) {
        WriteNoWordIndexEntry(out);
        return;
    }
    FileSynchroStream text(file.Entry.ReadPath);
    WriteWordIndexEntry(out, text, key, *stamp);
}

void ReadLanguageSection(InStream& in, Session& session,
                         const std::shared_ptr<SynchroStream>& bytes) {
    const std::int32_t lang = ReadInt(in);
    if (lang < 0 || lang >= session.LanguagesCount)
        throw Error(kStreamReadError);
    CorpusFiles& files = session.Language(lang).Files;
    std::vector<std::unique_ptr<FileWordIndex>> entries;
    bool known = ReadIndexBlock(in, session.ui(), [&](InStream& s, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            entries.push_back(FileWordIndex::Read(s, bytes));
    });
    if (!known)
        return;
    if (entries.size() != files.size())
        throw Error(kStreamReadError);
    for (std::size_t f = 0; f < files.size(); ++f)
        files[f].WordIndex = std::move(entries[f]);
}

} // namespace

void WriteWordIndexSections(OutStream& out, const Session& session) {
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        const CorpusFiles& files = session.Language(lang).Files;
        const WordIndexKey key = BuiltWordIndexKey(session, lang);
        WriteString(out, kWordIndexSection);
        WriteInt(out, lang);
        WriteIndexBlock(out, static_cast<std::int32_t>(files.size()), [&](OutStream& o) {
            for (const CorpusFile& file : files)
                WriteFileEntry(o, file, key);
        });
    }
}

void ReadWordIndexSections(InStream& in, Session& session, std::shared_ptr<SynchroStream> bytes,
                           const std::string& companionPath) {
    try {
        while (in.Remaining() > 0) {
            if (ReadString(in) != kWordIndexSection)
                throw Error(kStreamReadError);
            ReadLanguageSection(in, session, bytes);
        }
    } catch (const Error&) {
        session.ui().ShowError(DamagedWordIndexMessage(companionPath));
    }
}

} // namespace tavrinel
