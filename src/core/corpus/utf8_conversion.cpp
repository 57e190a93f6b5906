#include "corpus/utf8_conversion.h"

#include "corpus/utf8_detection.h"

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/ui.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;

/// Bytes read per step. Large enough that the per-step work (gauge, pending input) costs
/// nothing next to the decoding, small enough to keep the interface responsive.
constexpr std::size_t kBlockSize = 64 * 1024;
/// The longest sequence a lead byte can announce (0xFF has eight leading 1 bits).
constexpr std::size_t kMaxSequence = 8;
/// Value bits of a sequence of n bytes, n = 1..6.
constexpr std::array<int, 7> kValueBits{0, 7, 11, 16, 21, 26, 31};

std::string Hex(std::uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%.*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

/// The bytes of a sequence as hex pairs ("C0 80"): raw invalid bytes would not survive
/// being shown.
std::string HexBytes(const unsigned char* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? " " : "") + Hex(bytes[i], 2);
    return text;
}

[[noreturn]] void Fail(const std::string& text) {
    throw Error(text);
}

/// Decodes UTF-8 bytes to UTF-16 with the strict rules corpus files are held to: no stray
/// continuation bytes, no overlong forms, no surrogates or non-characters FFFE/FFFF.
class Utf8Decoder {
public:
    /// Decodes [bytes, bytes + size) into `out` (room for `size` units is enough). Returns the
    /// number of bytes used: a sequence cut off by the end of the block is left for the next
    /// call, unless `final`, where it is an error.
    std::size_t Decode(const unsigned char* bytes, std::size_t size, bool final, char16_t* out,
                       std::size_t& units) const {
        std::size_t i = 0;
        units = 0;
        while (i < size) {
            unsigned char b = bytes[i];
            if (b < 0x80) {
                out[units++] = b;
                ++i;
                continue;
            }
            if (b < 0xC0)
                Fail("Invalid UTF-8 sequence " + Hex(b, 2));
            std::size_t n = static_cast<std::size_t>(std::countl_one(b));
            std::size_t available = std::min(n, size - i);
            for (std::size_t k = 1; k < available; ++k)
                if ((bytes[i + k] & 0xC0) != 0x80)
                    Fail("Invalid UTF-8 sequence $" + Hex(bytes[i + k], 2));
            if (available < n) {
                if (!final)
                    break;
                Fail("Invalid UTF-8 sequence \"" + HexBytes(bytes + i, available) + "\"");
            }
            Put(SequenceValue(bytes + i, n), out, units);
            i += n;
        }
        return i;
    }

private:
    static std::uint32_t SequenceValue(const unsigned char* seq, std::size_t n) {
        if (n > 6)
            Fail("Invalid UTF-8 sequence \"" + HexBytes(seq, n) + "\"");
        std::uint64_t value = seq[0];
        for (std::size_t k = 1; k < n; ++k)
            value = (value << 6) | (seq[k] & 0x3F);
        value &= (std::uint64_t{1} << kValueBits[n]) - 1;
        if (value < (std::uint64_t{1} << kValueBits[n - 1]))
            Fail("Invalid UTF-8 encoding \"" + HexBytes(seq, n) + "\"");
        return static_cast<std::uint32_t>(value);
    }

    static void Put(std::uint32_t v, char16_t* out, std::size_t& units) {
        if (v <= 0xFFFD && (v < 0xD800 || v > 0xDFFF)) {
            out[units++] = static_cast<char16_t>(v);
        } else if (v <= 0xFFFF) {
            Fail("Invalid UCS-4 character $" + Hex(v, 8));
        } else if (v <= 0x10FFFF) {
            out[units++] = static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
            out[units++] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            Fail("Cannot convert $" + Hex(v, 8) + " to UTF-16");
        }
    }
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const std::string& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode));
    if (!file)
        Fail("Unable to open file: " + path + ".");
    return file;
}

/// Counts the characters the code page lacks, then substitutes them as ICU would.
void CountingSubstitute(const void* context, UConverterFromUnicodeArgs* args, const UChar* units,
                        int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                        UErrorCode* err) {
    if (reason <= UCNV_IRREGULAR)
        ++*static_cast<std::int64_t*>(const_cast<void*>(context));
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, err);
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

/// The encoder to the code page, substituting "?" (the default character of the ANSI code
/// pages) and counting each substitution in `replaced`.
Converter OpenEncoder(int codePage, std::int64_t& replaced) {
    const char* name = CodePage::IcuName(codePage);
    UErrorCode err = U_ZERO_ERROR;
    Converter conv(name ? ucnv_open(name, &err) : nullptr);
    if (!conv || U_FAILURE(err))
        Fail("Invaid CodePage '" + std::to_string(codePage) + "'");
    ucnv_setSubstChars(conv.get(), "?", 1, &err);
    ucnv_setFromUCallBack(conv.get(), CountingSubstitute, &replaced, nullptr, nullptr, &err);
    return conv;
}

/// Encodes UTF-16 units with the converter and appends the bytes to the target.
class BlockWriter {
public:
    BlockWriter(UConverter* conv, std::FILE* target, const std::string& path)
        : conv_(conv), target_(target), path_(path) {}

