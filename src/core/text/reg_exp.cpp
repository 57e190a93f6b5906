/*
 * Compiles patterns with the C library's GNU regex interface and searches with them. The
 * constructor checks limits and collapses stacked operators first, and refuses expansions that are
 * too big. It then gives the pattern buffer malloc'd translate and fastmap buffers and compiles.
 * Compiling runs under a process-wide mutex with the language's locale in force. Searches fill
 * registers owned by the object. Patterns with back-references can instead be searched in a
 * `ChildWorker`. Its request is the start index's bytes followed by the text, and its reply is the
 * raw bytes of a `WorkerReply`.
 */
#include "text/reg_exp.h"

#include "text/equivalence.h"
#include "text/pattern_guard.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <regex.h>
#include <string>

namespace tavrinel {
namespace {

// Used for text too long for the library's int lengths, the library's internal failure and a
// malformed worker reply.
constexpr const char* kInternalError = "Internal regexp error.";

/// The texts shown for compile errors, indexed by the library's error code.
constexpr std::array<const char*, REG_ERPAREN + 1> kCompileErrorTexts = {
    nullptr,
    nullptr,
    "Invalid regular expression",
    "Invalid collation character",
    "Invalid character class name",
    "Trailing backslash",
    "Invalid back reference",
    "Unmatched [ or [^",
    "Unmatched ( or \\(",
    "Unmatched \\{",
    "Invalid content of \\{\\}",
    "Invalid range end",
    "Memory exhausted",
    "Invalid preceding regular expression",
    "Premature end of regular expression",
    "Regular expression too big",
    "Unmatched ) or \\)",
};

/// `re_syntax_options` is process-wide, so compilations take turns.
std::mutex& CompileMutex() {
    // A function-local static is constructed once, thread-safely, on first use.
    static std::mutex mutex;
    return mutex;
}

/// Our text for the library's compile message. The library reports only its text, so the code
/// is found by asking it for the text of each code (in the same locale, hence the same words).
std::string CompileErrorText(const char* libraryText) {
    // The library's message is compared with `regerror`'s text for each code from `REG_BADPAT` to
    // `REG_ERPAREN`.
    for (int code = REG_BADPAT; code <= REG_ERPAREN; ++code) {
        char text[128];
        regerror(code, nullptr, text, sizeof text);
        if (std::strcmp(text, libraryText) == 0)
            return kCompileErrorTexts[code];
    }
    // A message that matches no code is shown as "Invalid regular expression".
    return kCompileErrorTexts[REG_BADPAT];
}

unsigned char* CopyOf(const TranslateTable& table) {
    // Ownership passes to the pattern buffer, whose `regfree` releases it with `free`.
    auto* copy = static_cast<unsigned char*>(std::malloc(table.size()));
    if (copy == nullptr)
        throw std::bad_alloc();
    std::memcpy(copy, table.data(), table.size());
    return copy;
}

/// What a worker answers for a search: no match, a match, or the library's failure.
enum class WorkerAnswer : std::int32_t { None, Match, Failure };

struct WorkerReply {
    WorkerAnswer Answer;
    RegExpMatch Match;
};

// The bytes are read back with `memcpy` into the same type, so both sides must agree on its size.
template <class T> std::string BytesOf(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Lets the fastmap admit both cases of every byte it admits.
void AddOtherCases(char* fastmap, const Equivalence& equivalence) {
    // The loop reads a snapshot, so only bytes admitted before it contribute other cases.
    std::array<char, 256> admitted;
    std::memcpy(admitted.data(), fastmap, admitted.size());
    for (int b = 0; b < 256; ++b)
        if (unsigned char other = equivalence.OtherCase(static_cast<unsigned char>(b));
            admitted[b] && other != 0)
            fastmap[other] = 1;
}

} // namespace

void RegExp::PatternDeleter::operator()(re_pattern_buffer* buffer) const {
    // `regfree` releases the library's buffers, including `translate` and `fastmap`. The struct
    // itself came from `new`.
    regfree(buffer);
    delete buffer;
}

void RegExp::RegistersDeleter::operator()(re_registers* registers) const {
    // The library allocates `start` and `end` with malloc at the first search. Before that both
    // are null, and freeing null does nothing.
    std::free(registers->start);
    std::free(registers->end);
    delete registers;
}

RegExp::RegExp(std::string_view pattern, unsigned long syntax, const Equivalence& equivalence)
    : pattern_(new re_pattern_buffer{}), registers_(new re_registers{}) {
    // The library frees `translate` and `fastmap` with the pattern, so both come from malloc.
    if (std::optional<std::string> problem = PatternLimitProblem(pattern))
        throw RegExpError(*problem);
    // Collapsing comes before the size check, because `ExpandedSize` counts stacked operators as
    // too big.
    std::string collapsed = CollapseRepetitions(pattern);
    backReferences_ = HasBackReference(collapsed);
    if (ExpandedSize(collapsed) > kMaxExpandedSize)
        throw RegExpError(kCompileErrorTexts[REG_ESIZE]);
    // If a later step throws, `pattern_` is already constructed, so its deleter frees these
    // buffers.
    pattern_->translate = CopyOf(equivalence.Translate());
    pattern_->fastmap = static_cast<char*>(std::malloc(256));
    if (pattern_->fastmap == nullptr)
        throw std::bad_alloc();
    // The lock is held through compiling and building the fastmap, while `re_syntax_options` is
    // set.
    std::lock_guard lock(CompileMutex());
    // The character classes are taken from the thread's locale while compiling.
    RegexLocale::Use use(equivalence.Locale());
    re_syntax_options = syntax;
    // `re_compile_pattern` returns null on success, else the library's message.
    if (const char* error = re_compile_pattern(collapsed.data(), collapsed.size(), pattern_.get()))
        throw RegExpError(CompileErrorText(error));
    // Without a fastmap, `MayStartWith` admits every byte.
    if (re_compile_fastmap(pattern_.get()) != 0) {
        std::free(pattern_->fastmap);
        pattern_->fastmap = nullptr;
    } else if (equivalence.IgnoreCase()) {
        AddOtherCases(pattern_->fastmap, equivalence);
    }
}

RegExp::~RegExp() = default;

std::optional<RegExpMatch> RegExp::SearchText(std::string_view text, int start) {
    // `re_search` takes int lengths and offsets.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        throw RegExpError(kInternalError);
    return SearchRange(text, start, static_cast<int>(text.size()));
}

std::optional<RegExpMatch> RegExp::SearchRange(std::string_view text, int first, int last) {
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        throw RegExpError(kInternalError);
    const int length = static_cast<int>(text.size());
    if (first < 0 || first > length || last < first)
        return std::nullopt;
    // The range is the count of further start places. For example, `first` 3, `last` 10 and length
    // 8 give 5, which tries starts 3 to 8.
    const int found = re_search(pattern_.get(), text.data(), length, first,
                                std::min(last, length) - first, registers_.get());
    // -2 is the library's internal failure; -1 means no match.
    if (found == -2)
        throw RegExpError(kInternalError);
    if (found < 0 || registers_->end[0] <= registers_->start[0])
        return std::nullopt;
    return RegExpMatch{registers_->start[0], registers_->end[0]};
}

bool RegExp::MayStartWith(unsigned char byte) const {
    const char* fastmap = pattern_->fastmap;
    // A pattern that can match emptily may match at any byte. A byte is also admitted when its
    // translate-table image is.
    return fastmap == nullptr || pattern_->can_be_null != 0 || fastmap[byte] != 0 ||
           fastmap[pattern_->translate[byte]] != 0;
}

std::optional<RegExpMatch> RegExp::SearchText(std::string_view text, int start,
                                              const ChildWorker::StopCheck& stop) {
    // Without back-references the search runs in this process, and `stop` is not consulted.
    if (!backReferences_)
        return SearchText(text, start);
    if (!worker_)
        worker_ = std::make_unique<ChildWorker>([this](std::string_view request) {
            // The request's first `sizeof(int)` bytes hold the start; the rest is the text.
            int from = 0;
            std::memcpy(&from, request.data(), sizeof from);
            try {
                std::optional<RegExpMatch> match = SearchText(request.substr(sizeof from), from);
                return BytesOf(WorkerReply{match ? WorkerAnswer::Match : WorkerAnswer::None,
                                           match.value_or(RegExpMatch{0, 0})});
            } catch (const RegExpError&) {
                return BytesOf(WorkerReply{WorkerAnswer::Failure, {0, 0}});
            }
        });
    std::optional<std::string> answer;
    try {
        // `Call` gives nothing when `stop` abandons the worker, and that is returned as no match.
        answer = worker_->Call(BytesOf(start) + std::string(text), stop);
    } catch (const Error& e) {
        throw RegExpError(e.what());
    }
    if (!answer)
        return std::nullopt;
    WorkerReply reply;
    // The size is checked before `memcpy` so a short or long reply cannot be read as a
    // `WorkerReply`.
    if (answer->size() != sizeof reply)
        throw RegExpError(kInternalError);
    std::memcpy(&reply, answer->data(), sizeof reply);
    if (reply.Answer == WorkerAnswer::Failure)
        throw RegExpError(kInternalError);
    return reply.Answer == WorkerAnswer::Match ? std::optional(reply.Match) : std::nullopt;
}

} // namespace tavrinel
