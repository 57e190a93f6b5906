/*
 * Writes the stats listing: for each language and each of its files one tab-separated row of sizes
 * read from that file's indexes, then one row per later language and pivot file with that pair's
 * segment count. Language 0 is the pivot, and printed language numbers start at 1. The two helpers
 * print "-" for any index pointer that is null.
 */
#include "cli/cli_stats.h"

#include "session/session.h"

#include <string>

namespace tavrinel::cli {
namespace {

// Works for any index type with Count(); a null pointer means the index is not built.
template <class List> std::string CountOf(const List* list) {
    return list ? std::to_string(list->Count()) : "-";
}

std::string TagCount(const TagsCollection* tags) {
    if (!tags)
        return "-";
    // The tag figure is the number of positions summed over every tag name, kept in 64 bits since
    // many 32-bit counts can pass the 32-bit range.
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < tags->Count(); ++i)
        total += tags->Positions(tags->Name(i))->Count();
    return std::to_string(total);
}

} // namespace

void PrintStats(const Session& session, std::ostream& out) {
    for (int lang = 0; lang < session.LanguagesCount; ++lang) {
        const ConcordConfig& c = session.Language(lang);
        for (int f = 0; f < c.FileCount(); ++f) {
            std::string words = c.FreqList ? std::to_string(c.Files[f].Entry.WordCount) : "-";
            out << lang + 1 << '\t' << c.Files[f].Entry.Name << '\t' << c.Files[f].Stream->Size()
                << '\t' << words << '\t' << CountOf(c.Files[f].Indexes.Lines.get()) << '\t'
                << CountOf(c.Files[f].Indexes.Pages.get()) << '\t'
                << TagCount(c.Files[f].Indexes.Tags.get()) << '\t'
                << CountOf(c.Files[f].Indexes.Sections.get()) << '\t'
                << CountOf(c.Files[f].Indexes.Paragraphs.get()) << '\t'
                << CountOf(c.Files[f].Indexes.Sentences.get()) << '\n';
        }
    }
    const ConcordConfig& pivot = session.Language(0);
    for (int lang = 1; lang < session.LanguagesCount; ++lang)
        for (int f = 0; f < pivot.FileCount(); ++f)
            out << "pair\t1-" << lang + 1 << '\t' << pivot.Files[f].Entry.Name << '\t'
                << CountOf(session.SegmentIndex(lang, f)) << '\n';
}

} // namespace tavrinel::cli
