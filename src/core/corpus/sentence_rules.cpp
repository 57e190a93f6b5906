/*
 * Reads a language's sentence settings once into lookup tables: a delimiter bit set, the byte
 * classes of its code page, its lower-case map and a sorted, case-folded exception list.
 * EndsSentence is the entry point. For a period it appends the period to the word and asks two
 * tests. IsAbbreviationByForm answers only with smart detection on, and IsException answers only
 * with it off, so just one of them can hold back the sentence end. The two free functions turn
 * typed dialog text into the stored delimiter string and exception entries.
 */
#include "corpus/sentence_rules.h"

#include "base/text_utils.h"
#include "platform/code_page.h"
#include "settings/language_settings.h"
#include "settings/languages.h"
#include "text/language_text.h"

#include <algorithm>

namespace tavrinel {

SentenceRules::SentenceRules(const LanguageSettings& language)
    : smart_(language.SmartAbbrDetect), includeTrailingQuotes_(language.IncludeTrailingQuotes),
      lowerCaseMap_(language.LowerCaseMap) {
    for (char c : language.SentDelimiters)
        delimiters_.set(static_cast<unsigned char>(c));
    const CodePage& page = LanguageCodePageTable(language.Language);
    for (int b = 0; b < 256; ++b)
        classes_[b] = page.Classes(static_cast<unsigned char>(b));
    // The list holds typed entries case-folded, but a loaded list keeps its words as they are.
    for (const std::string& word : language.SentExceptions)
        exceptions_.push_back(Folded(word));
    // IsException's binary search needs this order; entries and search keys are folded with the
    // same map, so case never splits a match.
    std::sort(exceptions_.begin(), exceptions_.end());
}

std::string SentenceRules::Folded(std::string_view text) const {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(lowerCaseMap_[static_cast<unsigned char>(c)]);
    return out;
}

bool SentenceRules::IsAbbreviationByForm(std::string_view text) const {
    if (!smart_ || text.empty() || text.size() > kMaxAbbreviationBytes || text.back() != '.')
        return false;
    auto is = [this](char c, CharClass cls) {
        return (classes_[static_cast<unsigned char>(c)] & cls) != 0;
    };
    std::string_view body = text.substr(0, text.size() - 1);
    if (text.size() == 2 && is(text[0], ccLower))
        return true;
    if (std::all_of(body.begin(), body.end(), [&](char c) { return is(c, ccDigit); }))
        return true;
    // E.g. "Dr." and "Mrs." pass here, "Prof." is too long, and "dr." fails because it starts with
    // a lower-case letter and is not two bytes.
    if (!is(text[0], ccUpper) || text.size() > 4)
        return false;
    return std::all_of(body.begin() + 1, body.end(), [&](char c) { return is(c, ccAlpha); });
}

bool SentenceRules::IsException(std::string_view text) const {
    if (text.empty() || smart_ || text.back() != '.')
        return false;
    std::string key = Folded(text.substr(0, text.size() - 1));
    return std::binary_search(exceptions_.begin(), exceptions_.end(), key);
}

bool SentenceRules::EndsSentence(std::string_view lastWord, unsigned char delimiter) const {
    // Only a period can make the text an abbreviation; other delimiters end at once.
    if (delimiter != '.')
        return true;
    // The buffer holds 20 bytes plus the period; a longer word could not pass the form test
    // anyway, so only the exception list is asked about it.
    char text[kMaxAbbreviationBytes + 1];
    if (lastWord.size() >= sizeof text)
        return !IsException(std::string(lastWord) + '.');
    std::copy(lastWord.begin(), lastWord.end(), text);
    text[lastWord.size()] = '.';
    std::string_view withPeriod(text, lastWord.size() + 1);
    return !IsAbbreviationByForm(withPeriod) && !IsException(withPeriod);
}

std::string SentDelimitersOf(std::string_view typed) {
    return RemoveSpaces(typed);
}

std::string ExceptionEntryOf(const LanguageSettings& language, std::string_view typed) {
    // Trimming comes before the period is dropped, and only one period goes, so "abc. " loses its
    // period while "abc.." keeps one.
    std::string word = FoldCase(language, TrimSpaces(typed));
    if (!word.empty() && word.back() == '.')
        word.pop_back();
    return word;
}

} // namespace tavrinel
