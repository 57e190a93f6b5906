#include "text/regex_prefilter.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tavrinel {
namespace {

/// The library reads patterns through the translate table: where the table changes a byte that
/// may be syntax, or an escaped character, the pattern read is not the one written.
TEST(RegexPrefilter, StepsAsideWhereTheTableChangesThePatternsSyntax) {
    TranslateTable table;
    std::iota(table.begin(), table.end(), 0);
    table['|'] = 'x';
    table['Z'] = '*';
    table[0xE9] = 'e'; // an accented e equal to e
    struct Case {
        const char* Pattern;
        bool Prefiltered;
    };
    for (auto [pattern, prefiltered] :
         {Case{"said unto", true}, Case{"said\\|x unto", false}, Case{"saiZd unto", false},
          Case{"caf\xE9 unto", true}, Case{"caf\\\xE9 unto", false}})
        EXPECT_EQ(RegexPrefilter::For(pattern, table).has_value(), prefiltered) << pattern;
}

} // namespace
} // namespace tavrinel
