/*
 * `Utf8Recoder` turns the bytes of a corpus file back into UTF-8 one byte at a time. With no
 * original, `Next` maps single bytes through `utf8OfByte_` and holds a lead byte until its trail
 * byte arrives, then converts the pair. With an original UTF-8 file, each character of the copy is
 * paired with the next UTF-8 character read from the original, and that character's bytes are
 * returned. `Changed` raises when the two stop matching. `Finish` must follow the last byte to
 * catch an original that holds more characters than the copy.
 */
#include "workspace/utf8_recoder.h"

#include "platform/code_page.h"
#include "platform/error.h"

#include <bit>

namespace tavrinel {

Utf8Recoder::Utf8Recoder(const CodePage& page, const std::string& original)
    : page_(page), originalPath_(original) {
    for (int b = 0; b < 256; ++b)
        utf8OfByte_[b] = page.ToUtf8(std::string(1, static_cast<char>(b)));
    if (original.empty())
        return;
    if (!original_.open(original, std::ios::in | std::ios::binary))
        throw Error("Unable to open file: " + original + ".");
    // If the first three bytes are not the mark, the stream is rewound so they are read as text.
    std::string head(kUtf8ByteOrderMark.size(), '\0');
    auto got = original_.sgetn(head.data(), static_cast<std::streamsize>(head.size()));
    byteOrderMark_ = static_cast<std::size_t>(got) == head.size() && head == kUtf8ByteOrderMark;
    if (!byteOrderMark_)
        original_.pubseekpos(0, std::ios::in);
}

std::string_view Utf8Recoder::Next(char byte) {
    auto b = static_cast<unsigned char>(byte);
    bool second = lead_ >= 0;
    bool first = !second && page_.IsLeadByte(b);
    // The original is read once per character, at its first byte; a trail byte reads nothing.
    if (original_.is_open() && !second) {
        // An ASCII character of the original is the same byte in the copy.
        if (!ReadOriginal() || (character_.size() == 1 && character_[0] != byte))
            Changed();
    }
    if (first) {
        lead_ = b;
        return {};
    }
    // A lead byte returned nothing above; its trail byte returns the original character read at
    // the lead.
    if (original_.is_open()) {
        lead_ = -1;
        return character_;
    }
    if (!second)
        return utf8OfByte_[b];
    character_ = page_.ToUtf8(std::string{static_cast<char>(lead_), byte});
    lead_ = -1;
    return character_;
}

std::string Utf8Recoder::Mark(std::string_view bytes) const {
    return page_.ToUtf8(bytes);
}

void Utf8Recoder::Finish() {
    // `sgetc` peeks without consuming the byte.
    if (original_.is_open() && original_.sgetc() != std::filebuf::traits_type::eof())
        Changed();
}

bool Utf8Recoder::ReadOriginal() {
    using Traits = std::filebuf::traits_type;
    int start = original_.sbumpc();
    if (start == Traits::eof())
        return false;
    auto lead = static_cast<unsigned char>(start);
    // Leading one bits give the sequence length: 0xC3 gives 2, 0xE2 gives 3. A continuation byte
    // as lead (1) or a length above 4 raises.
    int length = lead < 0x80 ? 1 : std::countl_one(lead);
    if (lead >= 0x80 && (length < 2 || length > 4))
        Changed();
    character_.assign(1, static_cast<char>(lead));
    for (int k = 1; k < length; ++k) {
        int next = original_.sbumpc();
        // Each continuation byte must have the form 10xxxxxx.
        if (next == Traits::eof() || (next & 0xC0) != 0x80)
            Changed();
        character_ += static_cast<char>(next);
    }
    return true;
}

void Utf8Recoder::Changed() const {
    throw Error("The file \"" + originalPath_ +
                "\" has changed since it was loaded: load it again to export it as UTF-8.");
}

} // namespace tavrinel
