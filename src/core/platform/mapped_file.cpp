#include "platform/mapped_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace tavrinel {
namespace {

/// Most files mapped at once; a file beyond them is read without a mapping.
constexpr int kMaxMapped = 4096;

/// One mapping as the bus-error handler sees it: the pages of [Begin, End) are mapped and the
/// bytes of [Begin, Readable) can be read. A record whose `Begin` is 0 is free.
struct MappingRecord {
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
    std::atomic<std::uintptr_t> Readable{0};
};

/// The mappings the handler knows. Only the handler reads them without `recordsLock`.
constinit std::array<MappingRecord, kMaxMapped> records{};
std::mutex recordsLock;
/// The page size, read before the handler is installed (sysconf is no call for a handler).
std::uintptr_t pageSize = 4096;
/// How SIGBUS was handled before the guard: a fault outside every mapping is handed back to it.
struct sigaction previousAction {};

/// Maps zero pages over the mapping of `record` from the page of `address` on, and ends its
/// readable bytes there; false when the system refuses.
bool ZeroFrom(MappingRecord& record, std::uintptr_t address) {
    const std::uintptr_t page = address & ~(pageSize - 1);
    const std::uintptr_t end = record.End.load(std::memory_order_acquire);
    void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                         MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (zeros == MAP_FAILED)
        return false;
    std::uintptr_t readable = record.Readable.load(std::memory_order_acquire);
    while (page < readable && !record.Readable.compare_exchange_weak(readable, page))
        ;
    return true;
}

/// A read of a page that a mapped file no longer backs (it shrank) raises SIGBUS: the page and
/// those after it become zero pages and the read goes on. Any other bus error is handed back
/// to the previous handling, which the repeated access then meets.
void OnBusError(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (MappingRecord& record : records) {
        const std::uintptr_t begin = record.Begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= record.End.load(std::memory_order_acquire))
            continue;
        if (ZeroFrom(record, address))
            return;
        break;
    }
    ::sigaction(SIGBUS, &previousAction, nullptr);
}

void InstallGuard() {
    pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousAction);
}

/// A free record for [begin, begin + length) with `size` readable bytes, or -1 when all are
/// taken.
int Register(std::uintptr_t begin, std::size_t length, std::size_t size) {
    static std::once_flag installed;
    std::call_once(installed, InstallGuard);
    std::lock_guard guard(recordsLock);
    for (std::size_t i = 0; i < records.size(); ++i) {
        MappingRecord& record = records[i];
        if (record.Begin.load(std::memory_order_relaxed) != 0)
            continue;
        record.End.store(begin + length, std::memory_order_relaxed);
        record.Readable.store(begin + size, std::memory_order_relaxed);
        record.Begin.store(begin, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

} // namespace

MappedFile::MappedFile(int fd, std::int64_t size) {
    if (size <= 0)
        return;
    const auto length = static_cast<std::size_t>(size);
    void* data = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED)
        return;
    slot_ = Register(reinterpret_cast<std::uintptr_t>(data), length, length);
    if (slot_ < 0) {
        ::munmap(data, length);
        return;
    }
    data_ = static_cast<const char*>(data);
    length_ = length;
}

MappedFile::~MappedFile() {
    if (slot_ < 0)
        return;
    {
        std::lock_guard guard(recordsLock);
        records[static_cast<std::size_t>(slot_)].Begin.store(0, std::memory_order_release);
    }
    ::munmap(const_cast<char*>(data_), length_);
}

std::string_view MappedFile::Bytes() const {
    if (slot_ < 0)
        return {};
    const std::uintptr_t readable =
        records[static_cast<std::size_t>(slot_)].Readable.load(std::memory_order_acquire);
    const auto begin = reinterpret_cast<std::uintptr_t>(data_);
    return {data_, std::min<std::size_t>(length_, readable - begin)};
}

} // namespace tavrinel
