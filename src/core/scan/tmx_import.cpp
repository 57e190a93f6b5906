/*
 * Converts a TMX translation memory into one plain text file per language, with one line per
 * translation unit, so that line n of every file holds the same unit. TmxReader streams the XML
 * through expat, collects each unit's segments by language tag while dropping inline-code text,
 * and passes each finished unit to a callback. For an import, LanguageFiles is that callback: it
 * writes temporary files that are renamed into place only in Finish. A failure inside a handler is
 * stored and the parser stopped, and Run then raises it as Error.
 */
#include "scan/tmx_import.h"

#include "platform/error.h"
#include "platform/folders.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace tavrinel {
namespace {

// Bytes requested from expat's buffer per read: 64 KiB.
constexpr int kReadBlock = 1 << 16;
/// A language file must stay below the 2 GB a corpus file can hold.
constexpr std::int64_t kMaxLanguageFileBytes = INT32_MAX;

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// The tag as part of a file name: anything but letters, digits, "-" and "_" becomes "_", so
/// that a tag can never name another folder.
std::string FileNamePart(std::string_view tag) {
    // "en-US" stays as it is, while "x/y" becomes "x_y".
    std::string part(tag);
    for (char& c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            c = '_';
    return part;
}

// TMX inline-code elements; their content is not kept as segment text.
bool IsInlineCode(std::string_view name) {
    return name == "bpt" || name == "ept" || name == "ph" || name == "it" || name == "ut";
}

/// The segment's text with every run of white space as one space, without leading or trailing
/// white space.
std::string OneSpaced(std::string_view text) {
    // "  a \n b " gives "a b".
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

/// What the parser hands on: each translation unit's segments by language tag, in tuv order.
using UnitSegments = std::vector<std::pair<std::string, std::string>>;

/// Streams a TMX file through expat and calls `unit` after each translation unit.
class TmxReader {
public:
    // Parameter entities are never parsed, and the handlers below refuse internal DTD subsets,
    // entity declarations and undeclared entities.
    TmxReader(std::string path, std::function<void(const UnitSegments&)> unit)
        : path_(std::move(path)), unit_(std::move(unit)), parser_(XML_ParserCreate(nullptr)) {
        if (!parser_)
            throw Error("Not enough memory to read " + path_ + ".");
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), &TmxReader::Start, &TmxReader::End);
        XML_SetCharacterDataHandler(parser_.get(), &TmxReader::Text);
        XML_SetStartDoctypeDeclHandler(parser_.get(), &TmxReader::Doctype);
        XML_SetEntityDeclHandler(parser_.get(), &TmxReader::EntityDecl);
        XML_SetSkippedEntityHandler(parser_.get(), &TmxReader::SkippedEntity);
        XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    }

    /// Parses the whole file; raises `Error` naming the line of the first fault.
    void Run() {
        std::ifstream in(path_, std::ios::binary);
        if (!in || fs::is_directory(path_))
            throw Error("Unable to open file: " + path_ + ".");
        // Each block is read straight into expat's buffer, and a short read marks the last one. A
        // file whose size is a multiple of the block therefore ends with an empty final parse.
        bool last = false;
        while (!last) {
            void* buffer = XML_GetBuffer(parser_.get(), kReadBlock);
            if (!buffer)
                throw Error("Not enough memory to read " + path_ + ".");
            in.read(static_cast<char*>(buffer), kReadBlock);
            last = in.gcount() < kReadBlock;
            if (in.bad())
                throw Error("Could not read " + path_ + ".");
            if (XML_ParseBuffer(parser_.get(), static_cast<int>(in.gcount()), last) ==
                XML_STATUS_OK)
                continue;
            // A callback failure already carries its own full message; any other parse stop is
            // reported with the file name and current line.
            if (!unitFailure_.empty())
                throw Error(unitFailure_);
            Fail(XML_ErrorString(XML_GetErrorCode(parser_.get())));
        }
        // A well-formed file without a tmx element is refused as well.
        if (!sawTmx_)
            Fail("no <tmx> element");
    }

    /// Raises the message for the current line; a refusal made inside a handler wins.
    [[noreturn]] void Fail(const std::string& reason) {
        std::ostringstream text;
        text << fs::path(path_).filename().string() << ", line "
             << XML_GetCurrentLineNumber(parser_.get()) << ": "
             << (refusal_.empty() ? reason : refusal_) << ".";
        throw Error(text.str());
    }

private:
    struct ParserFree {
        void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
    };

    static TmxReader& Self(void* data) { return *static_cast<TmxReader*>(data); }

    // Only the first refusal is kept. Stopping the parser makes XML_ParseBuffer fail, and Run then
    // reports this reason through Fail.
    void Refuse(const std::string& reason) {
        if (refusal_.empty())
            refusal_ = reason;
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        TmxReader& self = Self(data);
        std::string_view element(name);
        self.sawTmx_ = self.sawTmx_ || element == "tmx";
        if (self.inSeg_) {
            // Inside a segment, an inline-code element opens a level, and so does any element
            // nested in one. Other elements, such as hi, add nothing, so their text is kept.
            self.codeDepth_ += IsInlineCode(element) || self.codeDepth_ > 0 ? 1 : 0;
            return;
        }
        // A new unit clears the previous segments; a tuv records its language for the seg that
        // follows.
        if (element == "tu")
            self.segments_.clear();
        else if (element == "tuv")
            self.language_ = LanguageAttribute(attributes);
        else if (element == "seg") {
            self.inSeg_ = true;
            self.text_.clear();
        }
    }

    static void End(void* data, const XML_Char* name) {
        TmxReader& self = Self(data);
        std::string_view element(name);
        // Inside a segment, any end tag other than seg only closes a code level.
        if (self.inSeg_ && element != "seg") {
            self.codeDepth_ -= self.codeDepth_ > 0 ? 1 : 0;
            return;
        }
        if (element == "seg") {
            self.inSeg_ = false;
            // The segment is stored under the language of the last tuv, normalised by OneSpaced.
            self.segments_.emplace_back(self.language_, OneSpaced(self.text_));
        } else if (element == "tu") {
            self.EndUnit();
        }
    }

    /// Hands the unit on; a failure there (writing a file) stops the parser, since no
    /// exception may pass through expat.
    void EndUnit() {
        try {
            unit_(segments_);
        } catch (const Error& e) {
            unitFailure_ = e.what();
            XML_StopParser(parser_.get(), XML_FALSE);
        }
    }

    static void Text(void* data, const XML_Char* text, int length) {
        TmxReader& self = Self(data);
        // Text inside inline code is dropped. Expat may split one segment's text into several
        // calls, so the pieces are appended.
        if (!self.inSeg_ || self.codeDepth_ > 0)
            return;
        self.text_.append(text, static_cast<std::size_t>(length));
        // The limit is shifted by 20 to state it in whole megabytes, rounded down.
        if (self.text_.size() > kMaxTmxSegmentBytes)
            self.Refuse("a segment longer than " + std::to_string(kMaxTmxSegmentBytes >> 20) +
                        " MB");
    }

    static void Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                        int hasInternalSubset) {
        if (hasInternalSubset)
            Self(data).Refuse("a document type with declarations of its own is not read");
    }

