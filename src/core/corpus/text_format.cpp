/*
 * Supplies the format captions for the dialog and turns %d/%r heading patterns into regular
 * expressions. It builds FormatMatchers, which test a tag name or a paragraph's start either by
 * plain comparison or by a RegExp compiled once. ApplyTextFormat moves the dialog's choices into a
 * LanguageSettings. SavedConcordConfig copies those settings and the sentence rules, so Restore
 * can write them back and Changed can tell whether anything that affects the scan differs.
 */
#include "corpus/text_format.h"

#include "base/text_utils.h"
#include "text/reg_exp.h"

namespace tavrinel {

// Each list is built on the first call and shared afterwards.
const std::vector<std::string>& HeadingFormatNames() {
    static const std::vector<std::string> names = {"HTML/SGML Markers", "Pattern",
                                                   "Regular expression"};
    return names;
}

const std::vector<std::string>& ParagraphFormatNames() {
    static const std::vector<std::string> names = {"HTML/SGML Markers", "New Line delimited",
                                                   "Two New Lines delimited", "Indented"};
    return names;
}

const std::vector<std::string>& SentenceFormatNames() {
    static const std::vector<std::string> names = {"HTML/SGML Markers", "Automatic recognition"};
    return names;
}

// A "%" must be directly followed by d or r: "50%" and "%x" are not patterns, "Chapter %d" is.
bool IsPattern(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && (text[i + 1] == 'd' || text[i + 1] == 'r'))
            return true;
    return false;
}

std::string PatternToRegExp(std::string_view pattern) {
    // Every other byte is taken literally: "Ch. %d" becomes "Ch\. [0-9]+" and "Part %r." becomes
    // "Part [IVXLivxl]+\.".
    constexpr std::string_view kEscaped = "$()*+,.?[\\]^{|}";
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && next == 'd') {
            // One or more digits; the C library's expressions have no \d class.
            out += "[0-9]+";
            ++i;
        } else if (c == '%' && next == 'r') {
            out += "[IVXLivxl]+";
            ++i;
        } else {
            if (kEscaped.find(c) != std::string_view::npos)
                out += '\\';
            out += c;
        }
    }
    return out;
}

std::string TagNameOf(std::string_view setting, char tagStart, char tagStop) {
    return StripTagChars(setting, tagStart, tagStop);
}

FormatMatcher::FormatMatcher(std::string plain, std::unique_ptr<RegExp> regExp)
    : plain_(std::move(plain)), regExp_(std::move(regExp)) {}
// These defaulted members are defined here, where RegExp is complete, because unique_ptr's deleter
// needs the full type.
FormatMatcher::FormatMatcher(FormatMatcher&&) noexcept = default;
FormatMatcher& FormatMatcher::operator=(FormatMatcher&&) noexcept = default;
FormatMatcher::~FormatMatcher() = default;

FormatMatcher FormatMatcher::ForTagName(std::string_view setting, char tagStart, char tagStop,
                                        const Equivalence& language) {
    // E.g. setting "<h%d>" with tag characters < and > gives "h%d", compiled as "^(h[0-9]+)$",
    // which names "h2" but not "h2a".
    std::string name = TagNameOf(setting, tagStart, tagStop);
    if (!IsPattern(name))
        return FormatMatcher(std::move(name), nullptr);
    // Anchored at both ends: a pattern names a tag only when it covers the whole name.
    std::string anchored = "^(" + PatternToRegExp(name) + ")$";
    return FormatMatcher({}, std::make_unique<RegExp>(anchored, kSearchSyntax, language));
}

FormatMatcher FormatMatcher::ForHeading(std::string_view setting, bool regularExpression,
                                        const Equivalence& language) {
    if (regularExpression)
        return FormatMatcher({}, std::make_unique<RegExp>(setting, kScanSyntax, language));
    if (!IsPattern(setting))
        return FormatMatcher(std::string(setting), nullptr);
    // A pattern heading is not anchored; MatchesStart instead requires its match to begin at byte
    // 0.
    return FormatMatcher(
        {}, std::make_unique<RegExp>(PatternToRegExp(setting), kSearchSyntax, language));
}

bool FormatMatcher::MatchesName(std::string_view name) {
    // A plain name must equal the tag name byte for byte, case included.
    if (!regExp_)
        return name == plain_;
    return regExp_->SearchText(name, 0).has_value();
}

