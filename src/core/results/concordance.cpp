/*
 * Keeps the result of one search as item lists in step, one per language, each with a line view
 * over it. A hit first becomes a full line of items (MakeLine), which is then appended to every
 * list (AddLine); Accept does both. Splitting the two steps lets a failure in making the line
 * happen before any list has grown. Deleting keeps item i of every list tied to the same hit and
 * renumbers OrderNo so that it stays dense.
 */
#include "results/concordance.h"

#include "session/session.h"

namespace tavrinel {

Concordance::Concordance(Session& session, int mainLanguage)
    : Concordance(session, mainLanguage, session.LanguagesCount) {}

Concordance::Concordance(Session& session, int mainLanguage, int languageCount)
    : session_(session), mainLanguage_(mainLanguage) {
    for (int language = 0; language < languageCount; ++language) {
        auto list = std::make_unique<ConcordItems>(session, language);
        // Only the searched language takes the common context settings; the other languages get
        // the view that also renders bare aligned segments.
        if (language == mainLanguage) {
            list->ContextType = session.CommonConfig.ContextType;
            list->ContextSizes = session.CommonConfig.ContextSizes;
            lines_.push_back(std::make_unique<ConcordStrings>(*list));
        } else {
            lines_.push_back(std::make_unique<ParallelConcordStrings>(*list));
        }
        lists_.push_back(std::move(list));
    }
}

Concordance::~Concordance() = default;

HitAnswer Concordance::Accept(SearchHit hit) {
    AddLine(MakeLine(hit));
    return HitAnswer::Keep;
}

ResultLine Concordance::MakeLine(const SearchHit& hit) const {
    // Every aligned item is made before any list grows, so that a failure leaves all lists
    // of the same length.
    ResultLine line(lists_.size());
    // Every aligned item is made from this searched item, so it is moved into its own slot only
    // after the loop.
    auto item = ConcordItem::FromHit(hit, session_);
    for (int language = 0; language < LanguageCount(); ++language)
        if (language != mainLanguage_)
            line[static_cast<std::size_t>(language)] =
                Items(language).MakeAlignedItem(*item, mainLanguage_);
    line[static_cast<std::size_t>(mainLanguage_)] = std::move(item);
    return line;
}

void Concordance::AddLine(ResultLine line) {
    ConcordItems& searched = Items(mainLanguage_);
    auto& item = line[static_cast<std::size_t>(mainLanguage_)];
    // OrderNo is the index the item takes in its list, so numbering starts at 0.
    item->OrderNo = searched.Count();
    searched.AddHit(std::move(item));
    // Equality makes this fire once only, on exactly the 100th hit; later hits leave highlighting
    // as it was set.
    bool switchOn = CollocatesWanted[static_cast<std::size_t>(mainLanguage_)] &&
                    searched.Count() == kCollocatesAtHit;
    if (switchOn)
        searched.SetCollocates(true);
    // The aligned items take the line's number here too: a line may be made before the one
    // ahead of it is added (a parallel search adds it while the next hit is searched).
    for (int language = 0; language < LanguageCount(); ++language) {
        if (language == mainLanguage_)
            continue;
        auto& aligned = line[static_cast<std::size_t>(language)];
        aligned->OrderNo = Items(language).Count();
        Items(language).AddHit(std::move(aligned));
    }
    if (OnHitAdded)
        OnHitAdded(switchOn);
}

void Concordance::Clear() {
    // Items are removed last first, so the index passed stays valid as the list shrinks.
    for (auto& list : lists_)
        while (list->Count() > 0)
            list->DeleteHit(list->Count() - 1);
}

void Concordance::Finish() {
    if (!CollocatesWanted[static_cast<std::size_t>(mainLanguage_)])
        return;
    ConcordItems& searched = Items(mainLanguage_);
    searched.CollocColor =
        session_.Language(mainLanguage_).Fonts[Index(FontSlot::Collocates)].Color;
    searched.SetCollocates(true);
}

void Concordance::DeleteLine(int i) {
    if (i < 0 || i >= Count())
        return;
    for (auto& list : lists_) {
        // Every item numbered after the deleted one moves down by one, so numbering stays gapless.
        // For example, deleting number 3 of 0 to 5 turns 4 and 5 into 3 and 4.
        std::int32_t deleted = list->Item(i).OrderNo;
        for (int j = 0; j < list->Count(); ++j)
            if (list->Item(j).OrderNo > deleted)
                --list->Item(j).OrderNo;
        list->DeleteHit(i);
    }
}

void Concordance::DeleteLines(const std::vector<int>& lines) {
    // Going from the highest index down keeps the lower indices pointing at their lines; going up
    // would shift them after each deletion.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        DeleteLine(*line);
    // Ranks depend on counts over all items left, so they are computed once after every deletion
    // has been made.
    for (auto& list : lists_)
        if (list->CollocatesOn)
            list->RankAllCollocates();
}

KwicColumns SplitAtKeyWord(const StringList& lines, int index) {
    std::string line = lines.Get(index);
    // A line without a hit run gets First equal to its size, so Left is the whole line and Key and
    // Right are empty.
    const RunBytes key = KeyWordBytes(lines.Format(index), line.size());
    return {line.substr(0, key.First), line.substr(key.First, key.Count),
            line.substr(key.First + key.Count)};
}

RunBytes KeyWordBytes(const FormatArray& runs, std::size_t lineSize) {
    // The first run marked as the hit is taken as the key word.
    for (const FormatInfo& run : runs)
        if (run.Hit)
            return BytesOfRun(run, lineSize);
    return {lineSize, 0};
}

} // namespace tavrinel
