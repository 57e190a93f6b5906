#include "corpus/thread_readers.h"

#include "corpus/buf_stream.h"
#include "corpus/corpus_file.h"

namespace tavrinel {
namespace {

thread_local ThreadReaders* readersInUse = nullptr;

} // namespace

ThreadReaders::ThreadReaders() = default;
ThreadReaders::~ThreadReaders() = default;

ThreadReaders::Use::Use(ThreadReaders& readers) : previous_(readersInUse) {
    readersInUse = &readers;
}

ThreadReaders::Use::~Use() {
    readersInUse = previous_;
}

BufStream& ThreadReaders::Of(const CorpusFile& file) {
    std::unique_ptr<BufStream>& reader = readers_[file.Stream.get()];
    if (!reader)
        reader = std::make_unique<BufStream>(*file.Stream, file.Reader->Language());
    return *reader;
}

BufStream& RenderingReader(const CorpusFile& file) {
    return readersInUse ? readersInUse->Of(file) : *file.Reader;
}

} // namespace tavrinel
