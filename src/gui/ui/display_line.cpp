#include "gui/ui/display_line.h"

#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace tavrinel::gui {
namespace {

/// Byte offsets where a character starts, plus the end of the text, for a double-byte page;
/// every offset for a single-byte page (an empty table stands for that).
std::vector<bool> CharacterStarts(const CodePage& page, std::string_view bytes) {
    if (!page.IsDoubleByte())
        return {};
    std::vector<bool> starts(bytes.size() + 1, false);
    std::size_t i = 0;
    while (i < bytes.size()) {
        starts[i] = true;
        i += page.IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    }
    starts[bytes.size()] = true;
    return starts;
}

/// Moves a byte offset off the trail byte of a pair: back to the lead byte when `down`,
/// forward past the trail byte otherwise.
std::size_t Snap(const std::vector<bool>& starts, std::size_t offset, bool down) {
    if (starts.empty() || starts[offset])
        return offset;
    return down ? offset - 1 : offset + 1;
}

/// A run clipped to the line and to the end of the run before it, in byte offsets.
struct ByteRun {
    std::size_t Begin = 0;
    std::size_t End = 0;
    const FormatInfo* Info = nullptr;
};

std::vector<ByteRun> ClipRuns(const std::vector<bool>& starts, std::size_t size,
                              const FormatArray& runs) {
    std::vector<ByteRun> clipped;
    std::size_t previousEnd = 0;
    for (const FormatInfo& run : runs) {
        // 64-bit arithmetic: Start and Length come from outside and may be anything.
        const long long first = run.Start - 1LL;
        const long long last = first + std::max(0, run.Length);
        const auto clip = [size](long long offset) {
            return static_cast<std::size_t>(std::clamp<long long>(offset, 0, size));
        };
        std::size_t begin = clip(first);
        std::size_t end = clip(last);
        begin = std::max(previousEnd, Snap(starts, begin, true));
        end = Snap(starts, end, false);
        if (end <= begin)
            continue;
        clipped.push_back({begin, end, &run});
        previousEnd = end;
    }
    return clipped;
}

void BlankControls(QString& text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(' ');
}

using ByteChars = std::array<QChar, 256>;

/// The display character of every byte of a single-byte code page, decoded once per page:
/// a line then converts by table instead of through a converter per piece.
const ByteChars& ByteCharsOf(const CodePage& page) {
    static std::mutex lock;
    static std::map<const CodePage*, ByteChars> tables;
    const std::lock_guard guard(lock);
    auto [entry, added] = tables.try_emplace(&page);
    if (added) {
        for (int byte = 0; byte < 256; ++byte) {
            QString one = QString::fromStdString(page.ToUtf8(std::string(1, char(byte))));
            BlankControls(one);
            entry->second[byte] = one.size() == 1 ? one[0] : QChar(QChar::ReplacementCharacter);
        }
    }
    return entry->second;
}

} // namespace

QString ToDisplayText(const CodePage& page, std::string_view bytes) {
    if (page.IsDoubleByte()) {
        QString text = QString::fromStdString(page.ToUtf8(bytes));
        BlankControls(text);
        return text;
    }
    const ByteChars& chars = ByteCharsOf(page);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = chars[static_cast<unsigned char>(bytes[i])];
    return text;
}

DisplayLine ToDisplayLine(const CodePage& page, std::string_view bytes, const FormatArray& runs) {
    DisplayLine line;
    const std::vector<bool> starts = CharacterStarts(page, bytes);
    std::size_t converted = 0;
    // Converting piece by piece between run edges gives each edge's position in the text
    // whatever number of UTF-16 units a character takes.
    const auto convertUpTo = [&](std::size_t end) {
        line.Text += ToDisplayText(page, bytes.substr(converted, end - converted));
        converted = end;
        return static_cast<int>(line.Text.size());
    };
    for (const ByteRun& run : ClipRuns(starts, bytes.size(), runs)) {
        DisplayRun shown{.Start = convertUpTo(run.Begin),
                         .Length = 0,
                         .Anchor = run.Info->Anchor,
                         .Font = run.Info->Font};
        shown.Length = convertUpTo(run.End) - shown.Start;
        if (shown.Length > 0)
            line.Runs.push_back(shown);
    }
    convertUpTo(bytes.size());
    return line;
}

} // namespace tavrinel::gui
