/*
 * Reads, edits and writes settings files of bracketed sections holding key=value lines. Sections
 * sit in file order in a vector, with a map from ASCII-folded name to position, and each section
 * keeps its entries the same way, so lookups ignore case while names keep their first spelling.
 * Save writes the whole text to a temporary file beside the target and renames it over the target.
 */
#include "platform/ini_file.h"

#include "platform/error.h"
#include "platform/folders.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrinel {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Names compare without regard to ASCII case.
std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::string OneLineValue(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}

[[noreturn]] void ThrowCannotOpen(const std::string& path) {
    throw Error("Unable to open file: " + path + ".");
}

[[noreturn]] void ThrowCannotCreate(const std::string& path) {
    throw Error("Unable to create file \"" + path + "\".");
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// Writes `bytes` to a new file `temp` with the permissions `mode` and flushes it to disk.
bool WriteTempFile(const std::string& temp, std::string_view bytes, mode_t mode) {
    int fd = open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The mode is set before any byte is written, and fsync runs before the rename in Save can
    // make the file visible.
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

} // namespace

IniFile IniFile::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {};
    // Directories, devices and pipes are not settings files; a pipe could block for ever.
    if (!std::filesystem::is_regular_file(path, ec))
        ThrowCannotOpen(path);
    auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    // A file larger than kMaxFileSize, one that cannot be opened, or one whose size cannot be read
    // raises Error.
    if (!in || ec || size > kMaxFileSize)
        ThrowCannotOpen(path);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A read that comes up short, as when the file shrank after its size was read, also raises
    // Error.
    if (in.gcount() != static_cast<std::streamsize>(size))
        ThrowCannotOpen(path);
    return FromBytes(bytes);
}

IniFile IniFile::FromBytes(std::string_view bytes) {
    IniFile ini;
    Section* current = nullptr;
    while (!bytes.empty()) {
        // Lines end at CR or LF; the empty line between the two of a CRLF pair has no '=' and is
        // skipped.
        auto end = bytes.find_first_of("\r\n");
        std::string_view line = TrimBlanks(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.starts_with('[')) {
            // The last ']' closes the name, so "[a]b]" names section "a]b"; a '[' line lacking ']'
            // is dropped and the current section stays.
            auto close = line.rfind(']');
            if (close != std::string_view::npos)
                current = &ini.FindOrAdd(TrimBlanks(line.substr(1, close - 1)));
            continue;
        }
        auto eq = line.find('=');
        std::string_view key = TrimBlanks(line.substr(0, eq));
        // Keys before the first section, lines without '=' and empty keys are ignored.
        if (!current || eq == std::string_view::npos || key.empty())
            continue;
        // The first of duplicate keys wins, compared without case: " Size = 12 " stores "Size"
        // with value "12".
        auto [it, added] = current->Index.try_emplace(Fold(key), current->Entries.size());
        if (added)
            current->Entries.emplace_back(key, TrimBlanks(line.substr(eq + 1)));
    }
    return ini;
}

std::string IniFile::ToBytes() const {
    std::string out;
    for (const Section& section : sections_) {
        if (!out.empty())
            out += '\n';
        out += '[' + section.Name + "]\n";
        for (const auto& [key, value] : section.Entries)
            out += key + '=' + value + '\n';
    }
    return out;
}

void IniFile::Save(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Replace the file a link points to, not the link.
    fs::path target = path;
    // weakly_canonical resolves the whole chain of links, so the rename replaces the file at its
    // end.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::weakly_canonical(path, ec);
        if (ec)
            ThrowCannotCreate(path);
    }
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat old {};
    // The new file copies the permission bits of the one it replaces, or gets 0644 when none
    // exists.
    mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // Made in the target's own folder so the rename stays within one file system and swaps in one
    // step.
    std::string temp = TempFileName(folder.string(), ".tavrinel-save-");
    if (temp.empty())
        ThrowCannotCreate(path);
    if (!WriteTempFile(temp, ToBytes(), mode) || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        ThrowCannotCreate(path);
    }
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
    auto it = sectionIndex_.find(Fold(section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::FindOrAdd(std::string_view section) {
    // Names compare folded, so "[MAIN]" and "[main]" share one section, under the name first seen.
    auto [it, added] = sectionIndex_.try_emplace(Fold(section), sections_.size());
    if (added)
        sections_.push_back(Section{std::string(section), {}, {}});
    return sections_[it->second];
}

// Positions in Entries shift after an erase, so the whole index is rebuilt from them.
void IniFile::Reindex(Section& section) {
    section.Index.clear();
    for (std::size_t i = 0; i < section.Entries.size(); ++i)
        section.Index.emplace(Fold(section.Entries[i].first), i);
}

bool IniFile::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (!s)
        return std::nullopt;
    auto it = s->Index.find(Fold(key));
    if (it == s->Index.end())
        return std::nullopt;
    return s->Entries[it->second].second;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
    return Value(section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    auto text = Value(section, key);
    if (!text)
        return fallback;
    std::string_view digits = *text;
    // A leading '+' is allowed; the rest must be entirely an int32. "+42" gives 42; "42x", "", "+"
    // or an out-of-range value give the fallback.
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? value
                                                                                        : fallback;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Section& s = FindOrAdd(OneLineValue(section));
    std::string name = OneLineValue(key);
    // An existing key keeps the spelling it was first written with; only its value changes.
    auto [it, added] = s.Index.try_emplace(Fold(name), s.Entries.size());
    if (added)
        s.Entries.emplace_back(name, OneLineValue(value));
    else
        s.Entries[it->second].second = OneLineValue(value);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::EraseKeysIf(std::string_view section,
                          const std::function<bool(std::string_view)>& erase) {
    auto it = sectionIndex_.find(Fold(section));
    if (it == sectionIndex_.end())
        return;
    Section& s = sections_[it->second];
    std::erase_if(s.Entries, [&](const auto& entry) { return erase(entry.first); });
    Reindex(s);
}

void IniFile::EraseSection(std::string_view section) {
    auto it = sectionIndex_.find(Fold(section));
    if (it == sectionIndex_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Later sections move down one place, so the section index is rebuilt from the vector.
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.emplace(Fold(sections_[i].Name), i);
}

} // namespace tavrinel