    void Write(const char16_t* units, std::size_t count, bool flush) {
        const UChar* source = reinterpret_cast<const UChar*>(units);
        const UChar* limit = source + count;
        for (;;) {
            char* out = buffer_.data();
            UErrorCode err = U_ZERO_ERROR;
            ucnv_fromUnicode(conv_, &out, buffer_.data() + buffer_.size(), &source, limit, nullptr,
                             flush, &err);
            std::size_t bytes = static_cast<std::size_t>(out - buffer_.data());
            if (bytes && std::fwrite(buffer_.data(), 1, bytes, target_) != bytes)
                Fail("Unable to write file: " + path_ + ".");
            if (err != U_BUFFER_OVERFLOW_ERROR)
                break;
        }
    }

private:
    UConverter* conv_;
    std::FILE* target_;
    const std::string& path_;
    std::array<char, 2 * kBlockSize> buffer_;
};

/// The gauge counts in units that keep a file of any size inside its integer range.
class Gauge {
public:
    Gauge(Progress* progress, std::uintmax_t size)
        : progress_(progress), unit_(size / INT_MAX + 1) {
        if (!progress_)
            return;
        progress_->SetTitle("Processing UTF-8 File");
        progress_->SetText("File Progress");
        progress_->SetRange(0, static_cast<int>(size / unit_));
        progress_->SetProgress(0);
        progress_->Show();
    }
    /// Moves the gauge and lets pending input run; true when the user cancelled.
    bool Step(std::uintmax_t position, Ui* ui) {
        if (progress_)
            progress_->SetProgress(static_cast<int>(position / unit_));
        if (ui)
            ui->ProcessPendingEvents();
        return progress_ && progress_->State() != ProgressState::Running;
    }

private:
    Progress* progress_;
    std::uintmax_t unit_;
};

/// Decodes UTF-16 of the given byte order into `units`; returns the bytes used (a last odd byte
/// waits for the next block).
std::size_t DecodeUtf16(const unsigned char* bytes, std::size_t size, Utf16Order order,
                        char16_t* units, std::size_t& count) {
    count = size / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned first = bytes[2 * i], second = bytes[2 * i + 1];
        units[i] = static_cast<char16_t>(order == Utf16Order::BigEndian ? first << 8 | second
                                                                        : second << 8 | first);
    }
    return 2 * count;
}

/// Streams the source, UTF-8 or (after a UTF-16 byte-order mark) UTF-16, through the encoder
/// into the target; `step` is told the source position after each block and answers true to
/// cancel. False when cancelled.
bool CopyConverted(std::FILE* in, const std::string& source, std::FILE* out,
                   const std::string& target, UConverter* encoder,
                   const std::function<bool(std::uintmax_t)>& step) {
    BlockWriter writer(encoder, out, target);
    Utf8Decoder decoder;
    std::vector<unsigned char> bytes(kBlockSize + kMaxSequence);
    std::vector<char16_t> units(bytes.size());
    std::size_t carried = 0; // start of a sequence the previous block cut off
    std::uintmax_t position = 0;
    Utf16Order utf16 = Utf16Order::None;
    bool first = true;
    for (;;) {
        std::size_t read = std::fread(bytes.data() + carried, 1, kBlockSize, in);
        if (std::ferror(in))
            Fail("Unable to open file: " + source + ".");
        std::size_t size = carried + read;
        bool final = read == 0;
        std::size_t start = 0;
        if (first) { // a byte-order mark is not text
            const std::string_view head(reinterpret_cast<const char*>(bytes.data()), size);
            utf16 = Utf16MarkOf(head);
            start = utf16 != Utf16Order::None ? 2 : head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        }
        first = false;
        std::size_t count = 0;
        std::size_t used =
            start +
            (utf16 != Utf16Order::None
                 ? DecodeUtf16(bytes.data() + start, size - start, utf16, units.data(), count)
                 : decoder.Decode(bytes.data() + start, size - start, final, units.data(), count));
        position += read;
        if (step(position))
            return false;
        writer.Write(units.data(), count, final);
        if (final)
            return true;
        carried = size - used;
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(used),
                  bytes.begin() + static_cast<std::ptrdiff_t>(size), bytes.begin());
    }
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

} // namespace

std::string ConvertedName(const std::string& corpusPath, const std::string& workspacePath,
                          const std::string& tempDir) {
    fs::path folder = tempDir;
    if (!workspacePath.empty()) {
        fs::path workspace = workspacePath;
        folder = workspace.parent_path() / workspace.stem();
        std::error_code ignored; // a folder that cannot be made fails when the copy is written
        fs::create_directories(folder, ignored);
    }
    fs::path corpus = corpusPath;
    std::string base = (folder / corpus.stem()).string() + kConvertedSuffix;
    std::string extension = corpus.extension().string();
    std::string name = base + extension;
    for (int n = 1; FileExists(name); ++n)
        name = base + "_" + std::to_string(n) + extension;
    return name;
}

Utf8ConversionResult ConvertUtf8File(const std::string& source, const std::string& target,
                                     int codePage, Ui* ui, Progress* progress) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        Fail("The source file dose not exists!");
    Utf8ConversionResult result;
    Converter encoder = OpenEncoder(codePage, result.Replaced);
    Gauge gauge(progress, fs::file_size(source, ec));

    fs::remove(target, ec);
    File in = OpenFile(source, "rb");
    File out = OpenFile(target, "wb");
    // A failed or cancelled conversion leaves no partial copy to fill the disk.
    try {
        result.Cancelled =
            !CopyConverted(in.get(), source, out.get(), target, encoder.get(),
                           [&](std::uintmax_t position) { return gauge.Step(position, ui); });
        if (!result.Cancelled && std::fflush(out.get()) != 0)
            Fail("Unable to write file: " + target + ".");
    } catch (...) {
        out.reset();
        fs::remove(target, ec);
        throw;
    }
    if (result.Cancelled) {
        out.reset();
        fs::remove(target, ec);
    }
    return result;
}

} // namespace tavrinel
