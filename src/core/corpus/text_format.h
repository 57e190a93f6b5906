#pragma once
/// \file
/// How a language's files mark headings, paragraphs and sentences, the heading pattern syntax
/// (%d for a number, %r for a roman numeral), and the snapshot the load dialog restores on
/// Cancel.

#include "settings/language_settings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class Equivalence;
class RegExp;

/// Heading format used internally when the alignment marks of the files take over.
constexpr std::uint8_t hfNone = 3;

/// Captions of the formats as the "Text format" dialog lists them.
const std::vector<std::string>& HeadingFormatNames();
const std::vector<std::string>& ParagraphFormatNames();
const std::vector<std::string>& SentenceFormatNames();

/// The text is a pattern when it holds %d or %r somewhere.
bool IsPattern(std::string_view text);
/// The regular expression of a pattern: %d becomes [0-9]+ (one or more digits), %r becomes
/// [IVXLivxl]+, and the bytes $ ( ) * + , . ? [ \ ] ^ { | } are escaped; every other byte is
/// copied.
std::string PatternToRegExp(std::string_view pattern);
/// A stored tag name without one leading tag-start and one trailing tag-stop character.
std::string TagNameOf(std::string_view setting, char tagStart, char tagStop);

/// How many bytes of a paragraph a heading setting is tested against.
constexpr std::size_t kHeadingProbeBytes = 32;

/// Tests tag names or paragraph starts against one format setting: a plain text, a %d/%r
/// pattern or (headings of format 2) a regular expression, compiled once for the language.
class FormatMatcher {
public:
    /// A start or stop tag setting: plain names must be equal, patterns must match the whole
    /// name. Throws the regular expression's error when a pattern does not compile.
    static FormatMatcher ForTagName(std::string_view setting, char tagStart, char tagStop,
                                    const Equivalence& language);
    /// A heading setting of format 1 (`regularExpression` false) or 2.
    static FormatMatcher ForHeading(std::string_view setting, bool regularExpression,
                                    const Equivalence& language);

    FormatMatcher(FormatMatcher&&) noexcept;
    FormatMatcher& operator=(FormatMatcher&&) noexcept;
    ~FormatMatcher();

    /// The setting names this tag.
    bool MatchesName(std::string_view name);
    /// The paragraph (its first 32 bytes) starts the way the setting asks.
    bool MatchesStart(std::string_view paragraph);

private:
    FormatMatcher(std::string plain, std::unique_ptr<RegExp> regExp);

    std::string plain_;
    std::unique_ptr<RegExp> regExp_;
};

/// The text format choices of the "Text format" dialog for one language.
struct TextFormatChoice {
    std::uint8_t HeadingFormat = hfMarkers;
    std::string HStart, HStop, HPattern;
    std::uint8_t ParagraphFormat = pfNewLine;
    std::string PStart, PStop;
    std::uint8_t SentenceFormat = sfAutomatic;
    std::string SStart, SStop;

    /// The choices as the language holds them now.
    static TextFormatChoice Of(const LanguageSettings& language);
};

/// Stores the choices of the shown boxes (only sentences with `sentencesOnly`), edit texts
/// trimmed; returns whether any stored format or text differs from the old one.
bool ApplyTextFormat(LanguageSettings& language, const TextFormatChoice& choice,
                     bool sentencesOnly);

/// A copy of a language's text format and sentence rules, taken when the load dialog opens.
class SavedConcordConfig {
public:
    SavedConcordConfig(int languageIndex, const LanguageSettings& language);

    int LanguageIndex() const { return languageIndex_; }
    /// Writes the copied settings back.
    void Restore(LanguageSettings& language) const;
    /// Whether the language's settings now differ in a way that changes the scan.
    bool Changed(const LanguageSettings& language) const;

private:
    int languageIndex_;
    std::string sentDelimiters_;
    bool smartAbbrDetect_;
    bool includeTrailingQuotes_;
    std::vector<std::string> sentExceptions_;
    TextFormatChoice formats_;
};

} // namespace tavrinel
