#include "search/reg_exp.h"

#include "search/equivalence.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <regex.h>
#include <string>
#include <utility>
#include <vector>

namespace tavrinel {
namespace {

constexpr const char* kInternalError = "Internal regexp error.";

/// The library expands every interval into copies of what it repeats, so nested intervals such as
/// "((a{1000}){1000}){1000}" would take gigabytes and minutes; larger expansions are refused.
constexpr std::size_t kMaxExpandedSize = std::size_t{1} << 17;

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

std::size_t SaturatingMultiply(std::size_t a, std::size_t b) {
    return b != 0 && a > kMaxExpandedSize / b ? kMaxExpandedSize + 1 : a * b;
}

/// The index past a bracket expression that begins at `i`, or the end of the pattern.
std::size_t BracketEnd(std::string_view p, std::size_t i) {
    std::size_t j = i + 1;
    if (j < p.size() && p[j] == '^')
        ++j;
    if (j < p.size() && p[j] == ']')
        ++j;
    for (; j < p.size(); ++j) {
        if (p[j] == ']')
            return j + 1;
        if (p[j] == '[' && j + 1 < p.size() && std::strchr(":.=", p[j + 1]) != nullptr) {
            const char closer[] = {p[j + 1], ']', '\0'};
            std::size_t close = p.find(closer, j + 2);
            if (close == std::string_view::npos)
                return p.size();
            j = close + 1;
        }
    }
    return p.size();
}

/// The largest count of an interval "{n}", "{n,}", "{,m}" or "{n,m}" that begins at `i`, and
/// the index past it; nothing when no interval begins there.
std::optional<std::pair<std::size_t, std::size_t>> Interval(std::string_view p, std::size_t i) {
    std::size_t largest = 0, value = 0;
    for (std::size_t j = i + 1; j < p.size(); ++j) {
        char c = p[j];
        if (c >= '0' && c <= '9') {
            value = std::min<std::size_t>(value * 10 + (c - '0'), kMaxExpandedSize + 1);
        } else if (c == ',' || c == '}') {
            largest = std::max(largest, value);
            value = 0;
            if (c == '}')
                return std::pair{largest, j + 1};
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

/// An upper bound of the number of nodes the library builds for a pattern: one per atom or
/// operator, a repeated atom once per copy that its interval expands into.
std::size_t ExpandedSize(std::string_view p) {
    std::vector<std::size_t> enclosing; // sizes before each open group
    std::size_t size = 0, last = 0;     // size so far in this group, size of the last atom
    for (std::size_t i = 0; i < p.size() && size <= kMaxExpandedSize;) {
        std::size_t next = i + 1;
        std::size_t atom = 1;
        if (p[i] == '\\') {
            next = i + 2;
        } else if (p[i] == '[') {
            next = BracketEnd(p, i);
        } else if (p[i] == '(') {
            enclosing.push_back(size);
            size = last = 0;
            i = next;
            continue;
        } else if (p[i] == ')' && !enclosing.empty()) {
            atom = size;
            size = enclosing.back();
            enclosing.pop_back();
        } else if (auto interval = p[i] == '{' ? Interval(p, i) : std::nullopt) {
            atom = SaturatingMultiply(last, interval->first + 1);
            next = interval->second;
        }
        size = std::min(size + atom, kMaxExpandedSize + 1);
        last = atom;
        i = next;
    }
    for (std::size_t outer : enclosing)
        size = std::min(size + outer, kMaxExpandedSize + 1);
    return size;
}

/// `re_syntax_options` is process-wide, so compilations take turns.
std::mutex& CompileMutex() {
    static std::mutex mutex;
    return mutex;
}

/// Our text for the library's compile message. The library reports only its text, so the code
/// is found by asking it for the text of each code (in the same locale, hence the same words).
std::string CompileErrorText(const char* libraryText) {
    for (int code = REG_BADPAT; code <= REG_ERPAREN; ++code) {
        char text[128];
        regerror(code, nullptr, text, sizeof text);
        if (std::strcmp(text, libraryText) == 0)
            return kCompileErrorTexts[code];
    }
    return kCompileErrorTexts[REG_BADPAT];
}

unsigned char* CopyOf(const TranslateTable& table) {
    auto* copy = static_cast<unsigned char*>(std::malloc(table.size()));
    if (copy == nullptr)
        throw std::bad_alloc();
    std::memcpy(copy, table.data(), table.size());
    return copy;
}

/// Lets the fastmap admit both cases of every byte it admits.
void AddOtherCases(char* fastmap, const Equivalence& equivalence) {
    std::array<char, 256> admitted;
    std::memcpy(admitted.data(), fastmap, admitted.size());
    for (int b = 0; b < 256; ++b)
        if (unsigned char other = equivalence.OtherCase(static_cast<unsigned char>(b));
            admitted[b] && other != 0)
            fastmap[other] = 1;
}

} // namespace

void RegExp::PatternDeleter::operator()(re_pattern_buffer* buffer) const {
    regfree(buffer);
    delete buffer;
}

void RegExp::RegistersDeleter::operator()(re_registers* registers) const {
    std::free(registers->start);
    std::free(registers->end);
    delete registers;
}

RegExp::RegExp(std::string_view pattern, unsigned long syntax, const Equivalence& equivalence)
    : pattern_(new re_pattern_buffer{}), registers_(new re_registers{}) {
    // The library frees `translate` and `fastmap` with the pattern, so both come from malloc.
    if (ExpandedSize(pattern) > kMaxExpandedSize)
        throw RegExpError(kCompileErrorTexts[REG_ESIZE]);
    pattern_->translate = CopyOf(equivalence.Translate());
    pattern_->fastmap = static_cast<char*>(std::malloc(256));
    if (pattern_->fastmap == nullptr)
        throw std::bad_alloc();
    std::lock_guard lock(CompileMutex());
    RegexLocale::Use use(equivalence.Locale());
    re_syntax_options = syntax;
    if (const char* error = re_compile_pattern(pattern.data(), pattern.size(), pattern_.get()))
        throw RegExpError(CompileErrorText(error));
    if (re_compile_fastmap(pattern_.get()) != 0) {
        std::free(pattern_->fastmap);
        pattern_->fastmap = nullptr;
    } else if (equivalence.IgnoreCase()) {
        AddOtherCases(pattern_->fastmap, equivalence);
    }
}

RegExp::~RegExp() = default;

std::optional<RegExpMatch> RegExp::SearchText(std::string_view text, int start) {
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        throw RegExpError(kInternalError);
    int length = static_cast<int>(text.size());
    if (start < 0 || start > length)
        return std::nullopt;
    int found =
        re_search(pattern_.get(), text.data(), length, start, length - start, registers_.get());
    if (found == -2)
        throw RegExpError(kInternalError);
    if (found < 0 || registers_->end[0] <= registers_->start[0])
        return std::nullopt;
    return RegExpMatch{registers_->start[0], registers_->end[0]};
}

} // namespace tavrinel
