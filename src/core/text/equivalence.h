#pragma once
/// \file
/// The character equivalence of a language: its character classification and the 256-byte
/// translate table under which byte a matches byte b when both translate to the same byte. The
/// table folds case when a search ignores it and joins the language's equal-character classes
/// when skipping and equal characters are in use. Regular expressions copy the table when they
/// are compiled and take the classification from the object's locale.

#include "text/char_classes.h"
#include "text/regex_locale.h"

#include <array>

namespace tavrinel {

class CodePage;
struct LanguageSettings;

using TranslateTable = std::array<unsigned char, 256>;

class Equivalence {
public:
    /// Builds the classification from the language's code page and `NonWordChars`, and the
    /// translate table from its `LowerCaseMap` and `EqualCharClasses`.
    Equivalence(const LanguageSettings& config, bool ignoreCase, bool useSkipEqualChars);

    const CharClassTable& Classes() const { return classes_; }
    const TranslateTable& Translate() const { return translate_; }
    bool IgnoreCase() const { return ignoreCase_; }
    const RegexLocale& Locale() const { return locale_; }

    /// The two bytes match each other.
    bool Equal(unsigned char a, unsigned char b) const { return translate_[a] == translate_[b]; }
    /// For an upper-case byte its lower-case map, for a lower-case byte its upper-case form,
    /// else 0.
    unsigned char OtherCase(unsigned char b) const;

private:
    TranslateTable BuildTranslate(const LanguageSettings& config, bool useSkipEqualChars) const;

    const CodePage& page_;
    CharClassTable classes_;
    std::array<unsigned char, 256> lowerCaseMap_;
    bool ignoreCase_;
    TranslateTable translate_;
    RegexLocale locale_;
};

} // namespace tavrinel
