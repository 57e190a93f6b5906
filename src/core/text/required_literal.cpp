#include "text/required_literal.h"

#include "text/pattern_guard.h"
#include "text/pattern_pieces.h"

#include <algorithm>
#include <vector>

namespace tavrinel {
namespace {

/// The fewest and the most bytes a part of a pattern matches (`Most` may be unbounded).
struct Width {
    std::size_t Least = 0;
    std::size_t Most = 0;
};

std::size_t SaturatingAdd(std::size_t a, std::size_t b) {
    return a > kUnboundedCount - b ? kUnboundedCount : a + b;
}

std::size_t SaturatingMultiply(std::size_t a, std::size_t b) {
    return b != 0 && a > kUnboundedCount / b ? kUnboundedCount : a * b;
}

Width operator+(Width a, Width b) {
    return {SaturatingAdd(a.Least, b.Least), SaturatingAdd(a.Most, b.Most)};
}

/// What one atom matches: its width, and its byte when it is a plain character.
struct Atom {
    Width Size;
    std::optional<char> Byte;
    /// A zero-width test ("^", "\\b"), which nothing may repeat here.
    bool Assertion = false;
};

/// The atom written as `text`, or nothing when its width is not certain (a back-reference, an
/// escape of a letter the dialect gives no meaning, a "{" that opens no interval).
std::optional<Atom> ReadAtom(std::string_view text) {
    constexpr Width kOne{1, 1};
    if (text[0] == '\\') {
        if (text.size() < 2)
            return std::nullopt;
        const char c = text[1];
        if (std::string_view("wWsS").find(c) != std::string_view::npos)
            return Atom{kOne, std::nullopt};
        if (std::string_view("bB<>`'").find(c) != std::string_view::npos)
            return Atom{{}, std::nullopt, true};
        if (IsAsciiAlnum(static_cast<unsigned char>(c)))
            return std::nullopt;
        return Atom{kOne, c};
    }
    switch (text[0]) {
    case '[':
        if (text.size() < 2 || text.back() != ']')
            return std::nullopt;
        return Atom{kOne, std::nullopt};
    case '.':
        return Atom{kOne, std::nullopt};
    case '^':
    case '$':
        return Atom{{}, std::nullopt, true};
    case '{':
        return std::nullopt;
    default:
        return Atom{kOne, text[0]};
    }
}

/// The width of `atom` under the repetition `piece` ("*", "+", "?" or an interval).
Width Repeated(Width atom, const Piece& piece, char op) {
    const std::size_t unbounded = atom.Most == 0 ? 0 : kUnboundedCount;
    switch (op) {
    case '*':
        return {0, unbounded};
    case '+':
        return {atom.Least, unbounded};
    case '?':
        return {0, atom.Most};
    default:
        return {SaturatingMultiply(atom.Least, piece.Least),
                piece.Most == kUnboundedCount ? unbounded
                                              : SaturatingMultiply(atom.Most, piece.Most)};
    }
}

/// Reads a pattern piece by piece: the widths of the open groups' alternatives and, outside
/// every group, the runs of plain characters with their offsets from the start of a match.
class LiteralReader {
public:
    explicit LiteralReader(std::string_view pattern) : pattern_(pattern) {
        ForEachPiece(pattern, [this](const Piece& piece) { return Read(piece); });
        if (usable_ && groups_.empty()) {
            Commit();
            EndRun();
        }
    }

    std::optional<RequiredLiteral> Result() const {
        if (!usable_ || !groups_.empty() || best_.Text.empty())
            return std::nullopt;
        return best_;
    }

private:
    /// An open group: the widths of its finished alternatives and of the current one.
    struct Group {
        std::optional<Width> Alternatives;
        Width Current;
    };

    bool Read(const Piece& piece) {
        const std::string_view text = pattern_.substr(piece.Begin, piece.End - piece.Begin);
        switch (piece.Kind) {
        case PieceKind::Open:
            Commit();
            groups_.emplace_back();
            break;
        case PieceKind::Close:
            usable_ = !groups_.empty();
            if (usable_)
                CloseGroup();
            break;
        case PieceKind::Repeat:
        case PieceKind::Interval:
            usable_ = pending_ && !pending_->Assertion;
            if (usable_) {
                pending_->Size = Repeated(pending_->Size, piece, text[0]);
                pending_->Byte.reset();
            }
            break;
        case PieceKind::Atom:
            Commit();
            if (text == "|") {
                usable_ = !groups_.empty();
                if (usable_)
                    EndAlternative();
            } else {
                pending_ = ReadAtom(text);
                usable_ = pending_.has_value();
            }
            break;
        }
        return usable_;
    }

    /// Adds the atom read last, now that no repetition follows it, to what precedes it.
    void Commit() {
        if (!pending_)
            return;
        if (!groups_.empty()) {
            groups_.back().Current = groups_.back().Current + pending_->Size;
        } else {
            AddToRun(pending_->Byte);
            offset_ = offset_ + pending_->Size;
        }
        pending_.reset();
    }

    /// Extends the current run of plain characters by `byte`, or ends it.
    void AddToRun(std::optional<char> byte) {
        if (!byte) {
            EndRun();
            return;
        }
        if (run_.empty())
            runOffset_ = offset_;
        run_ += *byte;
    }

    void EndRun() {
        if (run_.size() > best_.Text.size())
            best_ = {run_, runOffset_.Least, runOffset_.Most};
        run_.clear();
    }

    void EndAlternative() {
        Group& group = groups_.back();
        const Width current = group.Current;
        group.Alternatives = group.Alternatives
                                 ? Width{std::min(group.Alternatives->Least, current.Least),
                                         std::max(group.Alternatives->Most, current.Most)}
                                 : current;
        group.Current = {};
    }

    void CloseGroup() {
        Commit();
        EndAlternative();
        const Width width = *groups_.back().Alternatives;
        groups_.pop_back();
        pending_ = Atom{width, std::nullopt};
    }

    std::string_view pattern_;
    bool usable_ = true;
    std::vector<Group> groups_;
    std::optional<Atom> pending_;
    Width offset_;
    std::string run_;
    Width runOffset_;
    RequiredLiteral best_;
};

} // namespace

std::optional<RequiredLiteral> FindRequiredLiteral(std::string_view pattern) {
    // Read what the library compiles.
    const std::string collapsed = CollapseRepetitions(pattern);
    return LiteralReader(collapsed).Result();
}

} // namespace tavrinel
