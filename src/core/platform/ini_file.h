#pragma once
/// \file
/// An initialisation file of sections and keys: "[Section]" header lines followed by
/// "Key=Value" lines. Section and key names compare without regard to ASCII case, values are
/// text with surrounding blanks removed, and sections and keys keep the order they were first
/// met or written in. The whole file lives in memory; saving replaces the file in one step.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrinel {

class IniFile {
public:
    /// Files larger than this are not settings files; loading them is refused.
    static constexpr std::size_t kMaxFileSize = 64u << 20;

    IniFile() = default;

    /// Reads the file at `path`; a file that does not exist gives an empty IniFile. Throws
    /// `Error` when the file exists but cannot be read or is too large.
    static IniFile Load(const std::string& path);
    /// Parses file contents. Lines that are neither a section header nor a key with "=" are
    /// skipped, as are keys before the first section; the first of repeated keys counts and a
    /// repeated section continues the earlier one.
    static IniFile FromBytes(std::string_view bytes);

    /// The file contents in the form `FromBytes` reads.
    std::string ToBytes() const;
    /// Writes the contents to a temporary file in the folder of `path` and renames it over
    /// `path`, so that the old file stays whole when anything fails. Throws `Error` on failure.
    void Save(const std::string& path) const;

    bool HasSection(std::string_view section) const;
    /// The stored value, or nothing when the section or key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& fallback) const;
    /// A decimal integer that fits 32 bits; `fallback` when missing or not such a number.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;

    /// Sets a value; line breaks in names and values become spaces so that one value stays one
    /// line of the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int64_t value);
    /// Removes every key of the section for which `erase` holds.
    void EraseKeysIf(std::string_view section, const std::function<bool(std::string_view)>& erase);
    void EraseSection(std::string_view section);

private:
    struct Section {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Entries;
        std::unordered_map<std::string, std::size_t> Index; ///< folded key -> entry
    };

    const Section* Find(std::string_view section) const;
    Section& FindOrAdd(std::string_view section);
    static void Reindex(Section& section);

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; ///< folded name -> section
};

} // namespace tavrinel