    static void EntityDecl(void* data, const XML_Char* name, int, const XML_Char*, int,
                           const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
        Self(data).Refuse(std::string("the entity declaration \"") + name + "\" is not read");
    }

    static void SkippedEntity(void* data, const XML_Char* name, int) {
        Self(data).Refuse(std::string("the entity \"") + name + "\" is not declared");
    }

    // Attributes come as name and value pairs ended by a null name; the first xml:lang or lang
    // gives the tag, and none gives an empty tag.
    static std::string LanguageAttribute(const XML_Char** attributes) {
        for (; attributes[0]; attributes += 2)
            if (std::strcmp(attributes[0], "xml:lang") == 0 ||
                std::strcmp(attributes[0], "lang") == 0)
                return attributes[1];
        return {};
    }

    std::string path_;
    std::function<void(const UnitSegments&)> unit_;
    std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
    std::string refusal_;
    std::string unitFailure_;
    bool sawTmx_ = false;
    bool inSeg_ = false;
    int codeDepth_ = 0;
    std::string language_;
    std::string text_;
    UnitSegments segments_;
};

/// The language files being written: one per language, each with one line per unit so far.
class LanguageFiles {
public:
    // Requested languages get their files at once, in request order.
    explicit LanguageFiles(const TmxImportRequest& request) : request_(request) {
        for (const std::string& tag : request.Languages)
            Add(tag);
    }
    // Unless Finish succeeded, the temporary files are removed and no target file is touched.
    ~LanguageFiles() {
        if (!kept_)
            RemoveAll();
    }
    LanguageFiles(const LanguageFiles&) = delete;
    LanguageFiles& operator=(const LanguageFiles&) = delete;

    // With no requested languages, tags are added as they are first met, up to
    // kMaxImportLanguages, and matched without regard to case. Every file then gets exactly one
    // line per unit, empty where the unit has no segment for it.
    void Unit(const UnitSegments& segments) {
        if (request_.Languages.empty())
            for (const auto& [tag, text] : segments)
                if (!tag.empty() && files_.size() < kMaxImportLanguages &&
                    Find(tag) == files_.size())
                    Add(tag);
        for (std::size_t i = 0; i < files_.size(); ++i)
            Write(i, SegmentOf(segments, files_[i].Key));
        ++units_;
    }

