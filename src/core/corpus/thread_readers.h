#pragma once
/// \file
/// Readers of corpus files owned by one thread. A line is rendered through a reader, which
/// holds a window of the file and a tag state, so the file's own reader serves one thread at a
/// time. A printer that renders lines on two threads at once gives each thread a
/// `ThreadReaders` and puts it in use there; rendering then reads each file through the
/// thread's reader of it.

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace tavrinel {

class BufStream;
class SynchroStream;
struct CorpusFile;

class ThreadReaders {
public:
    ThreadReaders();
    ~ThreadReaders();
    ThreadReaders(const ThreadReaders&) = delete;
    ThreadReaders& operator=(const ThreadReaders&) = delete;

    /// While it lives, `RenderingReader` on this thread answers the readers of `readers`.
    class Use {
    public:
        explicit Use(ThreadReaders& readers);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        ThreadReaders* previous_;
    };

    /// This set's reader of `file`, made over the file's stream when first asked for; valid
    /// until the next call.
    BufStream& Of(const CorpusFile& file);

private:
    /// Readers kept at most: enough for the files of a batch of hits in every language.
    static constexpr std::size_t kMostReaders = 64;

    /// Keyed by the stream read: a file reopened reads another one. The readers must not
    /// outlive the streams, which stay open as long as the session's files do.
    std::unordered_map<const SynchroStream*, std::unique_ptr<BufStream>> readers_;
};

/// The reader that renders `file` on this thread: that of the `ThreadReaders` in use here,
/// else the file's own. The file must have a reader.
BufStream& RenderingReader(const CorpusFile& file);

} // namespace tavrinel
