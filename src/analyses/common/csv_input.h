// Tables of comma-separated values that users write by hand or save from a
// spreadsheet: fields quoted or not (quotes doubled inside), rows ending in
// LF or CR LF, blank rows passed over, a UTF-8 byte order mark at the start
// skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

// A user's table is read whole into memory: these bound what it may cost.
// Far above a table anyone writes (a hundred thousand places, each a
// column of the output), far below what would strain a machine.
inline constexpr std::int64_t kTableBytes = 10'000'000;
inline constexpr std::int64_t kTableRows = 100'000;
inline constexpr std::size_t kRowFields = 100;

struct CsvRow {
    std::int64_t line = 0;  // where the row starts, 1-based
    std::vector<std::string> fields;
};

// The rows of `text` one at a time, so that a reader can judge each before
// the next is built. Throws Failure naming `name` for a quote left open, a
// row of more than kRowFields fields or a table of more than kTableRows rows.
class CsvReader {
public:
    CsvReader(std::string_view text, const std::string& name);
    // The next row that is not blank into `row`; false at the end.
    bool next(CsvRow& row);

private:
    void read_plain(std::string& field);
    void read_quoted(std::string& field);
    void end_line();

    std::string_view text_;
    const std::string& name_;
    std::size_t at_ = 0;
    std::int64_t line_ = 1;
    std::int64_t rows_ = 0;
};

std::vector<CsvRow> parse_csv(std::string_view text, const std::string& name);

// The bytes of the table file `path`; throws Failure when it is missing,
// cannot be read, is not a regular file (a device, a FIFO) or holds more
// than kTableBytes bytes.
std::string read_table_file(const std::string& path);

// Throws Failure when `output` names one of the tables `inputs` (through
// a link or another name alike), as the result file is protected: a run
// never writes over what it reads. `output` names a file, not standard
// output.
void refuse_output_over_tables(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace korva
