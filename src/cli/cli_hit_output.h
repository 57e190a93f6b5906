#pragma once
/// \file
/// How tavrinel-cli prints one hit: a tab-separated line, readable key-word-in-context
/// columns, or a JSON object.

#include "cli/cli_search.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {
class CodePage;
} // namespace tavrinel

namespace tavrinel::cli {

/// The aligned segment of another language beside a hit.
struct AlignedText {
    int Language = 0; ///< 1-based
    std::int32_t SegStart = -1;
    std::int32_t SegEnd = -1;
    std::string Text; ///< the rendered aligned line, "N/A" when there is none
};

/// One hit as printed; texts in UTF-8 (or the corpus bytes with --raw).
struct HitRecord {
    std::int64_t N = 0; ///< 1-based
    int Language = 0;   ///< 1-based
    std::string File;
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Line = 0; ///< 1-based; 0 when unknown
    std::string Left, Key, Right;
    std::vector<AlignedText> Aligned;
    /// With --tracked: the value of each tracked tag at the hit, "N/A" when there is none.
    std::optional<std::vector<std::string>> Tracked;
};

/// Appends corpus `bytes` to `text` as printed: converted from `page` to UTF-8, or as they are
/// when `page` is null (raw output).
void AppendInCodePage(const CodePage* page, std::string_view bytes, std::string& text);

/// Makes the record of one line after another as printed (its number `N` left 0): the searched
/// language's hit split at its key word and every other language's aligned line. One record and
/// one line buffer serve every line, and each language's code page is looked up once (a lookup
/// takes a lock).
class LineRecorder {
public:
    LineRecorder(const Session& session, bool raw);
    /// The record of line `i` of `lines`, valid until the next call.
    HitRecord& Record(Concordance& lines, int i);

private:
    /// `bytes` of `language` as printed, in place of `text`.
    void SetText(int language, std::string_view bytes, std::string& text) const;

    const Session& session_;
    /// Each language's code page; empty when the bytes are printed raw.
    std::vector<const CodePage*> codePages_;
    HitRecord record_;
    std::string line_;
};

/// Writes `hit` in `format`, one record (kwic: a key-word line and one line per aligned
/// language).
void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out);

/// A hit found inside an aligned segment (by a parallel search).
struct AlignedHit {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::string Text;
    std::string Kind; ///< "query" or "hot"
};

/// The hits attached to one aligned segment, and its line with each of them in [[ ]].
struct AttachedHits {
    std::vector<AlignedHit> Hits;
    std::string MarkedText;
};

/// Writes `hit` as above with `attached[k]` beside aligned text k: kwic shows the marked
/// line, json adds "hits" to the aligned object, tsv is unchanged.
void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out,
              const std::vector<AttachedHits>& attached);

} // namespace tavrinel::cli
