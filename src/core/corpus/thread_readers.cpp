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
    // Hits come file after file: in a corpus of thousands of files the readers of the files
    // rendered long ago are let go rather than kept, each with its buffer.
    if (readers_.size() >= kMostReaders && !readers_.contains(file.Stream.get()))
        readers_.clear();
    std::unique_ptr<BufStream>& reader = readers_[file.Stream.get()];
    if (!reader)
        reader = std::make_unique<BufStream>(*file.Stream, file.Reader->Language());
    return *reader;
}

BufStream& RenderingReader(const CorpusFile& file) {
    return readersInUse ? readersInUse->Of(file) : *file.Reader;
}

} // namespace tavrinel
