#pragma once
/// \file
/// A computation that may run for minutes without a way to stop it from inside (a
/// regular-expression match with back-references) runs in a child process instead, which the
/// caller can abandon at any moment: killing the child frees its time and memory at once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tavrinel {

/// Answers requests in a child process forked from the caller, so the answering function sees
/// the caller's state as it was at the fork. The child is made at the first call and again after
/// an abandoned one; it ends with its owner (and when the owner's process dies).
class ChildWorker {
public:
    /// Computes the answer to a request; runs in the child.
    using Serve = std::function<std::string(std::string_view request)>;
    /// Asked while the caller waits for an answer: true abandons the call.
    using StopCheck = std::function<bool()>;

    /// How often a waiting call asks its stop check.
    static constexpr int kStopCheckMilliseconds = 50;

    explicit ChildWorker(Serve serve);
    ~ChildWorker();
    ChildWorker(const ChildWorker&) = delete;
    ChildWorker& operator=(const ChildWorker&) = delete;

    /// The child's answer to `request`, or nothing when `stop` answered true while it was being
    /// computed (the child is then killed). Raises `Error` when no child can be made or it
    /// ended without an answer.
    std::optional<std::string> Call(std::string_view request, const StopCheck& stop);

private:
    void Start();
    void Kill();
    /// Waits until the answer can be read; false when `stop` asked to abandon the call.
    bool AwaitAnswer(const StopCheck& stop);

    Serve serve_;
    pid_t child_ = -1;
    /// The caller's end of the socket pair shared with the child.
    int socket_ = -1;
};

} // namespace tavrinel
