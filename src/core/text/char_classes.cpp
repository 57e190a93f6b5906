#include "text/char_classes.h"

#include <bitset>

namespace tavrinel {
namespace {

/// Punctuation in the sense of a word delimiter: every visible byte that is neither a letter nor
/// a digit, so symbols such as "©" or "€" count as well as ICU's punctuation proper.
bool IsPunctuation(std::uint16_t classes) {
    return (classes & ccPunct) != 0 ||
           ((classes & ccGraph) != 0 && (classes & (ccUpper | ccLower | ccAlpha | ccDigit)) == 0);
}

std::uint16_t LanguageClassesOf(std::uint16_t classes, bool isDelimiter) {
    if (isDelimiter)
        return ccPunct | (classes & (ccPrint | ccGraph));
    if (IsPunctuation(classes))
        classes = (classes & ~ccPunct) | ccUpper | ccLower;
    if (classes & (ccUpper | ccLower))
        classes |= ccAlpha;
    if (classes & (ccAlpha | ccDigit))
        classes |= ccAlnum;
    return classes;
}

} // namespace

CharClassTable LanguageCharClasses(const CodePage& page, std::string_view nonWordChars) {
    std::bitset<256> delimiters;
    for (char c : nonWordChars)
        delimiters.set(static_cast<unsigned char>(c));
    CharClassTable table{};
    for (int b = 0; b < 256; ++b)
        table[b] = LanguageClassesOf(page.Classes(static_cast<unsigned char>(b)), delimiters[b]);
    return table;
}

} // namespace tavrinel
