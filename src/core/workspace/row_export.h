#pragma once
/// \file
/// Export of the aligned corpus as a translation memory: one file for the whole corpus, one row
/// per aligned segment with the text of every language, as TMX 1.4b or as tab-separated lines,
/// in UTF-8.

#include "workspace/segment_text.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace tavrinel {

class Session;

struct RowExportOptions {
    int Format = 0; ///< kExportTmx or kExportTsv
    bool KeepEmpty = false;
    bool Header = false;
    SegmentTextOptions Text;
};

/// What an export wrote.
struct RowExportReport {
    std::int64_t Written = 0;
    std::int64_t LeftOut = 0; ///< rows where some language's text was empty
    std::int64_t DroppedControls = 0;
    bool operator==(const RowExportReport&) const = default;
};

/// Writes every aligned row of the corpus to `out`. Tab-separated text has tabs and line breaks
/// as spaces whatever the options say. `progress` is called after each row with the bytes of
/// pivot text done; it returns false to stop, which raises `SilentAbort`.
RowExportReport WriteAlignedRows(const Session& session, const RowExportOptions& options,
                                 std::ostream& out,
                                 const std::function<bool(std::int64_t)>& progress = {});

/// The report shown when the export is done.
std::string RowExportReportText(const RowExportReport& report);

} // namespace tavrinel
