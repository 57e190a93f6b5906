#pragma once
/// \file
/// The result of one search over the corpus: per language of the session a list of items, all
/// of the same length, item i of each belonging to hit i: the hit itself in the searched
/// language, the segment aligned with it in the others. It takes the hits of a search run and
/// lends each list to a line view.

#include "results/concord_items.h"
#include "results/concord_strings.h"
#include "search/hit_sink.h"
#include "session/session.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrinel {

/// The hit count at which collocate highlighting switches on during a run.
constexpr int kCollocatesAtHit = 100;

/// The items of one hit, indexed by language: the searched language's hit and the aligned item
/// of every other language.
using ResultLine = std::vector<std::unique_ptr<ConcordItem>>;

class Concordance : public HitSink {
public:
    /// An empty result of every language of `session`, searched in `mainLanguage`. The
    /// searched language takes its context options from the common settings.
    Concordance(Session& session, int mainLanguage);
    /// The same for the languages 0 to `languageCount` - 1 only (a parallel search shows the
    /// languages up to the highest it searched).
    Concordance(Session& session, int mainLanguage, int languageCount);
    ~Concordance() override;

    int LanguageCount() const { return static_cast<int>(lists_.size()); }
    int MainLanguage() const { return mainLanguage_; }
    /// Number of hits (lines of every language).
    int Count() const { return Items(mainLanguage_).Count(); }
    ConcordItems& Items(int language) { return *lists_[static_cast<std::size_t>(language)]; }
    const ConcordItems& Items(int language) const {
        return *lists_[static_cast<std::size_t>(language)];
    }
    /// The lines of a language as a view shows them.
    ConcordStrings& Lines(int language) { return *lines_[static_cast<std::size_t>(language)]; }

    /// Adds a hit of the run: the item of the searched language and the aligned item of every
    /// other language. Highlighting of collocates switches on at the 100th hit when wanted.
    /// Every hit is kept.
    HitAnswer Accept(SearchHit hit) override;
    /// The items a hit would add, made without adding them.
    ResultLine MakeLine(const SearchHit& hit) const;
    /// Adds the items of one hit to every list, as `Accept` does.
    void AddLine(ResultLine line);
    /// Removes every line.
    void Clear();
    /// After the run: the searched language's collocates, when wanted, take their font's colour
    /// and are highlighted (also when fewer than 100 hits came).
    void Finish();
    /// Removes line i from every language; items added later move one place up in the
    /// original order.
    void DeleteLine(int i);
    /// Removes `lines` (ascending) from every language, the last first, and ranks the
    /// highlighted collocates again against the counts left.
    void DeleteLines(const std::vector<int>& lines);

    /// Per language: collocate highlighting is wanted.
    std::array<bool, kMaxLanguages> CollocatesWanted{true, true, true, true};
    /// Called after each added hit; `collocatesSwitchedOn` when this hit switched them on.
    std::function<void(bool collocatesSwitchedOn)> OnHitAdded;

private:
    Session& session_;
    int mainLanguage_;
    std::vector<std::unique_ptr<ConcordItems>> lists_;
    std::vector<std::unique_ptr<ConcordStrings>> lines_;
};

/// A rendered key-word-in-context line split at its key word.
struct KwicColumns {
    std::string Left;
    std::string Key;
    std::string Right;
    bool operator==(const KwicColumns&) const = default;
};

/// Line `index` of `lines` split at its key-word run; a line without one is all `Left`.
KwicColumns SplitAtKeyWord(const StringList& lines, int index);

/// The bytes of the key-word run among `runs` of a line of `lineSize` bytes; none, after the
/// line's end, when no run is the key word.
RunBytes KeyWordBytes(const FormatArray& runs, std::size_t lineSize);

} // namespace tavrinel