    /// Checks what was read and hands the files over; raises `Error` first when the import
    /// cannot become a corpus.
    std::vector<ImportedLanguage> Finish(TmxReader& reader) {
        // Every file must have had a segment and a known language, and must close without error,
        // before any rename happens.
        if (units_ == 0)
            reader.Fail("no translation unit");
        std::vector<ImportedLanguage> languages;
        for (File& file : files_) {
            if (!file.Seen)
                reader.Fail("the language \"" + file.Tag + "\" occurs in no translation unit");
            auto id = LanguageFromTag(file.Tag);
            if (!id)
                reader.Fail("the language \"" + file.Tag + "\" is not one Tavrinel knows");
            file.Out.close();
            if (!file.Out)
                throw Error("Could not write " + file.Path + ".");
            languages.push_back({file.Tag, *id, file.Path});
        }
        for (File& file : files_) {
            std::error_code ec;
            fs::rename(file.TempPath, file.Path, ec);
            if (ec)
                throw Error("Could not write " + file.Path + ": " + ec.message() + ".");
        }
        kept_ = true;
        return languages;
    }

private:
    struct File {
        std::string Tag;
        std::string Key; ///< the tag in lower case: tags match whatever their case
        std::string Path;
        /// Written first; it becomes `Path` only when the whole import succeeded, so that a
        /// failed import leaves an existing file of that name as it was.
        std::string TempPath;
        std::ofstream Out;
        std::int64_t Bytes = 0;
        bool Seen = false;
    };

    // Returns files_.size() when no file has the tag.
    std::size_t Find(const std::string& tag) const {
        std::string key = Lowered(tag);
        return static_cast<std::size_t>(
            std::find_if(files_.begin(), files_.end(),
                         [&](const File& file) { return file.Key == key; }) -
            files_.begin());
    }

    void Add(const std::string& tag) {
        File& file = files_.emplace_back();
        file.Tag = tag;
        file.Key = Lowered(tag);
        // A TMX named "mem.tmx" and the tag "en-GB" give "mem.en-GB.txt" in the request's folder.
        std::string name = fs::path(request_.Path).stem().string() + "." + FileNamePart(tag);
        file.Path = (fs::path(request_.Folder) / (name + ".txt")).string();
        file.TempPath = TempFileName(request_.Folder, "." + name + "-");
        // An empty temporary name leaves Out unopened, which the next check reports as a failure
        // to create the file.
        if (!file.TempPath.empty())
            file.Out.open(file.TempPath, std::ios::binary | std::ios::trunc);
        if (!file.Out)
            throw Error("Unable to create file: " + file.Path + ".");
        // A file added after some units starts with one empty line per earlier unit, keeping its
        // lines in step with the other files; Bytes counts those line feeds.
        for (std::int64_t i = 0; i < units_; ++i)
            file.Out.put('\n');
        file.Bytes = units_;
    }

    /// The segment of a language in a unit; null when the unit has none.
    const std::string* SegmentOf(const UnitSegments& segments, const std::string& key) {
        // The first segment whose tag matches without regard to case wins; later segments of the
        // same language in the unit are ignored.
        for (const auto& [tag, text] : segments)
            if (Lowered(tag) == key)
                return &text;
        return nullptr;
    }

    void Write(std::size_t i, const std::string* text) {
        File& file = files_[i];
        file.Seen = file.Seen || text;
        if (text)
            file.Out << *text;
        file.Out.put('\n');
        file.Bytes += static_cast<std::int64_t>(text ? text->size() : 0) + 1;
        if (!file.Out)
            throw Error("Could not write " + file.Path + ".");
        // Bytes counts each segment plus its line feed, and the check comes after the write, so
        // the import stops once a file reaches INT32_MAX bytes.
        if (file.Bytes >= kMaxLanguageFileBytes)
            throw Error("The text of \"" + file.Tag +
                        "\" is too large: corpus files must be smaller than 2 GB.");
    }

    void RemoveAll() {
        for (File& file : files_) {
            file.Out.close();
            std::error_code ignored;
            if (!file.TempPath.empty())
                fs::remove(file.TempPath, ignored);
        }
    }

    const TmxImportRequest& request_;
    std::vector<File> files_;
    // Units written so far; it also sets how many empty lines a file added later begins with.
    std::int64_t units_ = 0;
    bool kept_ = false;
};

} // namespace

// Reads the whole file only to collect the distinct non-empty tags in order of first appearance,
// compared without regard to case; the first spelling is kept.
std::vector<std::string> TmxLanguages(const std::string& path) {
    std::vector<std::string> tags;
    TmxReader reader(path, [&](const UnitSegments& segments) {
        for (const auto& [tag, text] : segments)
            if (!tag.empty() &&
                std::none_of(tags.begin(), tags.end(), [&](const std::string& known) {
                    return Lowered(known) == Lowered(tag);
                }))
                tags.push_back(tag);
    });
    reader.Run();
    return tags;
}

std::vector<ImportedLanguage> ImportTmx(const TmxImportRequest& request) {
    // Checked before any file is created.
    if (request.Languages.size() > kMaxImportLanguages)
        throw Error("A corpus holds at most four languages.");
    LanguageFiles files(request);
    TmxReader reader(request.Path, [&](const UnitSegments& segments) { files.Unit(segments); });
    reader.Run();
    // Finish runs only after a full parse. If Run throws, the LanguageFiles destructor removes the
    // temporary files.
    return files.Finish(reader);
}

} // namespace tavrinel
