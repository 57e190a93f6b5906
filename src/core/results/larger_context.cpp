/*
 * Reads the larger context of a concordance item: the corpus bytes within K units of its hit,
 * keeping only characters whose class is admitted, and records where the hit falls in the kept
 * text. It reads through the file's shared BufStream inside a temporary window.
 * MarkedLargerContext then brackets the recorded span.
 */
#include "results/larger_context.h"

#include "platform/code_page.h"
#include "platform/error.h"
#include "session/concord_config.h"
#include "settings/common_config.h"
#include "settings/languages.h"

#include <algorithm>

namespace tavrinel {

std::int32_t LargerContextSize(std::int32_t stored) {
    // Any stored value other than 20 or 30 falls back to 10.
    return stored == 20 || stored == 30 ? stored : 10;
}

LargerContext ReadLargerContext(const ConcordConfig& language, const CommonConcordConfig& common,
                                const ConcordItem& item, std::int32_t size,
                                const AdmittedClasses& admitted) {
    if (item.FileIndex < 0 || item.FileIndex >= language.FileCount())
        throw Error("This line has no corpus file.");
    BufStream& reader = *language.Files[static_cast<std::size_t>(item.FileIndex)].Reader;
    // If both hit offsets are zero the item counts as having no hit. The context is then centred
    // on the segment start, clamped at 0.
    const bool hit = item.HitStart != 0 || item.HitEnd != 0;
    const std::int32_t a = hit ? item.HitStart : std::max(item.SegStart, 0);
    const std::int32_t b = hit ? item.HitEnd : a;
    // For example, a size of 20 gives 20 * 512 = 10240 positions on each side.
    const std::int32_t reach = LargerContextSize(size) * kLargerContextUnit;
    const std::int32_t start = std::max(0, a - reach);
    const std::int32_t end = std::min(reader.Source().Size(), b + reach);
    reader.Configure(common, language.NonWordChars);
    // The window opens one unit before start. Characters read there are dropped at the class test
    // below, so the reader arrives at start with its tag state already set.
    reader.SetWindow(std::max(0, start - kLargerContextUnit), end);
    const CodePage& page = LanguageCodePageTable(language.Language);
    LargerContext context;
    // Sets HitStart at the first kept character at or after a, and HitLength at the first at or
    // after b, each only once.
    auto mark = [&](std::int32_t at, std::int32_t pos) {
        if (hit && context.HitStart < 0 && pos >= a)
            context.HitStart = at;
        if (hit && context.HitLength < 0 && pos >= b)
            context.HitLength = at - context.HitStart;
    };
    while (reader.Position() >= 0 && reader.Position() < end) {
        const std::int32_t pos = reader.Position();
        const Classified c = reader.ReadClassified();
        // A read that does not advance the position ends the loop instead of spinning.
        if (reader.Position() == pos)
            break;
        // A double-byte character is kept or dropped whole.
        std::string character(1, static_cast<char>(c.Char));
        if (page.IsLeadByte(c.Char) && reader.Position() < end)
            character += static_cast<char>(reader.ReadClassified().Char);
        // The second byte of a double-byte character has already been consumed, so a dropped
        // character goes out whole.
        if (pos < start || !admitted.test(Index(c.Type)))
            continue;
        mark(static_cast<std::int32_t>(context.Text.size()), pos);
        context.Text += character;
    }
    // Marking at the end of the text gives a hit that reaches the end of the window both of its
    // values.
    mark(static_cast<std::int32_t>(context.Text.size()), std::max(a, b));
    // Resetting the window means later reads of the shared reader are not confined to this range.
    reader.ResetWindow();
    return context;
}

std::string MarkedLargerContext(const LargerContext& context) {
    if (context.HitStart < 0)
        return context.Text;
    std::string text = context.Text;
    // The closing mark is inserted first, so HitStart still points at the right byte when "[["
    // goes in.
    text.insert(static_cast<std::size_t>(context.HitStart + context.HitLength), "]]");
    text.insert(static_cast<std::size_t>(context.HitStart), "[[");
    return text;
}

} // namespace tavrinel
