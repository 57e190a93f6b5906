#pragma once
/// \file
/// When a delimiter ends a sentence in a language whose sentences are recognised
/// automatically: any of the language's sentence delimiters does, unless the word before it is
/// an abbreviation, told either by its form (smart detection) or by the language's exception
/// list. The rules are read once from the language, so the scanner can ask them at every
/// delimiter without looking anything up in the configuration.

#include "corpus/buf_stream.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

struct LanguageSettings;

/// Abbreviations recognised by their form are at most this long, final period included.
constexpr std::size_t kMaxAbbreviationBytes = 20;

class SentenceRules {
public:
    /// Takes the language's delimiters, smart detection, trailing-quote option, exception list
    /// and character classes.
    explicit SentenceRules(const LanguageSettings& language);

    /// The byte is one of the language's sentence delimiters.
    bool IsSentenceDelimiter(unsigned char c) const { return delimiters_[c]; }
    /// With smart detection: a text of 1 to 20 bytes ending in a period that looks like an
    /// abbreviation (a lower-case letter, a number, or a capital followed by up to two letters).
    bool IsAbbreviationByForm(std::string_view text) const;
    /// Without smart detection: the text, case-folded and without its final period, is on the
    /// exception list.
    bool IsException(std::string_view text) const;
    /// `lastWord` followed by `delimiter` ends a sentence.
    bool EndsSentence(std::string_view lastWord, unsigned char delimiter) const;
    /// A quote right after the delimiter still belongs to the ending sentence.
    bool IncludeTrailingQuotes() const { return includeTrailingQuotes_; }

private:
    std::string Folded(std::string_view text) const;

    CharSet delimiters_;
    bool smart_;
    bool includeTrailingQuotes_;
    std::array<std::uint16_t, 256> classes_{};
    std::array<unsigned char, 256> lowerCaseMap_{};
    /// The exceptions case-folded, sorted for binary search.
    std::vector<std::string> exceptions_;
};

/// The sentence delimiters as stored: the typed text without any space.
std::string SentDelimitersOf(std::string_view typed);

/// The exception-list entry for a typed word: trimmed, case-folded and without one final
/// period; empty when nothing is left.
std::string ExceptionEntryOf(const LanguageSettings& language, std::string_view typed);

} // namespace tavrinel
