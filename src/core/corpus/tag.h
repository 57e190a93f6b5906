#pragma once
/// \file
/// A normal tag's text split into its name and attributes, e.g. <seg id='12' lang=en>.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinel {

class Tag {
public:
    Tag(char startChar, std::string_view text, char stopChar);

    /// Replaces the name, attribute text and attributes from a tag's text (usually cut before
    /// its stop character). Quoted items may use " or ' and double the quote inside; an
    /// unterminated quote runs to the end of the text or the stop character.
    void Parse(std::string_view text);
    /// The value of the named attribute (name compared without regard to case), or empty.
    std::string AttributeValue(std::string_view name) const;
    void ClearAttributes() { Attributes.clear(); }

    char StartChar;
    char StopChar;
    std::string Name;
    /// Everything after the name, trimmed, without a final stop character.
    std::string AttributeText;
    /// Attribute name and value, sorted by name without regard to case.
    std::vector<std::pair<std::string, std::string>> Attributes;
};

/// Orders texts by their bytes with ASCII letters folded to lower case.
int CompareNoCase(std::string_view a, std::string_view b);

} // namespace tavrinel
