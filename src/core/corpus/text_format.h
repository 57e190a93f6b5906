#pragma once
/// \file
/// How a language's files mark headings, paragraphs and sentences, the heading pattern syntax
/// (%d for a number, %r for a roman numeral), and the snapshot the load dialog restores on
/// Cancel.

#include "config/concord_config.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

/// Heading format used internally when the alignment marks of the files take over.
constexpr std::uint8_t hfNone = 3;

/// Captions of the formats as the "Text format" dialog lists them.
const std::vector<std::string>& HeadingFormatNames();
const std::vector<std::string>& ParagraphFormatNames();
const std::vector<std::string>& SentenceFormatNames();

/// The text is a pattern when it holds %d or %r somewhere.
bool IsPattern(std::string_view text);
/// The regular expression of a pattern: %d becomes \d+, %r becomes [IVXLivxl]+, and the
/// bytes $ ( ) * + , . ? [ \ ] ^ { | } are escaped; every other byte is copied.
std::string PatternToRegExp(std::string_view pattern);
/// A stored tag name without one leading tag-start and one trailing tag-stop character.
std::string TagNameOf(std::string_view setting, char tagStart, char tagStop);

/// The text format choices of the "Text format" dialog for one language.
struct TextFormatChoice {
    std::uint8_t HeadingFormat = hfMarkers;
    std::string HStart, HStop, HPattern;
    std::uint8_t ParagraphFormat = pfNewLine;
    std::string PStart, PStop;
    std::uint8_t SentenceFormat = sfAutomatic;
    std::string SStart, SStop;

    /// The choices as the language holds them now.
    static TextFormatChoice Of(const ConcordConfig& language);
};

/// Stores the choices of the shown boxes (only sentences with `sentencesOnly`), edit texts
/// trimmed; returns whether any stored format or text differs from the old one.
bool ApplyTextFormat(ConcordConfig& language, const TextFormatChoice& choice, bool sentencesOnly);

/// A copy of a language's text format and sentence rules, taken when the load dialog opens.
class SavedConcordConfig {
public:
    SavedConcordConfig(int languageIndex, const ConcordConfig& language);

    int LanguageIndex() const { return languageIndex_; }
    /// Writes the copied settings back.
    void Restore(ConcordConfig& language) const;
    /// Whether the language's settings now differ in a way that changes the scan.
    bool Changed(const ConcordConfig& language) const;

private:
    int languageIndex_;
    std::string SentDelimiters;
    bool SmartAbbrDetect;
    bool includeTrailingQuotes;
    std::vector<std::string> SentExceptions;
    TextFormatChoice formats_;
};

} // namespace tavrinel
