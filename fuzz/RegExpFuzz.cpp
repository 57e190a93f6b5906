// Random pattern bytes compiled and searched: the first byte picks the language, the syntax and
// ignore case; the rest is the pattern, searched in a fixed text and in its own bytes.

#include "session/concord_config.h"
#include "text/equal_chars.h"
#include "text/equivalence.h"
#include "text/reg_exp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

using namespace tavrinel;

constexpr LanguageId kLanguages[] = {kEnglishUS, 0x0419, 0x0408, 0x0411};

const Equivalence& EquivalenceFor(unsigned choice) {
    static std::unique_ptr<Equivalence> built[8];
    std::unique_ptr<Equivalence>& slot = built[choice % 8];
    if (!slot) {
        ConcordConfig config(0);
        LanguageId id = kLanguages[choice % 4];
        config.SetLanguage(id, GetLanguageName(id));
        config.EqualChars = "a=\xE1=\xE0;e=\xE9";
        ParseEqualChars(config);
        slot = std::make_unique<Equivalence>(config, (choice & 4) != 0, true);
    }
    return *slot;
}

void SearchAll(RegExp& re, std::string_view text) {
    int start = 0;
    while (auto match = re.SearchText(text, start))
        start = match->End;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    unsigned choice = data[0];
    std::string_view pattern(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        RegExp re(pattern, (choice & 8) ? kScanSyntax : kSearchSyntax, EquivalenceFor(choice));
        SearchAll(re, "The colour of a well-known caf\xE9, na\xEFve \xC0 la carte; 12.5% off!");
        SearchAll(re, pattern);
    } catch (const RegExpError&) {
    }
    return 0;
}
