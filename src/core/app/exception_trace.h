#pragma once
/// \file
/// The exception trace: run-time faults (not the program's own messages) are appended to a
/// text file next to the program with the product, the build, the time, the message and the
/// return addresses of the call stack, so that a fault a user meets can be located later.

#include <cstdint>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

namespace tavrinel {

class ExceptionTrace {
public:
    /// Traces go to `path` (usually the program file with the extension ".trc").
    ExceptionTrace(std::string path, std::string product, std::string build);

    /// The trace file of the running program: its path with the extension ".trc".
    static std::string DefaultPath();

    /// Appends one entry for a fault; repeated faults of the same address and kind are logged
    /// once. Returns whether an entry was written.
    bool Log(const std::string& message, const std::string& kind,
             const std::vector<std::uintptr_t>& stack, std::time_t when);
    /// Logs the exception currently being handled when it is a run-time fault, with the
    /// stack of the caller. The program's own errors and silent aborts are not faults.
    bool LogCurrentException();

    /// The entry text for a fault.
    std::string Entry(const std::string& message, const std::vector<std::uintptr_t>& stack,
                      std::time_t when) const;

private:
    std::string path_;
    std::string product_;
    std::string build_;
    std::uintptr_t lastAddress_ = 0;
    std::string lastKind_;
};

/// Logs access violations, arithmetic faults and aborts to `trace` before the program ends.
/// The trace must live until the program ends.
void TraceFatalSignals(ExceptionTrace& trace);

/// The return addresses of the calling thread's stack, innermost first.
std::vector<std::uintptr_t> CallStack();

} // namespace tavrinel
