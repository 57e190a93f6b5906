#pragma once
/// \file
/// Prints lines of results on two threads: lines are rendered into bytes in batches, by a
/// second thread and by the thread that hands them whenever it would wait for room, and the
/// bytes are written out in the order handed on the second thread.

#include "cli/cli_hit_output.h"
#include "corpus/thread_readers.h"
#include "platform/batch_hand_off.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace tavrinel {
class Concordance;
} // namespace tavrinel

namespace tavrinel::cli {

/// A stream buffer that appends to a string.
class AppendingBuffer : public std::streambuf {
public:
    void Target(std::string& bytes) { bytes_ = &bytes; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    std::string* bytes_ = nullptr;
};

/// An output stream that appends to a string: a printer that writes to a stream renders into a
/// batch's bytes through it.
class AppendingStream : private AppendingBuffer, public std::ostream {
public:
    AppendingStream() : std::ostream(static_cast<AppendingBuffer*>(this)) {}
    using AppendingBuffer::Target;
};

class BatchPrinter {
public:
    /// Appends the bytes of line `i` of `lines`, printed as hit `number` (1-based, in the order
    /// handed).
    using Render =
        std::function<void(Concordance& lines, int i, std::int64_t number, std::string& bytes)>;
    using Write = std::function<void(std::string_view bytes)>;

    /// Each of the two rendering threads renders with a renderer of its own from `renderer`,
    /// and reads the corpus files through readers of its own.
    BatchPrinter(const std::function<Render()>& renderer, Write write);

    /// Hands every line of `lines` for printing after those handed before; false once
    /// printing failed (`Finish` raises the error).
    bool Hand(std::unique_ptr<Concordance> lines);
    /// Hands every line of the held result `lines`, which must live until `Finish` returned,
    /// and waits until they are printed; raises the printing's error.
    void PrintAll(Concordance& lines);
    /// Waits until every line handed is printed; raises the printing's error.
    void Finish() { handOff_.Finish(); }
    /// The lines printed, once `Finish` returned.
    std::int64_t Printed() const { return printed_; }

    /// Lines per batch: enough for handing a batch over to cost little against printing it.
    static constexpr int kBatch = 128;

private:
    struct Batch {
        /// The lines when the batch holds them, else null.
        std::unique_ptr<Concordance> Owned;
        Concordance* Lines = nullptr;
        int First = 0;
        int Count = 0;
        std::int64_t FirstNumber = 1;
        std::string Bytes;
    };

    bool HandRange(Batch batch);
    void RenderBatch(Batch& batch, PreparingThread thread);
    void WriteBatch(Batch& batch);

    /// Per rendering thread, by `PreparingThread`.
    std::array<Render, 2> renderers_;
    std::array<ThreadReaders, 2> readers_;
    Write write_;
    /// The number of the next line handed.
    std::int64_t nextNumber_ = 1;
    /// Counted by the writing thread; read after `Finish` joined it.
    std::int64_t printed_ = 0;
    /// Last, so that its thread ends before the members it prints with go.
    BatchHandOff<Batch> handOff_;
};

/// Writes printed bytes to `out`.
BatchPrinter::Write WriteTo(std::ostream& out);

/// Completes the record of line `i` of `lines` (its number set) and writes it to `out`.
using WriteRecord =
    std::function<void(Concordance& lines, int i, HitRecord& record, std::ostream& out)>;

/// Renderers that print each line as a hit record numbered in the order handed: every
/// rendering thread makes its records with a `LineRecorder` of its own, and `write` finishes
/// and writes them (on both threads at once).
std::function<BatchPrinter::Render()> RecordRenderers(const Session& session, bool raw,
                                                      WriteRecord write);

} // namespace tavrinel::cli
