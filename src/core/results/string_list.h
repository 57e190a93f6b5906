#pragma once
/// \file
/// A read-only list of text lines that a text-lines view shows: a result list that renders
/// each line on demand, or a corpus file read line by line. The view asks only for the lines
/// it puts on screen, so a list may hold millions of them.

#include "results/format_runs.h"

#include <string>

namespace tavrinel {

class CodePage;

class StringList {
public:
    virtual ~StringList() = default;

    /// Number of lines available now. A list that grows on another thread must keep this
    /// safe to read from the user-interface thread.
    virtual int Count() const = 0;
    /// Line `index` (0 <= index < Count()) as bytes in TextCodePage().
    virtual std::string Get(int index) const = 0;
    /// The code page of the lines' bytes: the code page of their language.
    virtual const CodePage& TextCodePage() const = 0;
    /// The formatting runs of line `index` as the last `Get` of it rendered them; a list of
    /// plain lines has none.
    virtual const FormatArray& Format(int /*index*/) const {
        static const FormatArray none;
        return none;
    }
};

} // namespace tavrinel
