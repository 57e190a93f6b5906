/*
 * The constructor sets the fields in declaration order. translate_ is built from page_, classes_,
 * lowerCaseMap_ and ignoreCase_, so those fields must stay declared before it. BuildTranslate
 * starts from identity and folds upper-case bytes when case is ignored. It then maps every member
 * of each equal class onto one byte.
 */
#include "text/equivalence.h"

#include "platform/code_page.h"
#include "settings/language_settings.h"

#include <numeric>

namespace tavrinel {

Equivalence::Equivalence(const LanguageSettings& config, bool ignoreCase, bool useSkipEqualChars)
    : page_(LanguageCodePageTable(config.Language)),
      classes_(LanguageCharClasses(page_, config.NonWordChars)), lowerCaseMap_(config.LowerCaseMap),
      ignoreCase_(ignoreCase), translate_(BuildTranslate(config, useSkipEqualChars)),
      locale_(classes_) {}

// classes_ are the adjusted classes. A punctuation byte that became a letter has ccUpper set, so
// it takes the lower-case-map branch.
unsigned char Equivalence::OtherCase(unsigned char b) const {
    if (classes_[b] & ccUpper)
        return lowerCaseMap_[b];
    if (classes_[b] & ccLower)
        return page_.ToUpper(b);
    return 0;
}

TranslateTable Equivalence::BuildTranslate(const LanguageSettings& config,
                                           bool useSkipEqualChars) const {
    TranslateTable table;
    // Bytes that no rule touches translate to themselves.
    std::iota(table.begin(), table.end(), 0);
    if (ignoreCase_)
        for (int b = 0; b < 256; ++b)
            if (classes_[b] & ccUpper)
                table[b] = lowerCaseMap_[b];
    if (!useSkipEqualChars)
        return table;
    for (const auto& members : config.EqualCharClasses) {
        int first = 0;
        while (first < 256 && !members[first])
            ++first;
        if (first == 256)
            continue;
        // The target is the lowest member byte, lowered when case is ignored. A byte shared by two
        // classes ends with the later class's target.
        unsigned char target =
            ignoreCase_ ? lowerCaseMap_[first] : static_cast<unsigned char>(first);
        for (int b = first; b < 256; ++b) {
            if (!members[b])
                continue;
            table[b] = target;
            // The other-case image joins the class only when case is ignored, so "a=á" also maps
            // "A".
            if (unsigned char other = OtherCase(static_cast<unsigned char>(b));
                ignoreCase_ && other != 0)
                table[other] = target;
        }
    }
    return table;
}

} // namespace tavrinel
