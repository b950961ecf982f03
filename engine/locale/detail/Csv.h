#pragma once
// Comma-separated tables as spreadsheets export them: fields may be quoted, and a quoted field
// may hold commas, line breaks (kept as LF) and doubled quotes (""); lines end with LF or CRLF;
// a UTF-8 byte-order mark at the start is skipped, and so are blank lines.
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

struct CsvRow {
    int line;  // 1-based line where the row starts
    std::vector<std::string> fields;
};

/// Every non-blank row of `text`; throws ContentError naming `file` and the line of a quoted
/// field that never ends or has text after its closing quote.
std::vector<CsvRow> ParseCsv(std::string_view text, const std::string& file);

}  // namespace engine::detail
