// Tables of comma-separated values that users write by hand or save from a
// spreadsheet: fields quoted or not (quotes doubled inside), rows ending in
// LF or CR LF, blank rows passed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

struct CsvRow {
    std::int64_t line = 0;  // where the row starts, 1-based
    std::vector<std::string> fields;
};

// Throws Failure naming `name` for a quote left open.
std::vector<CsvRow> parse_csv(std::string_view text, const std::string& name);

// The rows of the file; throws Failure when it cannot be read.
std::vector<CsvRow> read_csv_file(const std::string& path);

}  // namespace korva
