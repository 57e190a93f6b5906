#include "text/reg_exp.h"

#include "text/equivalence.h"
#include "text/pattern_guard.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <regex.h>
#include <string>

namespace tavrinel {
namespace {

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
    if (std::optional<std::string> problem = PatternLimitProblem(pattern))
        throw RegExpError(*problem);
    std::string collapsed = CollapseRepetitions(pattern);
    if (ExpandedSize(collapsed) > kMaxExpandedSize)
        throw RegExpError(kCompileErrorTexts[REG_ESIZE]);
    pattern_->translate = CopyOf(equivalence.Translate());
    pattern_->fastmap = static_cast<char*>(std::malloc(256));
    if (pattern_->fastmap == nullptr)
        throw std::bad_alloc();
    std::lock_guard lock(CompileMutex());
    RegexLocale::Use use(equivalence.Locale());
    re_syntax_options = syntax;
    if (const char* error = re_compile_pattern(collapsed.data(), collapsed.size(), pattern_.get()))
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
