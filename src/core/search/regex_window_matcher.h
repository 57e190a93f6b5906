#pragma once
/// \file
/// The matcher of a regular-expression search: applies the compiled expression to 8 KB windows
/// of prepared text (line-break runs made one space, skipping characters dropped), each byte
/// remembering its file offset.

#include "search/matcher.h"
#include "text/reg_exp.h"
#include "text/regex_prefilter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tavrinel {

class CodePage;

class RegexWindowMatcher final : public Matcher {
public:
    static constexpr int kWindowSize = 8192;
    static constexpr int kWindowSlide = 4096;

    /// Compiles `pattern` (see `ParsePattern`); raises `RegExpError` when it does not compile.
    /// `skipSet` is the search's skip set.
    RegexWindowMatcher(const Session& session, int language, bool caseSensitive,
                       const CharSet& skipSet, std::string_view pattern);

    bool FindNext(BufStream& reader, SearchObserver& observer, bool report) override;

private:
    /// From byte `Index` of a window on, `Dropped` file bytes were dropped before each byte
    /// since the window series began.
    struct DropStep {
        int Index;
        std::int32_t Dropped;
    };

    /// The prepared text with each byte's file offset.
    struct Window {
        Window() { Drops.reserve(kWindowSize); }

        std::array<char, kWindowSize + 1> Text{};
        /// Where the count of dropped bytes changes, in order, the first at byte 0: it changes
        /// at line breaks and skipped characters only, so most bytes need no entry of their own.
        std::vector<DropStep> Drops;
        /// 0 single byte, 1 lead byte, 2 trail byte (kept for double-byte text only).
        std::array<std::uint8_t, kWindowSize> Kind{};
        int Fill = 0;
        /// No more bytes fit: the window slides when it holds no match.
        bool Full = false;
        std::int32_t Dropped = 0;
    };

    /// Appends prepared bytes until the window is full or the range ends; false when the
    /// window holds nothing or the search was stopped.
    bool FillWindow();
    /// Copies the buffered bytes up to the next line break into the window at once (text of
    /// single bytes without skipping characters); false when the next byte needs the
    /// byte-by-byte path.
    bool AppendPlainRun();
    /// Stores one read byte (with its trail byte, or as the space of a line-break run) or drops
    /// it; false when a lead and trail byte no longer fit into the window.
    bool AppendByte(unsigned char c, bool& prevWord);
    /// A lead byte with its trail byte; false when the two no longer fit into the window.
    bool AppendPair(unsigned char lead);
    void StoreByte(unsigned char c, std::uint8_t kind);
    /// Notes the bytes dropped so far for the bytes stored from now on.
    void NoteDropped();
    std::int32_t WindowPosition(int index) const;
    void SetRegExpHit(int start, int end);
    void SlideWindow();
    /// The expression's first match in the window from `start` on, through the prefilter when
    /// the pattern has one.
    std::optional<RegExpMatch> SearchWindow(int start, const ChildWorker::StopCheck& stop);

    bool caseSensitive_;
    bool doubleByte_;
    const CodePage& codePage_;
    const std::array<unsigned char, 256>& lowerCaseMap_;
    CharSet delimiters_;
    CharSet skipSet_;
    /// Some skipping characters are in use.
    bool skipping_;
    /// Every byte but a line break goes into a window as it is.
    bool plainBytes_;
    std::unique_ptr<RegExp> expression_;
    /// Looks for the literal every match holds before the expression runs.
    std::optional<RegexPrefilter> prefilter_;
    std::unique_ptr<Window> window_;

    BufStream* reader_ = nullptr;
    SearchObserver* observer_ = nullptr;
};

} // namespace tavrinel
