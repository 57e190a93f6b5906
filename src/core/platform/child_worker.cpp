#include "platform/child_worker.h"

#include "platform/error.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrinel {
namespace {

constexpr const char* kWorkerLost = "The search's worker process ended unexpectedly.";

/// Moves exactly `size` bytes through `transfer` (a send or a read of up to that many bytes);
/// false when the other end is gone or the stream ends.
template <class Byte, class Transfer>
bool TransferAll(Byte* bytes, std::size_t size, Transfer transfer) {
    while (size > 0) {
        ssize_t moved = transfer(bytes, size);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return false;
        bytes += moved;
        size -= static_cast<std::size_t>(moved);
    }
    return true;
}

/// Writes all of `bytes`; never raises SIGPIPE.
bool SendAll(int fd, const void* bytes, std::size_t size) {
    return TransferAll(static_cast<const char*>(bytes), size,
                       [fd](const char* p, std::size_t n) { return send(fd, p, n, MSG_NOSIGNAL); });
}

bool ReceiveAll(int fd, void* bytes, std::size_t size) {
    return TransferAll(static_cast<char*>(bytes), size,
                       [fd](char* p, std::size_t n) { return read(fd, p, n); });
}

/// A message on the socket: its length, then its bytes.
bool SendMessage(int fd, std::string_view message) {
    const auto size = static_cast<std::uint32_t>(message.size());
    return SendAll(fd, &size, sizeof size) && SendAll(fd, message.data(), message.size());
}

std::optional<std::string> ReceiveMessage(int fd) {
    std::uint32_t size = 0;
    if (!ReceiveAll(fd, &size, sizeof size))
        return std::nullopt;
    std::string message(size, '\0');
    if (!ReceiveAll(fd, message.data(), size))
        return std::nullopt;
    return message;
}

/// The child's life: answers requests until its parent closes the socket or dies. It leaves
/// with `_exit`, so nothing of the parent's (exit handlers, buffered output) runs twice.
[[noreturn]] void ServeRequests(int fd, pid_t parent, const ChildWorker::Serve& serve) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(0);
    // The parent decides when the child ends; a Ctrl+C at the terminal is the parent's to handle.
    std::signal(SIGINT, SIG_IGN);
    try {
        while (std::optional<std::string> request = ReceiveMessage(fd))
            if (!SendMessage(fd, serve(*request)))
                break;
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

} // namespace

ChildWorker::ChildWorker(Serve serve) : serve_(std::move(serve)) {}

ChildWorker::~ChildWorker() {
    Kill();
}

std::optional<std::string> ChildWorker::Call(std::string_view request, const StopCheck& stop) {
    if (child_ < 0)
        Start();
    if (!SendMessage(socket_, request)) {
        Kill();
        throw Error(kWorkerLost);
    }
    if (!AwaitAnswer(stop)) {
        Kill();
        return std::nullopt;
    }
    std::optional<std::string> answer = ReceiveMessage(socket_);
    if (!answer) {
        Kill();
        throw Error(kWorkerLost);
    }
    return answer;
}

void ChildWorker::Start() {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw Error(kWorkerLost);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(sockets[0]);
        ServeRequests(sockets[1], parent, serve_);
    }
    close(sockets[1]);
    if (child < 0) {
        close(sockets[0]);
        throw Error(kWorkerLost);
    }
    child_ = child;
    socket_ = sockets[0];
}

void ChildWorker::Kill() {
    if (child_ < 0)
        return;
    close(socket_);
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    socket_ = -1;
}

bool ChildWorker::AwaitAnswer(const StopCheck& stop) {
    pollfd ready{socket_, POLLIN, 0};
    for (;;) {
        int n = poll(&ready, 1, kStopCheckMilliseconds);
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true; // the read that follows reports the failure
        if (stop())
            return false;
    }
}

} // namespace tavrinel
