/*
 * Implements the two-thread printer. Hand and PrintAll cut results into batches that HandRange
 * numbers in hand order. The hand-off renders each batch on one of two preparing threads, using
 * that thread's own renderer and readers. WriteBatch passes the bytes on and counts the lines.
 * AppendingBuffer lets a renderer that writes to a std::ostream append into a batch's string.
 */
#include "cli/cli_batch_printer.h"

#include "results/concordance.h"

#include <algorithm>
#include <utility>

namespace tavrinel::cli {

// eof is not stored, and not_eof makes the call report success, so the stream does not fail on a
// single character.
AppendingBuffer::int_type AppendingBuffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        bytes_->push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize AppendingBuffer::xsputn(const char* s, std::streamsize n) {
    bytes_->append(s, static_cast<std::size_t>(n));
    return n;
}

// The renderer factory is called twice, so each rendering thread gets a Render of its own, along
// with that Render's state.
BatchPrinter::BatchPrinter(const std::function<Render()>& renderer, Write write)
    : renderers_{renderer(), renderer()}, write_(std::move(write)),
      handOff_([this](Batch& batch, PreparingThread thread) { RenderBatch(batch, thread); },
               [this](Batch& batch) { WriteBatch(batch); }, 4) {}

// The batch owns the whole result, so the caller need not keep it alive; the pointer and Count are
// taken before the move, because lines is empty after it.
bool BatchPrinter::Hand(std::unique_ptr<Concordance> lines) {
    Batch batch;
    batch.Lines = lines.get();
    batch.Count = lines->Count();
    batch.Owned = std::move(lines);
    return HandRange(std::move(batch));
}

void BatchPrinter::PrintAll(Concordance& lines) {
    // A held result is cut into batches of kBatch lines: 300 lines give batches of 128, 128 and
    // 44, starting at 0, 128 and 256. A refused hand stops the loop, and Finish then raises the
    // error.
    for (int first = 0; first < lines.Count(); first += kBatch) {
        Batch batch;
        batch.Lines = &lines;
        batch.First = first;
        batch.Count = std::min(kBatch, lines.Count() - first);
        if (!HandRange(std::move(batch)))
            break;
    }
    Finish();
}

bool BatchPrinter::HandRange(Batch batch) {
    // Numbers are given when a batch is handed, so they follow hand order whichever thread renders
    // it: after batches of 128 and 44, the next batch starts at 173.
    batch.FirstNumber = nextNumber_;
    nextNumber_ += batch.Count;
    return handOff_.Hand(std::move(batch));
}

void BatchPrinter::RenderBatch(Batch& batch, PreparingThread thread) {
    const auto t = static_cast<std::size_t>(thread);
    const ThreadReaders::Use use(readers_[t]);
    for (int k = 0; k < batch.Count; ++k)
        renderers_[t](*batch.Lines, batch.First + k, batch.FirstNumber + k, batch.Bytes);
}

void BatchPrinter::WriteBatch(Batch& batch) {
    write_(batch.Bytes);
    printed_ += batch.Count;
}

BatchPrinter::Write WriteTo(std::ostream& out) {
    return [&out](std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
}

std::function<BatchPrinter::Render()> RecordRenderers(const Session& session, bool raw,
                                                      WriteRecord write) {
    // Each call makes a fresh LineRecorder and AppendingStream, shared only by the Render it
    // returns, so the two threads never share one. Before each line, the stream is pointed at the
    // batch's bytes.
    return [&session, raw, write = std::move(write)]() -> BatchPrinter::Render {
        auto recorder = std::make_shared<LineRecorder>(session, raw);
        auto stream = std::make_shared<AppendingStream>();
        return [recorder, stream, write](Concordance& lines, int i, std::int64_t number,
                                         std::string& bytes) {
            stream->Target(bytes);
            HitRecord& record = recorder->Record(lines, i);
            // The record's number is replaced by the line's number in hand order before write
            // finishes the record.
            record.N = number;
            write(lines, i, record, *stream);
        };
    };
}

} // namespace tavrinel::cli