bool FormatMatcher::MatchesStart(std::string_view paragraph) {
    // Because of this cut, a plain setting longer than 32 bytes never matches. With "Chapter %d",
    // "Chapter 12 ..." starts with a match, while "See Chapter 12" does not.
    paragraph = paragraph.substr(0, kHeadingProbeBytes);
    if (!regExp_)
        return paragraph.starts_with(plain_);
    auto match = regExp_->SearchText(paragraph, 0);
    return match && match->Start == 0;
}

TextFormatChoice TextFormatChoice::Of(const LanguageSettings& c) {
    // The values follow TextFormatChoice's member order, which this brace list depends on.
    return {c.HeadingFormat, c.HStart, c.HStop,          c.HPattern, c.ParagraphFormat,
            c.PStart,        c.PStop,  c.SentenceFormat, c.SStart,   c.SStop};
}

namespace {

/// Stores a value and tells whether it changed.
template <class T> bool Store(T& target, const T& value) {
    // Only == is needed on the type; the value is stored even when it is unchanged.
    bool changed = !(target == value);
    target = value;
    return changed;
}

} // namespace

bool ApplyTextFormat(LanguageSettings& c, const TextFormatChoice& choice, bool sentencesOnly) {
    bool changed = false;
    // Format numbers are stored as chosen and edit texts trimmed; |= never skips a call, so every
    // Store runs even after one reported a change.
    if (!sentencesOnly) {
        changed |= Store(c.HeadingFormat, choice.HeadingFormat);
        changed |= Store(c.HStart, TrimSpaces(choice.HStart));
        changed |= Store(c.HStop, TrimSpaces(choice.HStop));
        changed |= Store(c.HPattern, TrimSpaces(choice.HPattern));
        changed |= Store(c.ParagraphFormat, choice.ParagraphFormat);
        changed |= Store(c.PStart, TrimSpaces(choice.PStart));
        changed |= Store(c.PStop, TrimSpaces(choice.PStop));
    }
    changed |= Store(c.SentenceFormat, choice.SentenceFormat);
    changed |= Store(c.SStart, TrimSpaces(choice.SStart));
    changed |= Store(c.SStop, TrimSpaces(choice.SStop));
    return changed;
}

// The settings are copied by value, so later edits to the language leave this copy as it was.
SavedConcordConfig::SavedConcordConfig(int languageIndex, const LanguageSettings& c)
    : languageIndex_(languageIndex), sentDelimiters_(c.SentDelimiters),
      smartAbbrDetect_(c.SmartAbbrDetect), includeTrailingQuotes_(c.IncludeTrailingQuotes),
      sentExceptions_(c.SentExceptions), formats_(TextFormatChoice::Of(c)) {}

void SavedConcordConfig::Restore(LanguageSettings& c) const {
    c.SentDelimiters = sentDelimiters_;
    c.SmartAbbrDetect = smartAbbrDetect_;
    c.IncludeTrailingQuotes = includeTrailingQuotes_;
    c.SentExceptions = sentExceptions_;
    c.HeadingFormat = formats_.HeadingFormat;
    c.HStart = formats_.HStart;
    c.HStop = formats_.HStop;
    c.HPattern = formats_.HPattern;
    c.ParagraphFormat = formats_.ParagraphFormat;
    c.PStart = formats_.PStart;
    c.PStop = formats_.PStop;
    c.SentenceFormat = formats_.SentenceFormat;
    c.SStart = formats_.SStart;
    c.SStop = formats_.SStop;
}

bool SavedConcordConfig::Changed(const LanguageSettings& c) const {
    const TextFormatChoice& old = formats_;
    // Texts count only for formats that use them. With pattern headings, editing HStart alone is
    // no change. With automatic sentences the delimiters, detection options and exceptions count
    // and SStart/SStop do not, and the reverse holds for any other sentence format.
    if (c.HeadingFormat != old.HeadingFormat || c.ParagraphFormat != old.ParagraphFormat ||
        c.SentenceFormat != old.SentenceFormat)
        return true;
    if (c.HeadingFormat == hfMarkers && (c.HStart != old.HStart || c.HStop != old.HStop))
        return true;
    if ((c.HeadingFormat == hfPattern || c.HeadingFormat == hfRegExp) && c.HPattern != old.HPattern)
        return true;
    if (c.ParagraphFormat == pfMarkers && (c.PStart != old.PStart || c.PStop != old.PStop))
        return true;
    if (c.SentenceFormat == sfAutomatic)
        return c.SentDelimiters != sentDelimiters_ || c.SmartAbbrDetect != smartAbbrDetect_ ||
               c.IncludeTrailingQuotes != includeTrailingQuotes_ ||
               c.SentExceptions != sentExceptions_;
    return c.SStart != old.SStart || c.SStop != old.SStop;
}

} // namespace tavrinel
