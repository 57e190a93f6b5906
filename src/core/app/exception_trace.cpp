/*
 * Appends fault reports to a trace file. Log formats an entry through Entry and writes it unless
 * it repeats the previous fault. LogCurrentException sorts the exception being handled by type
 * before logging it, and TraceFatalSignals sends fatal signals through the same Log. The handler
 * reaches its trace through a file-level pointer.
 */
#include "app/exception_trace.h"

#include "platform/error.h"
#include "platform/folders.h"

#include <cstdio>
#include <fstream>
#include <new>
#include <stdexcept>
#include <typeinfo>

#include <csignal>
#include <cstring>

#include <execinfo.h>

namespace tavrinel {
namespace {

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

// Null until TraceFatalSignals runs; while it is null, a fatal signal passes on without an entry.
ExceptionTrace* fatalTrace = nullptr;

void OnFatalSignal(int signal) {
    // Best effort: the process is ending, so a fault inside the logging only loses the entry.
    if (fatalTrace)
        fatalTrace->Log(std::string("Signal: ") + strsignal(signal), "signal", CallStack(),
                        std::time(nullptr));
    // Restoring the default action and raising the signal again ends the process with the original
    // signal instead of returning to the faulting code.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void TraceFatalSignals(ExceptionTrace& trace) {
    fatalTrace = &trace;
    for (int signal : {SIGSEGV, SIGFPE, SIGBUS, SIGILL, SIGABRT})
        std::signal(signal, OnFatalSignal);
}

std::vector<std::uintptr_t> CallStack() {
    void* frames[64];
    int n = backtrace(frames, 64);
    std::vector<std::uintptr_t> stack;
    // Frame 0 is CallStack itself, so at most 63 caller addresses come back.
    for (int i = 1; i < n; ++i) // skip this function
        stack.push_back(reinterpret_cast<std::uintptr_t>(frames[i]));
    return stack;
}

ExceptionTrace::ExceptionTrace(std::string path, std::string product, std::string build)
    : path_(std::move(path)), product_(std::move(product)), build_(std::move(build)) {}

std::string ExceptionTrace::DefaultPath() {
    std::string exe = ExecutablePath();
    if (exe.empty())
        return {};
    auto slash = exe.rfind('/');
    auto dot = exe.rfind('.');
    // A dot counts only after the last slash: "/opt/app/run.bin" gives "/opt/app/run.trc", while
    // "/opt/a.b/run" gives "/opt/a.b/run.trc".
    if (dot != std::string::npos && dot > slash)
        exe.resize(dot);
    return exe + ".trc";
}

std::string ExceptionTrace::Entry(const std::string& message,
                                  const std::vector<std::uintptr_t>& stack,
                                  std::time_t when) const {
    std::tm t{};
    localtime_r(&when, &t);
    char date[64];
    std::snprintf(date, sizeof date, "%.2d %s %d %.2d:%.2d", t.tm_mday, kMonths[t.tm_mon],
                  t.tm_year + 1900, t.tm_hour, t.tm_min);
    std::string entry = "*** Module: " + product_ + ", version: " + build_ + " - " + date + "\n";
    entry += "*** " + message + "\n";
    for (std::uintptr_t address : stack) {
        char line[32];
        std::snprintf(line, sizeof line, "%.8lx\n", static_cast<unsigned long>(address));
        entry += line;
    }
    return entry + "\n";
}

bool ExceptionTrace::Log(const std::string& message, const std::string& kind,
                         const std::vector<std::uintptr_t>& stack, std::time_t when) {
    // A fault is identified by its innermost address and its kind, with address 0 for an empty
    // stack. Only the last fault is remembered, so only a direct repeat is skipped.
    std::uintptr_t address = stack.empty() ? 0 : stack.front();
    if (address == lastAddress_ && kind == lastKind_)
        return false;
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (path_.empty() || !out)
        return false;
    out << Entry(message, stack, when);
    // These are set only after a write was attempted, so a failed open does not hide the next
    // identical fault.
    lastAddress_ = address;
    lastKind_ = kind;
    return static_cast<bool>(out);
}

bool ExceptionTrace::LogCurrentException() {
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type; this
        // must run inside a catch handler.
        throw;
    } catch (const Error&) {
        return false;
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::exception& e) {
        return Log(e.what(), typeid(e).name(), CallStack(), std::time(nullptr));
    } catch (...) {
        return Log("Unknown exception", "unknown", CallStack(), std::time(nullptr));
    }
}

} // namespace tavrinel
