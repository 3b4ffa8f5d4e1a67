// A table of comma-separated values written row by row (RFC 4180: fields
// quoted when they hold a comma, a quote or a line end, quotes doubled,
// rows ending in CR LF), numbers with the shortest digits that read back
// the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "products/product.h"
#include "textio/text_stream.h"

namespace korva {

// `text` as one field of a row.
void append_csv_field(std::string& row, std::string_view text);

class CsvOutput {
public:
    // The request's first output, or standard output; a file is opened
    // under the request's rules, never the result file. Throws Failure.
    explicit CsvOutput(const OutputRequest& request);

    void text(std::string_view field);
    void number(double value);
    void integer(std::int64_t value);
    void end_row();
    // While following: the rows so far reach the output.
    void flush_step();
    // Everything written reaches the output; throws Failure when it cannot.
    void close();

private:
    void separate();

    std::optional<TextStream> file_;
    TextStream* out_;
    std::string row_;  // reused: no allocation per row once grown
    bool row_started_ = false;
};

}  // namespace korva
