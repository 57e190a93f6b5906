#pragma once
/// \file
/// Language identifiers (Windows locale ids), their display names, code pages and the
/// languages this machine can handle.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class CodePage;

using LanguageId = std::uint32_t;

constexpr LanguageId kEnglishUS = 0x0409;

/// Display name of a language id, or "" for an id outside the name table.
std::string GetLanguageName(LanguageId id);

struct InstalledLanguage {
    std::string Name;
    LanguageId Id;
};

/// Every language whose code page this machine converts, a name only once (the first id of the
/// table wins), sorted by name as the load dialog offers them.
const std::vector<InstalledLanguage>& InstalledLanguages();
/// The language is one of `InstalledLanguages`.
bool IsInstalled(LanguageId id);

/// The ANSI code page of a language; 1252 for ids we do not know.
int LanguageCodePage(LanguageId id);

/// The converter tables of a language's code page (never null for ids of the name table).
const CodePage& LanguageCodePageTable(LanguageId id);

/// The language uses a double-byte (or, for Thai, a multi-byte-treated) script.
bool IsDoubleByteLanguage(LanguageId id);

/// The byte starts a two-byte character in the given code page.
bool IsLeadByte(int codePage, unsigned char b);

/// A language id from a tag ("en", "pt-BR", "zh_TW") or a hex id ("0409", "0x0C0A");
/// nothing when the text names no language of the table.
std::optional<LanguageId> LanguageFromText(std::string_view text);

/// The BCP 47 tag of a language id ("en-US", "es-ES", "zh-TW") from ICU's id-to-locale mapping,
/// without sort-order keywords and without a script the region implies; "" for an id ICU does
/// not know.
std::string LanguageTag(LanguageId id);

/// The language id of a BCP 47 tag, as ICU maps it, else as `LanguageFromText` reads the tag
/// or its primary language; nothing when neither names a language of the table.
std::optional<LanguageId> LanguageFromTag(std::string_view tag);

/// The user's language from the environment (LC_ALL, LC_MESSAGES, LANG), else English (US).
LanguageId UserDefaultLanguage();

/// The captions of the five context types, in order.
const std::vector<std::string>& ContextTypeNames();

} // namespace tavrinel
